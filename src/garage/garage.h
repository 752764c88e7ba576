// The garage: car catalogue and unlocking, paint shop, and the garage camera rig and its input.
#pragma once

#include "garage/camera_follow_script.h"
#include "garage/car_paint_manager.h"
#include "garage/follow_player.h"
#include "garage/garage_manager.h"
