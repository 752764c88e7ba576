// Level selection: the campaign and timer-mode maps and the level-number recorder.
#pragma once

#include "level_select/getting_level_number.h"
#include "level_select/level_controller.h"
#include "level_select/level_controller_timer_mode.h"
#include "level_select/level_map.h"
