// Calls on the gameplay scene's objects that its set-up may leave unset; each does nothing
// without its object.
#pragma once

#include "platform/core/core.h"

namespace sky::scene_calls {

inline void SetActive(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace sky::scene_calls
