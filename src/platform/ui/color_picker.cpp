// Colour-picker geometry, HSV conversion and pointer drags.
#include "platform/ui/color_picker.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace sky {
namespace {

// Turns a hue, saturation and value into ring-and-triangle geometry, and pointer positions back
// into those three numbers. Update compares the held state with the frame before: a new press goes
// through the ray cast to PointerDown, which picks a part, and later held frames go to
// PointerDrag, which keeps to that part. Hit tests and setters share the layout that ComputeLayout
// derives afresh from the RectTransform and the present hue. GetColor and SetColor convert at the
// edge and carry alpha beside the HSV fields.
constexpr float kTau = 6.28318530718f;

Vec2 OnCircle(Vec2 centre, float radius, float turns) {
    return {centre.x + radius * std::cos(turns * kTau), centre.y + radius * std::sin(turns * kTau)};
}

// Positive when b lies counter-clockwise of a; the size is twice the area of the triangle the two
// span.
float Cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Brings a finite number of turns into 0 up to but not including 1: 1.25 gives 0.25, -0.25 gives
// 0.75. A tiny negative can round to exactly 1 once its floor is taken off, hence the last check.
float Wrap01(float t) {
    t -= std::floor(t);
    return t >= 1 ? 0 : t;
}

}  // namespace

const ClassInfo& ColorPicker::StaticInfo() {
    static const ClassInfo info = [] {
        ClassInfo i = Describe<ColorPicker>("ColorPicker")
                          .Field("hue", &ColorPicker::hue)
                          .Field("saturation", &ColorPicker::saturation)
                          .Field("value", &ColorPicker::value)
                          .Field("ringWidth", &ColorPicker::ringWidth)
                          .Field("raycastTarget", &ColorPicker::raycastTarget)
                          .Computed("dragging", [](const ColorPicker& p) { return p.dragging(); });
        // The picked colour, readable and settable like a plain field.
        i.fields.push_back({"color", false,
                            [](const Component* c) {
                                return Value(static_cast<const ColorPicker*>(c)->GetColor());
                            },
                            [](Component* c, const Value& v) {
                                // A value of another type is refused and the colour stays as it
                                // was.
                                if (!v.is<Color>()) return false;
                                static_cast<ColorPicker*>(c)->SetColor(v.as<Color>());
                                return true;
                            }});
        return i;
    }();
    return info;
}

