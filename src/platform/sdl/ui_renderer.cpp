// UI drawing in screen pixels with the origin at the bottom left, as the UI model measures.
#include "platform/sdl/ui_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/render/particle_effect.h"
#include "platform/render/text_scale.h"
#include "platform/ui/color_picker.h"

namespace sky::gl {

namespace {

// A plain rectangle of opaque colour, whole (not partly filled).
bool OpaqueImage(const Image& image, Color color) {
    return image.sprite.empty() && !image.round && color.a >= 1 &&
           (image.type == Image::Type::Simple || image.fillAmount >= 1);
}

// The tint applies only when the image and the Button sit on the same object. Order and Render
// both take the colour from here, so they judge opacity alike: a disabled button's halved alpha
// keeps it from counting as opaque.
Color ImageColor(const Image& image) {
    if (const auto* button = image.gameObject().GetComponent<Button>())
        return UiRenderer::ButtonTint(image.color, button->interactable, button->looksPressed());
    return image.color;
}

// Takes only the horizontal part of the anchor; RowOf takes the vertical part. Whatever is not
// listed as left or right is centred.
LineAlign AlignOf(Text::Anchor a) {
    switch (a) {
        case Text::Anchor::UpperLeft:
        case Text::Anchor::MiddleLeft:
        case Text::Anchor::LowerLeft:
            return LineAlign::Left;
        case Text::Anchor::UpperRight:
        case Text::Anchor::MiddleRight:
        case Text::Anchor::LowerRight:
            return LineAlign::Right;
        default:
            return LineAlign::Center;
    }
}

// 0 bottom, 1 middle, 2 top.
int RowOf(Text::Anchor a) {
    switch (a) {
        case Text::Anchor::UpperLeft:
        case Text::Anchor::UpperCenter:
        case Text::Anchor::UpperRight:
            return 2;
        case Text::Anchor::LowerLeft:
        case Text::Anchor::LowerCenter:
        case Text::Anchor::LowerRight:
            return 0;
        default:
            return 1;
    }
}

// The panel look: lighter at the top, darker at the bottom.
Color Lighter(Color c, float k) {
    // The added k * 0.25 gives even black a visible top edge. With k = 0.16 a channel of 0.5
    // becomes 0.58 + 0.04 = 0.62, and black becomes 0.04.
    return {std::min(1.0f, c.r * (1 + k) + k * 0.25f), std::min(1.0f, c.g * (1 + k) + k * 0.25f),
            std::min(1.0f, c.b * (1 + k) + k * 0.25f), c.a};
}

Color Darker(Color c, float k) {
    return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a};
}

// Corner and size shrink by the same factor, so the centre stays fixed. With k = 0.93 and a centre
// at 100, a span of 0 to 200 becomes 7 to 193.
ScreenRect ScaledAbout(const ScreenRect& r, Vec2 centre, float k) {
    return {centre.x + (r.x - centre.x) * k, centre.y + (r.y - centre.y) * k, r.width * k,
            r.height * k};
}

// The search starts at the object itself, so a button's own image and anything nested below it
// find the same nearest button.
const Button* ButtonAbove(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* button = o->GetComponent<Button>()) return button;
    return nullptr;
}

// The canvas's direct child that holds the object: the unit that fades in when shown.
const GameObject* PanelRoot(const GameObject& object) {
    // With no canvas above it, the climb ends at the top of the hierarchy and that object serves
    // as the panel.
    const GameObject* o = &object;
    while (o->parent() && !o->parent()->GetComponent<Canvas>()) o = o->parent();
    return o;
}

// The icon font's pointing hand (touch_app).
constexpr const char* kPointingHand = "\uE913";
constexpr const char* kIconFont = "icons";
const Sprite kNoSprite;

// The button an icon or a label sits on directly.
const GameObject* ButtonParent(const Text& text) {
    // Unlike ButtonAbove this looks one level up only, matching IconRowOf, which considers direct
    // children only. Deeper texts keep their own place.
    const GameObject* parent = text.gameObject().parent();
    return parent && parent->GetComponent<Button>() ? parent : nullptr;
}

}  // namespace

bool UiRenderer::Init(std::string& error) {
    return text_.Init(error);
}

Color UiRenderer::ButtonTint(Color c, bool interactable, bool pressed) {
    // Disabled is tested first, so it wins over pressed.
    if (!interactable) return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a * 0.5f};
    if (pressed) return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a};
    return c;
}

