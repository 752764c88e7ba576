// Description tables of the drawn elements.
#include "platform/ui/graphic.h"

namespace sky {

// Pairs the names of Image and Text properties with the members that hold them. Each table is
// built on the first call to its StaticInfo and shared from then on. The colour and ray-cast flag
// inherited from Graphic are listed again in both, and an image's alpha is computed from its
// colour instead of being a field of its own.
const ClassInfo& Image::StaticInfo() {
    // A function-local static is initialised once, even if several threads arrive together.
    static const ClassInfo info = Describe<Image>("Image")
                                      .Field("color", &Image::color)
                                      .Field("raycastTarget", &Image::raycastTarget)
                                      .Field("sprite", &Image::sprite)
                                      .Field("type", &Image::type)
                                      .Field("fillMethod", &Image::fillMethod)
                                      .Field("fillAmount", &Image::fillAmount)
                                      .Computed("alpha", [](const Image& i) { return i.alpha(); });
    return info;
}

const ClassInfo& Text::StaticInfo() {
    // An inherited member such as &Text::color has the type of a Graphic member pointer, so Field
    // has to accept members of a base class.
    static const ClassInfo info = Describe<Text>("Text")
                                      .Field("text", &Text::text)
                                      .Field("color", &Text::color)
                                      .Field("font", &Text::font)
                                      .Field("fontSize", &Text::fontSize)
                                      .Field("alignment", &Text::alignment)
                                      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
                                      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
                                      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
                                      .Field("horizontalOverflow", &Text::horizontalOverflow)
                                      .Field("verticalOverflow", &Text::verticalOverflow)
                                      .Field("raycastTarget", &Text::raycastTarget);
    return info;
}

}  // namespace sky
