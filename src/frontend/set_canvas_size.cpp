// Sets the scaler's reference resolution to the screen's pixel size when the scene starts.
#include "frontend/set_canvas_size.h"

namespace sky {

const ClassInfo& SetCanvasSize::StaticInfo() {
    static const ClassInfo info = Describe<SetCanvasSize>("SetCanvasSize")
                                      .Field("CanvasScalar", &SetCanvasSize::CanvasScalar);
    return info;
}

void SetCanvasSize::Start() {
    if (CanvasScalar) FitToScreen(*CanvasScalar);
}

void SetCanvasSize::FitToScreen(CanvasScaler& scaler) {
    scaler.referenceResolution = {static_cast<float>(Screen::width()),
                                  static_cast<float>(Screen::height())};
}

}  // namespace sky
