// A colour picker: a hue ring around a saturation-brightness triangle, driven by pointer drags.
#pragma once

#include "platform/core/core.h"
#include "platform/ui/graphic.h"

namespace sky {

// Lives on an object with a RectTransform. The ring fills the largest circle that fits the
// rectangle; the triangle sits inside the ring with its coloured corner pointing at the hue.
// The Graphic colour is only a tint for the renderer; the picked colour is GetColor().
class ColorPicker : public Graphic {
    SKY_COMPONENT(ColorPicker)
  public:
    enum class Drag { None, Ring, Triangle };

    // Where everything is, in screen pixels (origin bottom left), for drawing and hit tests.
    struct Layout {
        Vec2 centre;
        float outerRadius = 0;
        float innerRadius = 0;  // the ring's inside edge; the triangle's corners touch it
        Vec2 hueCorner;         // the fully saturated, full-brightness corner
        Vec2 whiteCorner;
        Vec2 blackCorner;
        Vec2 hueHandle;  // the ring's marker, mid-way across the ring at the hue's angle
        Vec2 svHandle;   // the triangle's marker at the current saturation and value
    };

    float hue = 0;         // 0..1 round the ring counter-clockwise, 0 = red
    float saturation = 1;  // 0..1
    float value = 1;       // 0..1, brightness
    // The ring's width as a share of its outer radius.
    float ringWidth = 0.2f;

    Color GetColor() const;
    // Grey colours keep the current hue, so the triangle does not swing round.
    void SetColor(Color c);

    Layout ComputeLayout() const;
    Drag dragging() const { return drag_; }

    // Follows the pointer: a press on the picker (when it is the topmost element there) starts
    // a drag of whatever part it landed on, which then follows the pointer until release.
    void Update() override;
    void OnDisable() override { drag_ = Drag::None; }

    // The drag steps in screen pixels; Update feeds them from the pointer.
    void PointerDown(Vec2 screenPoint);
    void PointerDrag(Vec2 screenPoint);
    void PointerUp() { drag_ = Drag::None; }

    static Color HsvToRgb(float h, float s, float v);
    // Hue, saturation and value of an RGB colour; the hue is 0 for greys.
    static void RgbToHsv(Color c, float& h, float& s, float& v);

  private:
    void SetHueFrom(Vec2 p, const Layout& layout);
    void SetSvFrom(Vec2 p, const Layout& layout);

    float alpha_ = 1;
    Drag drag_ = Drag::None;
    bool wasHeld_ = false;
};

}  // namespace sky
