// The tween library: eases, tween and sequence handles, the manager and the tween functions.
#pragma once

#include "platform/tween/ease.h"
#include "platform/tween/tween_functions.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_manager.h"
