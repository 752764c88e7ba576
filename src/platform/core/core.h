// The engine's public header: objects, components, scenes, time, routines and the log.
#pragma once

#include "platform/core/assert.h"
#include "platform/core/component.h"
#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/live_list.h"
#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/value.h"
#include "platform/core/wiring.h"