// Render passes the rectangle after any press shrink. On a screen 1000 pixels wide, an image of
// 900 or more keeps its square corners. Filled images do too, since only the Simple type
// qualifies.
bool UiRenderer::Rounded(const Image& image, const ScreenRect& r, int width, int height) {
    // Full-screen backdrops, bars across the screen and hairlines stay plain rectangles.
    return image.sprite.empty() && image.type == Image::Type::Simple && r.width >= 6 &&
           r.height >= 6 && r.width < 0.9f * static_cast<float>(width) &&
           r.height < 0.9f * static_cast<float>(height);
}

// The looks are tried in order: rounded panel, picture, straight bar, then radial fan. Each path
// returns once it has drawn, so a later one may rely on the earlier tests having failed.
void UiRenderer::DrawImage(FlatBatch& flat, const Mat4& ortho, const Image& image,
                           const ScreenRect& r, Color color, bool rounded, float pixelScale) {
    if (rounded) {
        flat.Begin(ortho, FlatBatch::Mode::Panel);
        // At scale 1 a 200 by 60 panel gets a radius of 60 * 0.28 = 16.8, while 200 by 200 would
        // give 56 and is capped at 26. A round image uses half its shorter side.
        const float radius =
            image.round ? std::min(r.width, r.height) * 0.5f
                        : std::min(std::min(r.width, r.height) * 0.28f, 26.0f * pixelScale);
        flat.RoundRect(r.x, r.y, r.width, r.height, Lighter(color, 0.16f), Darker(color, 0.18f),
                       radius, std::max(3.0f, 14.0f * pixelScale));
        return;
    }
    // fillAmount counts only for the Filled type; other types are drawn whole whatever it holds.
    const float fill =
        image.type == Image::Type::Filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0) return;
    // A partly filled radial picture, or a sprite without a texture, falls through to the plain
    // coloured shapes below.
    if (const Sprite& sprite = image.sprite.empty() ? kNoSprite : sprites_.Get(image.sprite);
        sprite.texture && (fill >= 1 || image.fillMethod != Image::FillMethod::Radial360)) {
        // Pictures keep their shape: the largest box of it centred in the rectangle.
        const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
        // A picture twice as wide as high in a 100 by 100 rectangle gets w = min(100, 200) = 100
        // and h = 50, so it sits 25 pixels above the bottom edge.
        const float w = std::min(r.width, r.height * aspect), h = w / aspect;
        const ScreenRect box{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
        // Picture rows run top down; a horizontal or vertical fill shows that share of it.
        flat.Begin(ortho, FlatBatch::Mode::Picture, sprite.texture);
        const bool vertical = image.fillMethod == Image::FillMethod::Vertical;
        const float fw = vertical ? 1 : fill, fh = vertical ? fill : 1;
        // The quad and its texture range shrink together, so the picture is cropped and not
        // squashed. A vertical fill of 0.25 draws the bottom quarter of the box with v running
        // from 1 to 0.75.
        flat.Rect(box.x, box.y, box.width * fw, box.height * fh, color, {0, 1}, {fw, 1 - fh});
        return;
    }
    flat.Begin(ortho, OpaqueImage(image, color) ? FlatBatch::Mode::Opaque : FlatBatch::Mode::Color);
    // A round fill that is full is the whole circle (a dial at its top speed), not its square.
    const bool wholeCircle = image.round && fill >= 1;
    // A full image that is not round takes this path whatever its fill method. A horizontal fill
    // of 0.4 on a 200 pixel bar draws 80 pixels from the left.
    if (!wholeCircle && (fill >= 1 || image.fillMethod == Image::FillMethod::Horizontal)) {
        flat.Rect(r.x, r.y, r.width * fill, r.height, color);
        return;
    }
    if (!wholeCircle && image.fillMethod == Image::FillMethod::Vertical) {
        flat.Rect(r.x, r.y, r.width, r.height * fill, color);
        return;
    }
    // Radial: clockwise from the top, as a fan of slices clipped to the rectangle, or to a
    // circle when the image is round (a dial).
    const Vec2 c = r.center();
    // A full turn has 64 slices and a quarter has 16. Tiny fills still get two.
    const int slices = std::max(2, static_cast<int>(std::ceil(64 * fill)));
    const float halfW = r.width * 0.5f, halfH = r.height * 0.5f;
    // Finds where a ray from the centre leaves the rectangle. Sine drives x and cosine drives y,
    // so angle 0 points up and grows clockwise. The nearer side wins; 1e9 stands in for a side the
    // ray runs parallel to, avoiding a division by zero. In a 100 by 100 square, 45 degrees gives
    // t = 70.7, the corner.
    auto edge = [&](float angle) {
        const float dx = std::sin(angle), dy = std::cos(angle);
        const float t = std::min(std::fabs(dx) > 1e-6f ? halfW / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? halfH / std::fabs(dy) : 1e9f);
        return Vec3{c.x + dx * t, c.y + dy * t, 0};
    };
    const bool round = image.round;
    // The circle is cut out by ClippedTriangle, so the batch changes to Panel before the first
    // slice is added.
    if (round) flat.Begin(ortho, FlatBatch::Mode::Panel);
    const float total = fill * 6.2831853f;
    for (int i = 0; i < slices; ++i) {
        // One slice's a1 comes from the same formula as the next slice's a0, so neighbours share
        // an edge. Passing a1 before a0 winds the triangles counter-clockwise with y up.
        const float a0 = total * static_cast<float>(i) / slices;
        const float a1 = total * static_cast<float>(i + 1) / slices;
        if (round)
            flat.ClippedTriangle({c.x, c.y, 0}, edge(a1), edge(a0), color, c, {halfW, halfH},
                                 std::min(halfW, halfH));
        else
            flat.Triangle({c.x, c.y, 0}, edge(a1), edge(a0), color);
    }
}

