// The gameplay scene's set-up on common screens: every button stays clear of the banners' places,
// and the driving controls sit at the lower edges, clear of the car and the readouts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "level/level.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle.h"
#include "scenes/scenes.h"

namespace sky {
namespace {

// Loads the real gameplay scene and checks, in screen pixels, where its buttons, panels and
// readouts land on a range of screen sizes and densities. Each test shows what it needs, then
// calls Screen::Set for one device after another and reads the rectangles back without running a
// frame in between. Overlap decides the collisions, while Projected turns the car's collider into
// a rectangle that can be compared with the UI. Rectangles have their origin at the bottom left,
// with y growing upward.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
    // ending at x = 100 and one starting at x = 100 are clear of each other.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Activating the parent alone would leave children that were switched off themselves hidden, and
// hidden buttons drop out of the isActiveAndEnabled filter below.
void ShowAll(GameObject& object) {
    object.SetActive(true);
    for (GameObject* child : object.children()) ShowAll(*child);
}

// The gameplay scene of a fresh store, one frame in, with the run-long objects it reaches, as a
// launch past the splash makes them.
class GameplaySceneLayout : public ::testing::Test {
  protected:
    GameplaySceneLayout() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyway-layout-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, which is why pattern is a mutable
        // string. The new folder gives each test an empty store.
        dir_ = mkdtemp(pattern.data());
        runtime_ = std::make_unique<Runtime>(RuntimeConfig{dir_, true});
        RegisterGameClasses();
        RegisterScenes(runtime_->engine());
        // The run-long objects are made before the scene is loaded, so they exist by the time its
        // first frame runs.
        runtime_->engine().Build([] { CreatePersistentObjects(); });
        runtime_->engine().LoadScene(3);
        runtime_->engine().Frame();
    }
    ~GameplaySceneLayout() override {
        // The runtime goes first, while the folder it was given still exists; left to the member
        // destructors, it would outlive the folder.
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }
    Engine& engine() { return runtime_->engine(); }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<Runtime> runtime_;
};

TEST_F(GameplaySceneLayout, ButtonsStayClearOfTheBanners) {
    LevelManager& level = *LevelManager::instance;
    ShowAll(*level.Canvas);
    ShowAll(*level.VehicleCanvas);
    // The revive button's place once it has slid in.
    level.ReviveButtonRectTransform->anchoredPosition = {0, 0};

    struct Device {
        int width, height;
        float dpi;
    };
    for (const Device& d : {Device{1920, 1080, 160}, Device{1280, 720, 160},
                            Device{2400, 1080, 400}, Device{2048, 1536, 320}}) {
        Screen::Set(d.width, d.height, d.dpi);
        // Pixels per density-independent unit, with 160 dpi as 1. At 400 dpi it is 2.5, so on the
        // 2400x1080 screen the long banner covers 1820x125 pixels from (580, 955) and the large
        // one 750x625 from (1650, 0).
        const float px = d.dpi / 160;
        const auto w = static_cast<float>(d.width);
        const auto h = static_cast<float>(d.height);
        // Small and long banners at the top right, the large one at the bottom right.
        const ScreenRect top{w - 728 * px, h - 50 * px, 728 * px, 50 * px};
        const ScreenRect bottom{w - 300 * px, 0, 300 * px, 250 * px};
        // The large banner shows only behind the panels, which cover the driving controls.
        auto underPanels = [&](const Button* b) {
            // Starts at the button's own object and climbs to the root, so any depth below the
            // vehicle canvas counts.
            for (const GameObject* o = &b->gameObject(); o; o = o->parent())
                if (o == level.VehicleCanvas) return true;
            return false;
        };
        std::vector<Button*> buttons;
        // Looks through the engine's whole component list rather than the two canvases, so an
        // active button elsewhere is held to the same rule.
        for (Component* c : engine().components())
            if (auto* b = dynamic_cast<Button*>(c); b && b->isActiveAndEnabled())
                buttons.push_back(b);
        // Guards against a hollow pass: with few or no buttons found, the loop below would have
        // next to nothing to check.
        ASSERT_GT(buttons.size(), 20u);
        for (Button* b : buttons) {
            const ScreenRect r =
                b->gameObject().GetComponent<RectTransform>()->ScreenRectOnScreen();
            EXPECT_FALSE(Overlap(r, top)) << b->gameObject().name << " at " << d.width;
            // The top banners' place is forbidden to every button, the large banner's only to
            // those outside the vehicle canvas.
            if (!underPanels(b)) {
                EXPECT_FALSE(Overlap(r, bottom)) << b->gameObject().name << " at " << d.width;
            }
        }
    }
}

// Collects depth first, an object before its children, and appends to out without clearing it.
// Inactive buttons are included, as nothing here looks at the active state.
void Buttons(const GameObject& object, std::vector<const Button*>& out) {
    if (const auto* b = object.GetComponent<Button>()) out.push_back(b);
    for (const GameObject* child : object.children()) Buttons(*child, out);
}

TEST_F(GameplaySceneLayout, PanelsCentreTheirButtonsAtEveryAspect) {
    LevelManager& level = *LevelManager::instance;
    ShowAll(*level.Canvas);
    const std::vector<const GameObject*> panels{level.PausePanel, level.LevelClearPanel,
                                                level.LevelFailPanel, level.rateUsPanel,
                                                level.tapToContinueNextLevel};
    // 4:3, 16:9 and 20:9, all at 160 dpi, so only the shape and size of the screen vary.
    for (const Vec2 size : {Vec2{1024, 768}, Vec2{1280, 720}, Vec2{2400, 1080}}) {
        Screen::Set(static_cast<int>(size.x), static_cast<int>(size.y), 160);
        for (const GameObject* panel : panels) {
            ASSERT_NE(panel, nullptr);
            std::vector<const Button*> buttons;
            Buttons(*panel, buttons);
            ASSERT_FALSE(buttons.empty()) << panel->name;
            // Starting values far outside any screen, so the first button replaces both.
            float x0 = 1e9f, x1 = -1e9f;
            for (const Button* b : buttons) {
                const ScreenRect r =
                    b->gameObject().GetComponent<RectTransform>()->ScreenRectOnScreen();
                x0 = std::min(x0, r.x);
                x1 = std::max(x1, r.x + r.width);
            }
            // The buttons are judged as a group: the midpoint between the leftmost and rightmost
            // edges must lie within 1% of the width from the centre. At 1280 wide that is 640 give
            // or take 12.8, so a row may hold buttons that are off centre themselves.
            EXPECT_NEAR((x0 + x1) * 0.5f, size.x * 0.5f, size.x * 0.01f)
                << panel->name << " at " << size.x << "x" << size.y;
        }
    }
}

// The screen rectangle (pixels from the bottom left) around the projected corners of a box.
ScreenRect Projected(const Camera& camera, const Transform& box, const BoxCollider& collider,
                     float width, float height) {
    // The field of view is vertical and in degrees; dividing by 360 instead of 180 halves it on
    // the way to radians. A value of 60 gives tan(30°), about 0.577.
    const float tanHalf = std::tan(camera.fieldOfView * 3.14159265f / 360.0f);
    const Quat toCamera = camera.transform().rotation().Inverse();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 half = collider.size * 0.5f;
        // The three low bits of corner choose the sign on each axis, so 0 to 7 visits every corner
        // once: 5 is binary 101 and gives +x, -y, +z. The transform's scale is not applied when
        // the corner is taken to world space.
        const Vec3 local =
            collider.center + Vec3{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                   corner & 4 ? half.z : -half.z};
        const Vec3 world = box.position() + box.rotation() * local;
        const Vec3 v = toCamera * (world - camera.transform().position());
        // Perspective division maps -1..1 to 0..width, so v.x = 0 lands in the middle. It holds
        // only for corners in front of the camera, where v.z is positive. The width cancels out of
        // the offset from the centre, so the car's pixel size follows the height, and narrow
        // screens such as 4:3 leave the least room beside it.
        const float sx = (v.x / (v.z * tanHalf * width / height) + 1) * 0.5f * width;
        const float sy = (v.y / (v.z * tanHalf) + 1) * 0.5f * height;
        x0 = std::min(x0, sx);
        x1 = std::max(x1, sx);
        y0 = std::min(y0, sy);
        y1 = std::max(y1, sy);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(GameplaySceneLayout, DrivingControlsSitAtTheLowerEdgesClearOfTheCarAndTheReadouts) {
    LevelManager& level = *LevelManager::instance;
    // Through the intro to the near chase view, the car standing at the start.
    for (int frame = 0; frame < 60 * 7; ++frame) engine().Frame();
    // If the intro had not finished, the camera would not yet be in its chase view and the car's
    // rectangle would mean nothing.
    ASSERT_TRUE(level.VehicleCanvas->activeInHierarchy());
    const GameObject& car = CarManager::instance->currentVehicleController->gameObject();
    const Camera& camera = *level.MainCameraComponent;
    ASSERT_TRUE(camera.isActiveAndEnabled());
    auto* touch = level.VehicleCanvas->GetComponent<TouchDriveControls>();
    const std::vector<const Button*> controls{touch->left, touch->right, touch->brake, touch->gas};
    // What the player reads while driving; the timer of timer mode and the air-time badge
    // as they show.
    level.TimerObj->SetActive(true);
    // At full scale the badge takes up all the room it can need while driving.
    level.AirTime->transform().SetLocalScale({1, 1, 1});
    const std::vector<const GameObject*> readouts{level.GameplayPanel->FindChild("Speedometer"),
                                                  level.GameplayPanel->FindChild("LevelLabel"),
                                                  level.TimerObj, level.AirTime};
    for (const GameObject* r : readouts) ASSERT_NE(r, nullptr);

    struct Device {
        int width, height;
        float dpi;
    };
    // 4:3 tablets to 20:9 phones, at low and high densities.
    for (const Device& d : {Device{1024, 768, 160}, Device{2048, 1536, 320}, Device{1280, 720, 160},
                            Device{1920, 1080, 160}, Device{2340, 1080, 440},
                            Device{2400, 1080, 400}, Device{1600, 720, 320}}) {
        Screen::Set(d.width, d.height, d.dpi);
        const auto w = static_cast<float>(d.width);
        const auto h = static_cast<float>(d.height);
        const float dp = d.dpi / 160;
        const std::string where = std::to_string(d.width) + "x" + std::to_string(d.height);
        // Worked out anew for each device, because the projection depends on the screen's size.
        // Car and camera stay put, as no frame runs inside this loop.
        const ScreenRect carRect =
            Projected(camera, car.transform(), *car.GetComponent<BoxCollider>(), w, h);
        // Keeps the overlap checks meaningful: a car shrunk to almost nothing would be easy to
        // stay clear of.
        ASSERT_GT(carRect.width, 0.1f * h) << where << ": the car is in view";
        auto rectOf = [](const GameObject& o) {
            return o.GetComponent<RectTransform>()->ScreenRectOnScreen();
        };
        // The other buttons of the driving view are controls too.
        for (GameObject* b : {level.GameplayPanel->FindChild("PauseButton"), level.ReviveButton}) {
            const ScreenRect r = rectOf(*b);
            // The shorter side, converted back from pixels, must be at least 48 units; at 440 dpi
            // the factor is 2.75, which makes that 132 pixels.
            EXPECT_GE(std::min(r.width, r.height) / dp, 48) << b->name << " at " << where;
        }
        for (const Button* b : controls) {
            const ScreenRect r = rectOf(b->gameObject());
            const std::string what = b->gameObject().name + " at " + where;
            EXPECT_GE(std::min(r.width, r.height) / dp, 48) << what;
            // The bottom edge may sit at most 6% of the height up, about 65 pixels on a
            // 1080-pixel-high screen.
            EXPECT_LE(r.y, 0.06f * h) << what << ": at the lower edge";
            EXPECT_FALSE(Overlap(r, carRect)) << what << " covers the car";
            for (const GameObject* readout : readouts)
                EXPECT_FALSE(Overlap(r, rectOf(*readout))) << what << " covers " << readout->name;
        }
        const ScreenRect left = rectOf(touch->left->gameObject());
        const ScreenRect right = rectOf(touch->right->gameObject());
        const ScreenRect brake = rectOf(touch->brake->gameObject());
        const ScreenRect gas = rectOf(touch->gas->gameObject());
        // Together these checks fix the order across the screen: left, right, car, brake, gas. The
        // outer two must also come within 3% of the width of their screen edge.
        EXPECT_LE(left.x, 0.03f * w) << where << ": steering at the left edge";
        EXPECT_LT(left.x + left.width, right.x) << where;
        EXPECT_LT(right.x + right.width, carRect.x) << where;
        EXPECT_GE(gas.x + gas.width, 0.97f * w) << where << ": pedals at the right edge";
        EXPECT_LT(brake.x + brake.width, gas.x) << where;
        EXPECT_GT(brake.x, carRect.x + carRect.width) << where;
        // The loop over the controls compared them with the car and the readouts; this covers the
        // remaining pair, readouts against the car.
        for (const GameObject* readout : readouts)
            EXPECT_FALSE(Overlap(rectOf(*readout), carRect))
                << readout->name << " at " << where << " covers the car";
    }
}

}  // namespace
}  // namespace sky
