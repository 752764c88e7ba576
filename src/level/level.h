// Level play: the gameplay controller, intro, player car, volumes, revive and driving controls.
#pragma once

#include "level/car_manager.h"
#include "level/check_point.h"
#include "level/check_point_manager.h"
#include "level/drive_hint.h"
#include "level/endpoint.h"
#include "level/failure_trigger.h"
#include "level/gameplay_context.h"
#include "level/intro_timeline.h"
#include "level/level_manager.h"
#include "level/start_cut_scene.h"
#include "level/touch_drive_controls.h"
#include "level/track_slot.h"
