// The pointer ray cast and presses: topmost first, covers, interactable, click on release.
#include <functional>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace sky::testing {
namespace {

// What a bound button runs: records the operations it receives.
class PickTarget : public Component {
    SKY_COMPONENT(PickTarget)
  public:
    // Kept in the order the calls came, so tests can compare the whole list.
    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void Pick(int level) { calls.push_back("Pick " + std::to_string(level)); }
};

// The names given here are the ones AddListener looks up on a target, and with the class name in
// front, as in "PickTarget.Pick", the ones that Binds compares. The description is built once, on
// the first call.
const ClassInfo& PickTarget::StaticInfo() {
    static const ClassInfo info = Describe<PickTarget>("PickTarget")
                                      .Op("Open", &PickTarget::Open)
                                      .Op("Pick", &PickTarget::Pick);
    return info;
}

// Notes, in each physics step, which of the buttons are held.
class HeldProbe : public Component {
    SKY_COMPONENT(HeldProbe)
  public:
    // The order here is the order of the names in a step's entry.
    std::vector<std::pair<std::string, Button*>> buttons;
    std::vector<std::string> steps;
    // Adds one entry for each physics step: the held names joined by spaces, such as "gas left",
    // or an empty string when none is held. An idle step thus still leaves a trace.
    void FixedUpdate() override {
        std::string held;
        for (const auto& [name, button] : buttons)
            if (button->held()) held += (held.empty() ? "" : " ") + name;
        steps.push_back(held);
    }
};

const ClassInfo& HeldProbe::StaticInfo() {
    static const ClassInfo info = Describe<HeldProbe>("HeldProbe");
    return info;
}

// The middle of the screen, where the fixture's button lies.
constexpr Vec2 kCentre{960, 540};
constexpr Vec2 kAway{100, 100};

// One canvas with one button, wired to the "Open" operation of a target that records its calls.
// Clicks are then counted by what arrived at the target, which tests the whole way from input to
// operation.
class EventSystemTest : public UiTest {
  protected:
    EventSystemTest()
        : canvas(MakeCanvas("Canvas")),
          target(GameObject::Create("Target").AddComponent<PickTarget>()),
          button(MakeButton("Button", canvas)) {
        button.onClick.AddListener(target, "Open");
    }

    // Down and up reach the engine in the same frame, so the event system must not lose a press
    // that is already over when it looks.
    void Tap(Vec2 at) {
        Input::PointerDown(at);
        Input::PointerUp();
        engine.Frame();
    }
    // Counts each recorded operation, including those of other buttons bound to the same target.
    int Clicks() const { return static_cast<int>(target.calls.size()); }

