// Fixture for the include check: a front-end file that reaches up into the level maps.
#include "frontend/main_manager.h"
#include "level_select/level_controller.h"
