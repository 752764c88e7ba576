// The interface motion components: panel sequences, fades, slides, fill bars and number labels.
#pragma once

#include "frontend/animation_manager.h"
#include "frontend/fade_in_ui.h"
#include "frontend/fill_bar_animation.h"
#include "frontend/level_clear_panel.h"
#include "frontend/number_count_animation.h"
#include "frontend/slide_left_ui.h"
#include "frontend/slide_up_ui.h"
#include "frontend/ui_slide_in.h"