    // Must stay declared before the button: members are built in this order and MakeButton needs
    // the canvas.
    GameObject& canvas;
    PickTarget& target;
    Button& button;
};

TEST_F(EventSystemTest, RaycastListsTargetsTopmostFirst) {
    MakeImage("Above", canvas, {20, 0});
    GameObject& over = MakeCanvas("Overlay", 3);
    MakeImage("OnOverlay", over, {-20, 0});
    // An earlier canvas with a lower sorting order lies underneath.
    GameObject& under = MakeCanvas("Under", -2);
    MakeImage("OnUnder", under);

    // The sorting order decides between canvases, so "Under" ends up last although it was made
    // last. Within one canvas the later sibling is on top, which puts "Above" before "Button".
    std::vector<std::string> names;
    for (GameObject* o : EventSystem::RaycastAll(kCentre)) names.push_back(o->name);
    EXPECT_EQ(names, (std::vector<std::string>{"OnOverlay", "Above", "Button", "OnUnder"}));
    EXPECT_TRUE(EventSystem::RaycastAll(kAway).empty());
    EXPECT_FALSE(EventSystem::IsPointerOverUI(kAway));
    EXPECT_TRUE(EventSystem::IsPointerOverUI(kCentre));
}

TEST_F(EventSystemTest, WhatTheRaycastIgnores) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since none of the cases captures anything.
        void (*hide)(Image& cover);
    };
    const Case cases[] = {
        {"not a ray-cast target", [](Image& i) { i.raycastTarget = false; }},
        {"inactive object", [](Image& i) { i.gameObject().SetActive(false); }},
        {"disabled image", [](Image& i) { i.SetEnabled(false); }},
        {"inactive parent", [](Image& i) { i.gameObject().parent()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A holder for each case, so that the parent can be switched off without hiding the button
        // as well.
        RectTransform& holder = Rect(std::string("Holder ") + c.name, canvas);
        Image& cover = MakeImage("Cover", holder.gameObject());
        c.hide(cover);
        EXPECT_EQ(EventSystem::ButtonAt(kCentre), &button);
        // The frame after the destroy clears this cover away before the next case adds its own.
        GameObject::Destroy(&holder.gameObject());
        engine.Frame();
    }
    // Labels are not targets unless told.
    GameObject& label = Rect("Label", canvas).gameObject();
    label.AddComponent<Text>().text = "PLAY";
    EXPECT_EQ(EventSystem::ButtonAt(kCentre), &button);
}

TEST_F(EventSystemTest, PressAndReleaseOnTheSameButtonClicksOnce) {
    Tap(kCentre);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Open"}));
    // Further frames without input must not repeat the click.
    engine.RunFrames(3);
    EXPECT_EQ(Clicks(), 1) << "one press, one click";
}

TEST_F(EventSystemTest, PressHeldAcrossFramesClicksOnRelease) {
    Input::PointerDown(kCentre);
    engine.Frame();
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(Clicks(), 0);
    // The pointer may wander during a press. What counts is that it is over the same button at the
    // release.
    Input::PointerMove(kCentre + Vec2{30, 0});  // still on the button
    engine.Frame();
    Input::PointerUp();
    engine.Frame();
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(EventSystemTest, NoClickUnlessPressAndReleaseMeetOnTheButton) {
    struct Case {
        const char* name;
        Vec2 down, up;
    };
    const Case cases[] = {
        {"released elsewhere", kCentre, kAway},
        {"pressed elsewhere, released on it", kAway, kCentre},
        {"neither on it", kAway, kAway + Vec2{5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::PointerDown(c.down);
        engine.Frame();
        Input::PointerMove(c.up);
        // PointerUp takes no place of its own, so the move before it decides where the release
        // happens.
        Input::PointerUp();
        engine.Frame();
        EXPECT_EQ(Clicks(), 0);
        EXPECT_FALSE(button.pressed());
    }
}

TEST_F(EventSystemTest, ACoveringLockTakesThePress) {
    // The lock is 40 wide and reaches 20 to each side, so the second tap, 40 to the right, lands
    // on the open part of the button.
    MakeImage("Lock", canvas, {0, 0}, {40, 40});
    EXPECT_EQ(EventSystem::ButtonAt(kCentre), nullptr);
    Tap(kCentre);
    EXPECT_EQ(Clicks(), 0);
    // Beside the lock the button is still uncovered.
    EXPECT_EQ(EventSystem::ButtonAt(kCentre + Vec2{40, 0}), &button);
    Tap(kCentre + Vec2{40, 0});
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(EventSystemTest, AChildOfTheButtonPassesThePressToIt) {
    // The same size and place as the lock in the test above. Only the parent differs: a hit on a
    // child counts for the button it belongs to.
    MakeImage("Icon", button.gameObject(), {0, 0}, {40, 40});
    EXPECT_EQ(EventSystem::ButtonAt(kCentre), &button);
    Tap(kCentre);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(EventSystemTest, ANonInteractableButtonSwallowsThePress) {
    Button& above = MakeButton("Above", canvas);
    PickTarget& aboveTarget = GameObject::Create("AboveTarget").AddComponent<PickTarget>();
    above.onClick.AddListener(aboveTarget, "Open");
    // The button can no longer be clicked but still takes part in the ray cast, so it goes on
    // hiding the one below it.
    above.interactable = false;
    EXPECT_EQ(EventSystem::ButtonAt(kCentre), nullptr);
    Tap(kCentre);
    EXPECT_EQ(Clicks(), 0) << "the button underneath gets nothing";
    EXPECT_TRUE(aboveTarget.calls.empty());

    above.interactable = true;
    Tap(kCentre);
    EXPECT_EQ(aboveTarget.calls.size(), 1u);
}

TEST_F(EventSystemTest, ButtonMadeNonInteractableWhileHeldDoesNotClick) {
    Input::PointerDown(kCentre);
    engine.Frame();
    // The press began while the button could be clicked, so the flag has to be looked at again on
    // release.
    button.interactable = false;
    Input::PointerUp();
    engine.Frame();
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(EventSystemTest, ButtonDestroyedWhileHeldIsForgotten) {
    Input::PointerDown(kCentre);
    engine.Frame();
    // The button goes with its canvas while the pointer is still down. The target lives outside
    // the canvas, so its calls can still be read afterwards.
    GameObject::Destroy(&canvas);
    engine.Frame();
    Input::PointerUp();
    EXPECT_NO_FATAL_FAILURE(engine.Frame());
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(EventSystemTest, ButtonsBoundByOperationNameWithAnArgument) {
    Button& level = MakeButton("Level3", canvas, {300, 0});
    level.onClick.AddListener(target, "Pick", 3);
    EXPECT_TRUE(level.Binds("PickTarget.Pick", 3));
    // Empty braces ask for the operation with whatever argument it was bound to. A given argument
    // has to match, as the 4 below shows.
    EXPECT_TRUE(level.Binds("PickTarget.Pick", {}));
    EXPECT_FALSE(level.Binds("PickTarget.Pick", 4));
    EXPECT_FALSE(level.Binds("PickTarget.Open", {}));
    EXPECT_TRUE(button.Binds("PickTarget.Open", {}));

    Tap(kCentre + Vec2{300, 0});
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Pick 3"}));
}

TEST_F(EventSystemTest, RunTimeListenersAreRegisteredByName) {
    int runs = 0;
    // The described class has no such operation: here the name is only a label that Binds can
    // find, and the closure does the work.
    button.onClick.AddListener("PickTarget.Close", [&] { ++runs; });
    EXPECT_TRUE(button.Binds("PickTarget.Close", {}));
    Tap(kCentre);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Clicks(), 1) << "listeners run in the order they were added";

    // A listener that rebinds its own button does not disturb the click in progress.
    button.onClick.AddListener("Rebind", [&] {
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener(target, "Pick", 9);
    });
    // This click runs the listeners as they stood when it began. "Open" is recorded a second time,
    // and "Pick 9", added midway, has to wait for the next tap.
    Tap(kCentre);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Open", "Open"}));
    Tap(kCentre);
    EXPECT_EQ(target.calls.back(), "Pick 9");
}

TEST_F(EventSystemTest, EachTouchPressesItsOwnButton) {
    Button& gas = MakeButton("Gas", canvas, {600, 0});
    Button& steer = MakeButton("Steer", canvas, {-600, 0});
    const Vec2 gasAt = kCentre + Vec2{600, 0};
    const Vec2 steerAt = kCentre + Vec2{-600, 0};
    std::vector<std::string> clicks;
    gas.onClick.AddListener("Gas", [&] { clicks.push_back("gas"); });
    steer.onClick.AddListener("Steer", [&] { clicks.push_back("steer"); });

    // The first argument tells the fingers apart, and the event system keeps a press for each of
    // them.
    Input::TouchDown(1, gasAt);
    engine.Frame();
    Input::TouchDown(2, steerAt);
    engine.Frame();
    EXPECT_TRUE(gas.pressed());
    EXPECT_TRUE(steer.pressed()) << "a second finger does not take the first one's press";

    // The second finger lifts on its own button and clicks it, while the first one's press goes
    // on.
    Input::TouchUp(2);
    engine.Frame();
    EXPECT_TRUE(gas.pressed());
    EXPECT_FALSE(steer.pressed());
    EXPECT_EQ(clicks, (std::vector<std::string>{"steer"}));

    // A finger sliding off keeps its press where it began, as one pointer does.
    Input::TouchMove(1, steerAt);
    engine.Frame();
    EXPECT_TRUE(gas.pressed());
    EXPECT_FALSE(steer.pressed());
    // The finger lifts over the steering button, but its press began on the gas. Neither button
    // gets a click.
    Input::TouchUp(1);
    engine.Frame();
    EXPECT_FALSE(gas.pressed());
    EXPECT_EQ(clicks, (std::vector<std::string>{"steer"})) << "released away from the gas";
}

TEST_F(EventSystemTest, AButtonHeldByTwoFingersStaysPressedUntilBothLift) {
    Input::TouchDown(1, kCentre);
    // 20 to the right is still on the same button.
    Input::TouchDown(2, kCentre + Vec2{20, 0});
    engine.Frame();
    // Each finger makes a click of its own. The first lift already clicks, while the second finger
    // keeps the button pressed.
    Input::TouchUp(1);
    engine.Frame();
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(Clicks(), 1);
    Input::TouchUp(2);
    engine.Frame();
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(EventSystemTest, ACanceledTouchReleasesWithoutAClick) {
    Input::TouchDown(7, kCentre);
    engine.Frame();
    // The finger is still over the button, where an ordinary lift would have clicked.
    Input::TouchCancel(7);
    engine.Frame();
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(EventSystemTest, AButtonDestroyedUnderOneOfTwoFingersIsForgotten) {
    Button& other = MakeButton("Other", canvas, {600, 0});
    Input::TouchDown(1, kCentre);
    Input::TouchDown(2, kCentre + Vec2{600, 0});
    engine.Frame();
    // Only the press of the second finger is dropped with its button. The first finger's press
    // must survive and still click.
    GameObject::Destroy(&other.gameObject());
    engine.Frame();
    Input::TouchUp(2);
    Input::TouchUp(1);
    EXPECT_NO_FATAL_FAILURE(engine.Frame());
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(EventSystemTest, HeldFollowsTheFingersThatAreDownInTheSameFramesPhysics) {
    Button& gas = MakeButton("Gas", canvas, {600, 0});
    Button& left = MakeButton("Left", canvas, {-600, 0});
    const Vec2 gasAt = kCentre + Vec2{600, 0};
    const Vec2 leftAt = kCentre + Vec2{-600, 0};
    auto& probe = GameObject::Create("Probe").AddComponent<HeldProbe>();
    // The gas comes first, so both together read "gas left" whichever finger went down first.
    probe.buttons = {{"gas", &gas}, {"left", &left}};
    Time::SetTargetFrameRate(50);  // one physics step a frame
    engine.Frame();

    struct Case {
        const char* what;
        // A std::function, because these actions capture the buttons by reference.
        std::function<void()> act;
        const char* held;  // what the physics step of the same frame sees
    };
    // The steps build on one another: each begins with the fingers and flags the one before it
    // left behind, so their order matters. Unlike a press, being held follows the finger: sliding
    // off ends it and sliding back restores it without a new touch.
    const Case cases[] = {
        {"a finger goes down on the gas", [&] { Input::TouchDown(1, gasAt); }, "gas"},
        {"a second finger steers", [&] { Input::TouchDown(2, leftAt); }, "gas left"},
        {"the first slides off the gas", [&] { Input::TouchMove(1, kAway); }, "left"},
        {"and back onto it", [&] { Input::TouchMove(1, gasAt); }, "gas left"},
        {"the steering finger lifts", [&] { Input::TouchUp(2); }, "gas"},
        {"the gas made non-interactable", [&] { gas.interactable = false; }, ""},
        {"and interactable again", [&] { gas.interactable = true; }, "gas"},
        {"the system takes the touch", [&] { Input::TouchCancel(1); }, ""},
        {"a tap within one frame",
         [&] {
             // Down and up both arrive before the physics step, so that step finds no finger on
             // the button.
             Input::TouchDown(3, gasAt);
             Input::TouchUp(3);
         },
         ""},
        {"the mouse held on the gas", [&] { Input::PointerDown(gasAt); }, "gas"},
        {"and lifted", [&] { Input::PointerUp(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        engine.Frame();
        // Reading the last entry of an empty list would be undefined, so a frame without a physics
        // step stops the test here.
        ASSERT_FALSE(probe.steps.empty());
        EXPECT_EQ(probe.steps.back(), c.held);
        // Emptied so that the next case cannot pass on an entry from this one.
        probe.steps.clear();
    }
    // The recording target is bound to the button in the middle, which no finger touched.
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(EventSystemTest, AButtonCoveredOrDestroyedUnderAFingerIsNotHeld) {
    Input::TouchDown(1, kCentre);
    engine.Frame();
    EXPECT_TRUE(button.held());
    // Large enough to hide the button under the resting finger. The finger does not move, so what
    // is held has to be worked out again from what is on top now.
    GameObject& cover = MakeImage("Cover", canvas, {}, {300, 300}).gameObject();
    engine.Frame();
    EXPECT_FALSE(button.held()) << "the cover is topmost under the finger";
    GameObject::Destroy(&cover);
    // With the cover gone the button is held again by the same touch.
    engine.Frame();
    EXPECT_TRUE(button.held());
    GameObject::Destroy(&button.gameObject());
    // The finger is still down on the destroyed button. One frame carries out the destruction and
    // a second one runs after it, and neither may reach for the button.
    EXPECT_NO_FATAL_FAILURE(engine.Frame());
    EXPECT_NO_FATAL_FAILURE(engine.Frame());
}

}  // namespace
}  // namespace sky::testing
