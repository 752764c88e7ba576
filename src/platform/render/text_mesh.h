// Text standing in the world, such as a billboard's words: drawn flat in its object's x-y plane.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace sky {

// Reads left to right seen from the side the object's forward points to, centred on the object.
class TextMesh : public Component {
    SKY_COMPONENT(TextMesh)
  public:
    std::string text;
    Color color{1, 1, 1, 1};
    // Height of a line in metres, before the object's scale.
    float characterSize = 1;
    // The text is shrunk to fit this width in metres when it is wider; 0: no limit.
    float maxWidth = 0;
};

}  // namespace sky
