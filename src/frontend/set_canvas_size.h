// Lays a canvas out against the device's own pixel size instead of a fixed design resolution.
#pragma once

#include "platform/core/core.h"
#include "platform/ui/canvas.h"

namespace sky {

class SetCanvasSize : public Component {
    SKY_COMPONENT(SetCanvasSize)
  public:
    CanvasScaler* CanvasScalar = nullptr;

    void Start() override;
    // The same rule, for the banner canvases that fit themselves.
    static void FitToScreen(CanvasScaler& scaler);
};

}  // namespace sky
