// The audio layer's public header: sources, the backend interface and the silent backend.
#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio.h"
#include "platform/audio/wav.h"