// Tries sizes from the largest down and remembers the answer, since measuring text anew on each
// frame would be wasteful.
int UiRenderer::BestFit(const Text& text, float scale, const ScreenRect& r) {
    const int minSize = TextPixelSize(text.resizeTextMinSize, scale);
    // Keeps the range valid when the maximum comes out below the minimum.
    const int maxSize = std::max(minSize, TextPixelSize(text.resizeTextMaxSize, scale));
    const int wrap =
        text.horizontalOverflow == Text::HorizontalOverflow::Wrap ? static_cast<int>(r.width) : 0;
    // The rectangle enters the key in whole pixels, so a drift of a fraction of a pixel can still
    // reuse an answer.
    auto key = std::make_tuple(text.text, minSize, maxSize, static_cast<int>(r.width),
                               static_cast<int>(r.height));
    if (auto it = bestFit_.find(key); it != bestFit_.end()) return it->second;
    int size = maxSize;
    // Steps are a twelfth of the size, at least one pixel: 48, 44, 41, 38 and so on. The minimum
    // is accepted unmeasured, so text may still overflow at that size.
    for (; size > minSize; size = std::max(minSize, size - std::max(1, size / 12))) {
        const auto [w, h] = text_.Measure(text.text, text.font, size, wrap);
        if (h <= r.height && w <= r.width) break;
    }
    // The whole cache is dropped once it has grown past 512 entries; the only cost is measuring
    // again.
    if (bestFit_.size() > 512) bestFit_.clear();
    bestFit_.emplace(key, size);
    return size;
}

void UiRenderer::DrawLabel(FlatBatch& flat, const Mat4& ortho, const ScreenRect& r,
                           const std::string& text, int pixelSize, Color color, Text::Anchor anchor,
                           bool wrap, const std::string& font) {
    const TextImage* img =
        text_.Get(text, font, pixelSize, wrap ? static_cast<int>(r.width) : 0, AlignOf(anchor));
    if (!img) return;
    const float w = static_cast<float>(img->width), h = static_cast<float>(img->height);
    const LineAlign align = AlignOf(anchor);
    // The alignment is used twice: for the lines inside the block above, and here for the block
    // inside the rectangle. A centred block wider than the rectangle sticks out equally on both
    // sides.
    const float x = align == LineAlign::Left     ? r.x
                    : align == LineAlign::Center ? r.x + (r.width - w) * 0.5f
                                                 : r.x + r.width - w;
    const int row = RowOf(anchor);
    // With y pointing up, the top row starts one block height below the rectangle's upper edge.
    const float y = row == 2 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    flat.Begin(ortho, FlatBatch::Mode::TextureAlpha, img->texture);
    // Texture rows run top down: v = 0 is the block's top line.
    flat.Rect(std::round(x), std::round(y), w, h, color, {0, 1}, {1, 0});
}

// DrawText and IconRowOf both size their text here, so one rule serves measuring and drawing. An
// object without a RectTransform gets scale 1.
int UiRenderer::PixelSize(const Text& text, const ScreenRect& r) {
    const auto* rt = text.gameObject().GetComponent<RectTransform>();
    const float scale = rt ? UiPixelScale(*rt) : 1.0f;
    return text.resizeTextForBestFit ? BestFit(text, scale, r)
                                     : TextPixelSize(text.fontSize, scale);
}

