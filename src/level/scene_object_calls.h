// Calls on the gameplay scene's objects that its set-up may leave unset; each does nothing
// without its object.
#pragma once

#include "frontend/sound_manager.h"
#include "platform/core/core.h"

namespace sky::scene_calls {

inline void SetActive(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// One of the sound manager's clips, by its place in the list.
inline void PlaySound(int index) {
    if (SoundManager::instance) SoundManager::instance->PlaySound(index);
}

}  // namespace sky::scene_calls
