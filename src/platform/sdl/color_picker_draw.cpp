// Draws the colour picker from its layout: hue ring, saturation-brightness triangle, handles.
#include <algorithm>
#include <cmath>

#include "platform/sdl/ui_renderer.h"
#include "platform/ui/color_picker.h"

namespace sky::gl {
namespace {

constexpr float kTau = 6.28318530718f;
// Enough steps that neighbouring flat-coloured pieces read as a smooth blend.
constexpr int kRingSegments = 120;
constexpr int kTriangleRows = 32;

Vec3 At(Vec2 p) {
    return {p.x, p.y, 0};
}

Vec2 OnCircle(Vec2 c, float radius, float angle) {
    return {c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
}

Color Faded(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

void Disc(FlatBatch& flat, Vec2 c, float radius, Color color) {
    constexpr int kSteps = 28;
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = kTau * static_cast<float>(i) / kSteps;
        const float a1 = kTau * static_cast<float>(i + 1) / kSteps;
        flat.Triangle(At(c), At(OnCircle(c, radius, a0)), At(OnCircle(c, radius, a1)), color);
    }
}

// A marker that shows on any colour: a dark rim, a white ring, then the colour it marks.
void Handle(FlatBatch& flat, Vec2 c, float radius, Color inside, float alpha) {
    Disc(flat, c, radius + 2, Faded({0.05f, 0.05f, 0.08f, 1}, alpha));
    Disc(flat, c, radius, Faded({1, 1, 1, 1}, alpha));
    Disc(flat, c, radius * 0.65f, Faded(inside, alpha));
}

// The mix at corner weights (hue, white, black): white and the hue colour, darkened by black.
Color Mix(Color hue, float wHue, float wWhite) {
    return {hue.r * wHue + wWhite, hue.g * wHue + wWhite, hue.b * wHue + wWhite, 1};
}

}  // namespace

void DrawColorPicker(FlatBatch& flat, const Mat4& ortho, const ColorPicker& picker) {
    const ColorPicker::Layout l = picker.ComputeLayout();
    if (l.outerRadius <= 0) return;
    const float alpha = std::clamp(picker.color.a * picker.GetColor().a, 0.0f, 1.0f);
    if (alpha <= 0) return;
    flat.Begin(ortho, FlatBatch::Mode::Color);

    // The ring: hue 0 (red) at angle 0, counter-clockwise, as the picker measures it.
    for (int i = 0; i < kRingSegments; ++i) {
        const float t0 = static_cast<float>(i) / kRingSegments;
        const float t1 = static_cast<float>(i + 1) / kRingSegments;
        const Color c = Faded(ColorPicker::HsvToRgb((t0 + t1) * 0.5f, 1, 1), alpha);
        flat.Quad(At(OnCircle(l.centre, l.innerRadius, t0 * kTau)),
                  At(OnCircle(l.centre, l.outerRadius, t0 * kTau)),
                  At(OnCircle(l.centre, l.outerRadius, t1 * kTau)),
                  At(OnCircle(l.centre, l.innerRadius, t1 * kTau)), c);
    }

    // The triangle in rows from the hue corner towards the white-black edge; each small
    // triangle takes the colour at its centre.
    const Color hue = ColorPicker::HsvToRgb(picker.hue, 1, 1);
    const Vec2 a = l.hueCorner, b = l.whiteCorner, c = l.blackCorner;
    const auto point = [&](int row, int col) {
        // row steps from a towards the b-c edge, col along that row from the b side.
        const float u = static_cast<float>(row) / kTriangleRows;
        const float v = row > 0 ? static_cast<float>(col) / static_cast<float>(row) : 0;
        return a + (b - a) * (u * (1 - v)) + (c - a) * (u * v);
    };
    const auto colorAt = [&](Vec2 p) {
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (area == 0) return Faded(hue, alpha);
        const float wHue = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
        const float wWhite = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
        return Faded(Mix(hue, std::clamp(wHue, 0.0f, 1.0f), std::clamp(wWhite, 0.0f, 1.0f)), alpha);
    };
    for (int row = 0; row < kTriangleRows; ++row) {
        for (int col = 0; col <= row; ++col) {
            const Vec2 p0 = point(row, col), p1 = point(row + 1, col), p2 = point(row + 1, col + 1);
            flat.Triangle(At(p0), At(p1), At(p2), colorAt((p0 + p1 + p2) * (1.0f / 3)));
            if (col < row) {
                const Vec2 q = point(row, col + 1);
                flat.Triangle(At(p0), At(p2), At(q), colorAt((p0 + p2 + q) * (1.0f / 3)));
            }
        }
    }

    const float ring = l.outerRadius - l.innerRadius;
    const float handle = std::max(5.0f, ring * 0.42f);
    Handle(flat, l.hueHandle, handle, hue, alpha);
    Handle(flat, l.svHandle, handle * 0.8f, picker.GetColor(), alpha);
}

}  // namespace sky::gl