void UiRenderer::DrawText(FlatBatch& flat, const Mat4& ortho, const Text& text, const ScreenRect& r,
                          Color color) {
    if (text.text.empty()) return;
    DrawLabel(flat, ortho, r, text.text, PixelSize(text, r), color, text.alignment,
              text.horizontalOverflow == Text::HorizontalOverflow::Wrap, text.font);
}

const UiRenderer::IconRow& UiRenderer::IconRowOf(const GameObject& button) {
    if (const auto it = rows_.find(&button); it != rows_.end()) return it->second;
    // The entry is stored before the checks, so a button that fails them is also remembered, as
    // not valid. Adding to a map leaves references to its other entries intact.
    IconRow& row = rows_[&button];
    const Text *icon = nullptr, *label = nullptr;
    for (const GameObject* child : button.children()) {
        const auto* text = child->activeSelf() ? child->GetComponent<Text>() : nullptr;
        if (!text || !text->enabled() || text->text.empty()) continue;
        // The font decides which slot a text competes for, and the first child found for a slot
        // keeps it.
        const Text*& slot = text->font == kIconFont ? icon : label;
        if (!slot) slot = text;
    }
    const auto* brt = button.GetComponent<RectTransform>();
    const auto* irt = icon ? icon->gameObject().GetComponent<RectTransform>() : nullptr;
    const auto* lrt = label ? label->gameObject().GetComponent<RectTransform>() : nullptr;
    // A label aligned to one side keeps its own layout, and so does its icon.
    if (!brt || !irt || !lrt || AlignOf(label->alignment) != LineAlign::Center) return row;
    // Grouped by the glyph blocks as drawn: the icon's own width, not its square's.
    auto block = [&](const Text& text, const RectTransform& rt) {
        const ScreenRect r = rt.ScreenRectOnScreen();
        return text_.Get(text.text, text.font, PixelSize(text, r),
                         text.horizontalOverflow == Text::HorizontalOverflow::Wrap
                             ? static_cast<int>(r.width)
                             : 0,
                         AlignOf(text.alignment));
    };
    const TextImage* labelBlock = block(*label, *lrt);
    const TextImage* iconBlock = block(*icon, *irt);
    if (!labelBlock || !iconBlock) return row;
    const float side = static_cast<float>(iconBlock->width);
    const float gap = side * 0.25f;
    const float textWidth = static_cast<float>(labelBlock->width);
    // An icon 40 wide and a label 100 wide have a gap of 10 and a total of 150. On a button
    // centred at 200 the group starts at 125, with the icon centred at 145 and the label at 225.
    const float left = brt->ScreenRectOnScreen().center().x - (side + gap + textWidth) * 0.5f;
    row = {left + side * 0.5f, left + side + gap + textWidth * 0.5f, true};
    return row;
}

void UiRenderer::Order(int width, int height) {
    order_ = EventSystem::DrawOrder();
    first_ = 0;
    covered_ = false;
    ordered_ = true;
    // Walks from the topmost graphic down, so the first cover found hides the most. The test comes
    // before the decrement, which keeps the unsigned index from wrapping and handles an empty
    // list.
    for (std::size_t i = order_.size(); i-- > 0;) {
        const auto* image = dynamic_cast<const Image*>(order_[i]);
        if (!image || !image->isActiveAndEnabled() || !OpaqueImage(*image, ImageColor(*image)))
            continue;
        const auto* rt = image->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        const ScreenRect r = rt->ScreenRectOnScreen();
        if (r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(width) &&
            r.y + r.height >= static_cast<float>(height)) {
            first_ = i;
            covered_ = true;
            return;
        }
    }
}

// Leaves the order ready for the Render that follows, which then does not compute it again. Pass
// both the same size, and destroy no graphic in between, as order_ holds plain pointers.
bool UiRenderer::CoversScreen(int width, int height) {
    Order(width, height);
    return covered_;
}

