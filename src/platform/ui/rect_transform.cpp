// Rectangle layout: anchors in the parent, then the element's own scale about its pivot.
#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas.h"

namespace sky {
namespace {

// An element's rectangle in its own units, and how those units map onto canvas units.
struct Layout {
    // Before this element's own scale, which lives only in scale and offset.
    ScreenRect rect;
    float scale = 1;
    Vec2 offset{};
    // With scale 2 and offset (-100, 0), the point (150, 20) lands on (200, 40).
    Vec2 ToCanvas(Vec2 p) const { return offset + p * scale; }
};

// A canvas spans the screen divided by its factor: 1920 pixels at factor 2 are 960 units. Without
// a canvas one unit is one pixel.
Layout CanvasLayout(const Canvas* canvas) {
    const float factor = canvas ? canvas->scaleFactor() : 1.0f;
    return {{0, 0, Screen::width() / factor, Screen::height() / factor}, 1, {}};
}

Layout Compute(const GameObject& object) {
    // The recursion ends at the nearest canvas. Being tested first, it ignores the canvas object's
    // own RectTransform and everything above it.
    if (const auto* canvas = object.GetComponent<Canvas>()) return CanvasLayout(canvas);
    const auto* rt = object.GetComponent<RectTransform>();
    GameObject* parentObject = object.parent();
    Layout parent = parentObject ? Compute(*parentObject) : CanvasLayout(nullptr);
    // An object without a RectTransform hands its parent's layout on unchanged, and its own scale
    // does not count.
    if (!rt) return parent;

    const ScreenRect& pr = parent.rect;
    const float ax0 = pr.x + rt->anchorMin.x * pr.width;
    const float ax1 = pr.x + rt->anchorMax.x * pr.width;
    const float ay0 = pr.y + rt->anchorMin.y * pr.height;
    const float ay1 = pr.y + rt->anchorMax.y * pr.height;
    // sizeDelta is added to the span between the anchors. With equal anchors it is the size
    // itself; with anchors 0 and 1 in an 800 wide parent, -20 gives 780.
    const float w = (ax1 - ax0) + rt->sizeDelta.x;
    const float h = (ay1 - ay0) + rt->sizeDelta.y;
    // In an 800 wide parent with anchors and pivot at 0.5, anchoredPosition 30 puts the pivot at
    // 430, and a width of 100 then starts at 380.
    const Vec2 pivotAt{ax0 + (ax1 - ax0) * rt->pivot.x + rt->anchoredPosition.x,
                       ay0 + (ay1 - ay0) * rt->pivot.y + rt->anchoredPosition.y};
    const ScreenRect rect{pivotAt.x - w * rt->pivot.x, pivotAt.y - h * rt->pivot.y, w, h};

    // Scaling about the pivot: p -> pivot + k (p - pivot), then on through the parent.
    const float k = object.transform().localScale().x;
    Layout out;
    out.rect = rect;
    // Only the x part of the local scale is used, for both axes, and it multiplies down the tree.
    out.scale = parent.scale * k;
    // Chosen so that the pivot maps onto itself. Under an unscaled parent, pivot 430 and k = 2
    // give offset -430: 430 stays at 430 and the left edge moves from 380 to 330.
    out.offset = parent.ToCanvas(pivotAt - pivotAt * k);
    return out;
}

// Starts at the object itself, like Compute, so both settle on the same canvas.
const Canvas* CanvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace

const ClassInfo& RectTransform::StaticInfo() {
    static const ClassInfo info = Describe<RectTransform>("RectTransform")
                                      .Field("anchorMin", &RectTransform::anchorMin)
                                      .Field("anchorMax", &RectTransform::anchorMax)
                                      .Field("anchoredPosition", &RectTransform::anchoredPosition)
                                      .Field("sizeDelta", &RectTransform::sizeDelta)
                                      .Field("pivot", &RectTransform::pivot);
    return info;
}

// The pivot can stay as it is: with sizeDelta and anchoredPosition at zero it cancels out of the
// rectangle.
void RectTransform::Fill() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

// Distance of the lower left corner from the lower left anchor; offsetMax is the same for the
// upper right.
Vec2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    // Set first, because the position below is worked out from the new size. With a pivot of 0.5,
    // min 10 and max -10 give sizeDelta -20 and position 0, an inset of 10 on each side when the
    // anchors stretch.
    sizeDelta = max - min;
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

ScreenRect RectTransform::LocalRect() const {
    return Compute(gameObject()).rect;
}

ScreenRect RectTransform::ScreenRectOnScreen() const {
    const Layout l = Compute(gameObject());
    // Mapping two opposite corners brings in every scale up the tree; the canvas factor then turns
    // units into pixels.
    const Vec2 a = l.ToCanvas({l.rect.x, l.rect.y});
    const Vec2 b = l.ToCanvas({l.rect.x + l.rect.width, l.rect.y + l.rect.height});
    const Canvas* canvas = CanvasOf(gameObject());
    const float f = canvas ? canvas->scaleFactor() : 1.0f;
    return {a.x * f, a.y * f, (b.x - a.x) * f, (b.y - a.y) * f};
}

}  // namespace sky
