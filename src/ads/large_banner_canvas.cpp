// The large banner's backdrop canvas, in screen pixels.
#include "ads/large_banner_canvas.h"

#include "platform/ui/canvas.h"

namespace sky {

// Sets up the large banner's backdrop canvas and publishes it through instance. Awake makes the
// object outlast scene changes, and Start then matches the canvas units to the screen. The ad
// manager turns the backdrop itself on and off.
LargeBannerCanvas* LargeBannerCanvas::instance = nullptr;

const ClassInfo& LargeBannerCanvas::StaticInfo() {
    static const ClassInfo info = Describe<LargeBannerCanvas>("LargeBannerCanvas")
                                      .Static("instance", &LargeBannerCanvas::instance)
                                      .Field("CanvasScalar", &LargeBannerCanvas::CanvasScalar)
                                      .Field("LargeBannerBG", &LargeBannerCanvas::LargeBannerBG);
    return info;
}

void LargeBannerCanvas::Awake() {
    instance = this;
    gameObject().DontDestroyOnLoad();
}

void LargeBannerCanvas::Start() {
    // The size is read once, here. The casts are needed because braces refuse an int-to-float
    // narrowing.
    if (CanvasScalar) {
        CanvasScalar->referenceResolution = {static_cast<float>(Screen::width()),
                                             static_cast<float>(Screen::height())};
    }
}

void LargeBannerCanvas::OnDestroy() {
    // A newer canvas that has already taken over instance keeps it.
    if (instance == this) instance = nullptr;
}

}  // namespace sky