// Sets the GL state it needs, and on return leaves blending off and does not turn depth testing
// back on.
void UiRenderer::Render(int width, int height, FlatBatch& flat) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const Mat4 ortho = Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    if (!ordered_) Order(width, height);
    // Cleared so that the next frame builds a fresh order even if CoversScreen is not called.
    ordered_ = false;
    const auto now = std::chrono::steady_clock::now();
    // Rebuilt on each call from the panels met in the loop. A hidden panel drops out and so fades
    // in again at its next showing.
    std::map<const GameObject*, std::chrono::steady_clock::time_point> shown;
    for (std::size_t i = first_; i < order_.size(); ++i) {
        Graphic* g = order_[i];
        if (!g->isActiveAndEnabled()) continue;
        const auto* rt = g->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        ScreenRect r = rt->ScreenRectOnScreen();
        if (const auto* label = dynamic_cast<const Text*>(g))
            if (const GameObject* holder = ButtonParent(*label)) {
                // An icon beside a label: both move to sit as one group centred on the button.
                const IconRow& row = IconRowOf(*holder);
                if (row.valid)
                    r.x += (label->font == kIconFont ? row.iconCentre : row.labelCentre) -
                           r.center().x;
            }
        // A panel shown this frame fades in and rises into place.
        const GameObject* root = PanelRoot(g->gameObject());
        auto since = shown.find(root);
        if (since == shown.end()) {
            const auto before = shownSince_.find(root);
            since = shown.emplace(root, before == shownSince_.end() ? now : before->second).first;
        }
        const float t = std::chrono::duration<float>(now - since->second).count() / kShowSeconds;
        // An ease-out curve: after 0.11 s t is 0.5 and appear is 0.75, which leaves a rise of 7.5
        // pixels at scale 1.
        const float appear = t >= 1 ? 1.0f : std::max(0.0f, t) * (2 - std::max(0.0f, t));
        const float rise = (1 - appear) * 30.0f * UiPixelScale(*rt);
        // A held button shrinks a little about its centre, with everything on it.
        const Button* button = ButtonAbove(g->gameObject());
        // The pivot is the button's centre, not the graphic's own, so image, icon and label draw
        // together as one piece. Text of a fixed size moves but keeps its glyph size.
        if (button && button->looksPressed())
            if (const auto* brt = button->gameObject().GetComponent<RectTransform>())
                r = ScaledAbout(r, brt->ScreenRectOnScreen().center(), kPressedScale);
        if (auto* image = dynamic_cast<Image*>(g)) {
            Color color = ImageColor(*image);
            const bool rounded = Rounded(*image, r, width, height);
            // Plain opaque backdrops stay put, as the check for a covered screen sees them.
            if (rounded || !OpaqueImage(*image, color)) {
                color.a *= appear;
                r.y -= rise;
            }
            if (color.a > 0) DrawImage(flat, ortho, *image, r, color, rounded, UiPixelScale(*rt));
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->font == kIconFont && text->text == kPointingHand) {
                // The tutorial hand taps towards what it points at.
                const float phase = std::chrono::duration<float>(now.time_since_epoch()).count();
                // The absolute sine repeats about once a second. At scale 1 the hand travels up to
                // 18 pixels up and 9 to the left.
                const float tap = std::fabs(std::sin(phase * 3.2f)) * 18.0f * UiPixelScale(*rt);
                r.x -= tap * 0.5f;
                r.y += tap;
            }
            Color color = text->color;
            // A label on a disabled button fades with it.
            if (button && !button->interactable) color.a *= 0.5f;
            color.a *= appear;
            r.y -= rise;
            if (color.a > 0) DrawText(flat, ortho, *text, r, color);
        } else if (auto* picker = dynamic_cast<ColorPicker*>(g)) {
            // The picker gets neither r nor appear, so the shifts and fades worked out above do
            // not reach it.
            DrawColorPicker(flat, ortho, *picker);
        }
    }
    // Added after the loop so that the particles land on top of the interface.
    DrawScreenParticles(flat, ortho);
    // What is still batched must be drawn while blending is on.
    flat.Flush();
    glDisable(GL_BLEND);
    shownSince_ = std::move(shown);
    // Rows hold this frame's positions under object addresses, so they must not outlive the frame.
    rows_.clear();
}

void UiRenderer::DrawScreenParticles(FlatBatch& flat, const Mat4& ortho) {
    for (ParticleEffect* fx : ParticleEffect::Live()) {
        if (!fx->onScreen || !fx->isActiveAndEnabled() || fx->particles().empty()) continue;
        flat.Begin(ortho, FlatBatch::Mode::Dot);
        // Taken by copy, so flattening z leaves the effect's own particle untouched. It also keeps
        // the position inside the projection's depth range of -1 to 1.
        for (ParticleEffect::Particle p : fx->particles()) {
            // They fly in three dimensions; the screen shows their x and y.
            p.position.z = p.velocity.z = 0;
            flat.Particle(ShapeParticle(*fx, p, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}));
        }
    }
}

}  // namespace sky::gl
