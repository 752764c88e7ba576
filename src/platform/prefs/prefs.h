// Preferences: the persistent store and the process-wide facade over it.
#pragma once

#include "platform/prefs/data_dir.h"
#include "platform/prefs/data_dir_lock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preferences_store.h"
