// The front end: splash and loading scenes, the main menu, sound, and screen fitting.
#pragma once

#include "frontend/loading_manager.h"
#include "frontend/main_manager.h"
#include "frontend/menu_context.h"
#include "frontend/panel_switch.h"
#include "frontend/screen_resolution.h"
#include "frontend/set_canvas_size.h"
#include "frontend/sound_manager.h"
#include "frontend/splash_screen.h"