Color ColorPicker::HsvToRgb(float h, float s, float v) {
    // Six sectors of the ring: hue 0.5 gives 3, so sector 3 with f = 0, and at full saturation and
    // value the result is (0, 1, 1), cyan. Hue 1 wraps to 0, red again.
    h = Wrap01(h) * 6;
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    // Across a sector p is the lowest channel, q falls from v towards p and t rises from p towards
    // v.
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

void ColorPicker::RgbToHsv(Color c, float& h, float& s, float& v) {
    const float r = std::clamp(c.r, 0.0f, 1.0f), g = std::clamp(c.g, 0.0f, 1.0f),
                b = std::clamp(c.b, 0.0f, 1.0f);
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const float span = hi - lo;
    v = hi;
    s = hi > 0 ? span / hi : 0;
    // A grey has no hue, and leaving here also avoids dividing by a zero span below.
    if (span <= 0) {
        h = 0;
        return;
    }
    float sixths;
    // The largest channel sets the base sector and the other two shift it by up to one either way.
    // (1, 0, 0.5) gives -0.5 sixths, which wraps to a hue of about 0.917.
    if (hi == r)
        sixths = (g - b) / span;
    else if (hi == g)
        sixths = 2 + (b - r) / span;
    else
        sixths = 4 + (r - g) / span;
    h = Wrap01(sixths / 6);
}

Color ColorPicker::GetColor() const {
    Color c = HsvToRgb(hue, saturation, value);
    c.a = alpha_;
    return c;
}

void ColorPicker::SetColor(Color c) {
    float h = 0, s = 0, v = 0;
    RgbToHsv(c, h, s, v);
    // Black comes back from RgbToHsv with s = 0 too, so it resets the saturation but leaves the
    // hue alone.
    if (s > 0 && v > 0) hue = h;
    saturation = s;
    value = v;
    alpha_ = c.a;
}

ColorPicker::Layout ColorPicker::ComputeLayout() const {
    Layout l;
    const auto* rt = gameObject().GetComponent<RectTransform>();
    // Without a RectTransform both radii stay 0.
    if (!rt) return l;
    const ScreenRect r = rt->ScreenRectOnScreen();
    l.centre = r.center();
    l.outerRadius = std::min(r.width, r.height) * 0.5f;
    l.innerRadius = l.outerRadius * (1 - std::clamp(ringWidth, 0.0f, 1.0f));
    // The corners sit a third of a turn apart, so the triangle is equilateral and turns with the
    // hue.
    l.hueCorner = OnCircle(l.centre, l.innerRadius, hue);
    l.whiteCorner = OnCircle(l.centre, l.innerRadius, hue + 1.0f / 3);
    l.blackCorner = OnCircle(l.centre, l.innerRadius, hue + 2.0f / 3);
    l.hueHandle = OnCircle(l.centre, (l.innerRadius + l.outerRadius) * 0.5f, hue);
    // Corner weights: black 1 - v, hue v * s, white v * (1 - s).
    const float v = std::clamp(value, 0.0f, 1.0f), s = std::clamp(saturation, 0.0f, 1.0f);
    const Vec2 toHue = l.hueCorner - l.blackCorner, toWhite = l.whiteCorner - l.blackCorner;
    // The three weights add up to 1, so starting from the black corner only the other two need
    // adding. With v and s both 0.5 the hue and white weights are 0.25 each and black has the
    // remaining 0.5.
    l.svHandle = l.blackCorner + toHue * (v * s) + toWhite * (v * (1 - s));
    return l;
}

void ColorPicker::PointerDown(Vec2 p) {
    const Layout l = ComputeLayout();
    const Vec2 d = p - l.centre;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    drag_ = Drag::None;
    // Both edges count and the ring is tested first, so a press on a triangle corner, which lies
    // on the inner radius, goes to the ring.
    if (dist >= l.innerRadius && dist <= l.outerRadius) {
        drag_ = Drag::Ring;
        SetHueFrom(p, l);
        return;
    }
    // Inside the triangle: the point is on the same side of all three edges.
    const float e1 = Cross2(l.whiteCorner - l.hueCorner, p - l.hueCorner);
    const float e2 = Cross2(l.blackCorner - l.whiteCorner, p - l.whiteCorner);
    const float e3 = Cross2(l.hueCorner - l.blackCorner, p - l.blackCorner);
    if ((e1 >= 0 && e2 >= 0 && e3 >= 0) || (e1 <= 0 && e2 <= 0 && e3 <= 0)) {
        drag_ = Drag::Triangle;
        SetSvFrom(p, l);
    }
}

void ColorPicker::PointerDrag(Vec2 p) {
    // Nothing checks the distance here, so a drag goes on after the pointer leaves the part it
    // began on.
    const Layout l = ComputeLayout();
    if (drag_ == Drag::Ring) SetHueFrom(p, l);
    if (drag_ == Drag::Triangle) SetSvFrom(p, l);
}

void ColorPicker::SetHueFrom(Vec2 p, const Layout& l) {
    const Vec2 d = p - l.centre;
    // The exact centre has no angle, so the hue is kept.
    if (d.x == 0 && d.y == 0) return;
    hue = Wrap01(std::atan2(d.y, d.x) / kTau);
}

// Outside the triangle the point counts as its nearest corner mix: negative weights are cut off.
void ColorPicker::SetSvFrom(Vec2 p, const Layout& l) {
    const Vec2 a = l.hueCorner, b = l.whiteCorner, c = l.blackCorner;
    // Twice the signed area; dividing by it makes the weights positive inside whichever way the
    // corners wind. It is 0 when the triangle has shrunk to a point, as with a ringWidth of 1.
    const float area = Cross2(b - a, c - a);
    if (area == 0) return;
    // Each weight is the share of the area opposite its corner: 1 at the corner itself, 0 along
    // the far edge.
    float wHue = Cross2(b - p, c - p) / area;
    float wWhite = Cross2(c - p, a - p) / area;
    float wBlack = Cross2(a - p, b - p) / area;
    wHue = std::max(wHue, 0.0f);
    wWhite = std::max(wWhite, 0.0f);
    wBlack = std::max(wBlack, 0.0f);
    // Cutting off negatives leaves a sum above 1, so the rest is scaled back. Weights 1.2, -0.3
    // and 0.1 become 0.923, 0 and 0.077, giving value 0.923 and saturation 1.
    const float sum = wHue + wWhite + wBlack;
    if (sum <= 0) return;
    wHue /= sum;
    wWhite /= sum;
    value = std::clamp(wHue + wWhite, 0.0f, 1.0f);
    // Undoes the weights in ComputeLayout: value is hue plus white, saturation is the hue's part
    // of that. At the black corner the division has no answer, so the saturation is kept.
    saturation = value > 0 ? std::clamp(wHue / value, 0.0f, 1.0f) : saturation;
}

void ColorPicker::Update() {
    const bool held = Input::pointerHeld();
    const Vec2 p = Input::mousePosition();
    // Only the first held frame is hit-tested. A press that lands elsewhere leaves the drag at
    // None, so sliding onto the picker afterwards does nothing.
    if (held && !wasHeld_) {
        const auto hits = EventSystem::RaycastAll(p);
        if (!hits.empty() && hits.front() == &gameObject())
            PointerDown(p);
        else
            drag_ = Drag::None;
    } else if (held) {
        PointerDrag(p);
    } else {
        PointerUp();
    }
    // Stored last, because the branches above need the previous frame's state.
    wasHeld_ = held;
}

}  // namespace sky
