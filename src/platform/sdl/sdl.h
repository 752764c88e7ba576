// The windowed backend's public header: the window app with its renderer, audio and input.
#pragma once

#include "platform/sdl/sdl_app.h"
