// Canvas scaling and the list of canvases in drawing order.
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace sky {

// Works out how much a canvas is scaled for the current screen and lists the root canvases to
// draw. A canvas asks the scaler on its own object for the factor and uses 1 when there is none.
const ClassInfo& CanvasScaler::StaticInfo() {
    static const ClassInfo info =
        Describe<CanvasScaler>("CanvasScaler")
            .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
            .Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
            .Field("scaleFactor", &CanvasScaler::scaleFactor);
    return info;
}

float CanvasScaler::ComputeScale() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Guards the divisions and logarithms below against a zero or negative reference size.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blend in log space so that a screen twice as wide and half as high scales by 1.
    const float logW = std::log2(Screen::width() / referenceResolution.x);
    const float logH = std::log2(Screen::height() / referenceResolution.y);
    // At match 0.5, a screen twice the reference width and of equal height gives logs 1 and 0,
    // blended to 0.5, so the scale is about 1.41.
    return std::exp2(Lerp(logW, logH, matchWidthOrHeight));
}

const ClassInfo& Canvas::StaticInfo() {
    static const ClassInfo info =
        Describe<Canvas>("Canvas")
            .Field("sortingOrder", &Canvas::sortingOrder)
            .Computed("scaleFactor", [](const Canvas& c) { return c.scaleFactor(); });
    return info;
}

float Canvas::scaleFactor() const {
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    const float f = scaler ? scaler->ComputeScale() : 1.0f;
    // A fixed scaleFactor of 0 or less also falls back to 1, so callers always get a positive
    // scale.
    return f > 0 ? f : 1.0f;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (Component* c : Engine::Get().components()) {
        auto* canvas = dynamic_cast<Canvas*>(c);
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        bool nested = false;
        // One canvas on any ancestor is enough to leave this one out, whether or not that ancestor
        // is active.
        for (GameObject* p = canvas->gameObject().parent(); p && !nested; p = p->parent())
            nested = p->GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(canvas);
    }
    // The stable sort keeps canvases of equal order in the engine's component order.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

}  // namespace sky
