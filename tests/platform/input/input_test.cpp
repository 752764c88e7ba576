// Touches by id: each with its own phases and deltas across frames, ends kept for one frame.
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky {
namespace {

class InputTest : public ::testing::Test {
  protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }

    // The input phase of one frame; returns the kinds and ids of what it applied.
    std::vector<std::string> Frame() {
        std::vector<std::string> out;
        for (const PointerEvent& e : Input::TakeFrameEvents()) {
            const char* kind = e.kind == PointerEvent::Kind::Down   ? "down"
                               : e.kind == PointerEvent::Kind::Move ? "move"
                               : e.kind == PointerEvent::Kind::Up   ? "up"
                                                                    : "cancel";
            out.push_back(std::string(kind) + " " + std::to_string(e.id));
        }
        return out;
    }
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (int i = 0; i < Input::touchCount(); ++i) ids.push_back(Input::GetTouch(i).fingerId);
        return ids;
    }
};

TEST_F(InputTest, TwoFingersKeepTheirOwnPhasesAndDeltas) {
    Input::TouchDown(1, {100, 100});
    Frame();
    Input::TouchDown(2, {900, 100});
    Input::TouchMove(1, {110, 100});
    Frame();
    ASSERT_EQ(Ids(), (std::vector<int>{1, 2})) << "oldest first";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{}));

    Input::TouchMove(2, {900, 150});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{0, 50}));

    // The first finger lifts: it is seen ended for one frame, then only the second is left.
    Input::TouchUp(1);
    Frame();
    ASSERT_EQ(Ids(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{110, 100})) << "an end keeps its last place";
    EXPECT_TRUE(Input::pointerHeld() == false) << "the first touch is the one that lifted";
    Frame();
    EXPECT_EQ(Ids(), (std::vector<int>{2}));
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(Input::mousePosition(), (Vec2{900, 150})) << "the pointer follows the first touch";
}

TEST_F(InputTest, EventsOfATouchThatIsNotDownAreDropped) {
    struct Case {
        const char* name;
        void (*send)();
    };
    const Case cases[] = {
        {"move",
         [] {
             Input::TouchMove(5, {1, 1});
         }},
        {"up", [] { Input::TouchUp(5); }},
        {"cancel", [] { Input::TouchCancel(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        EXPECT_TRUE(Frame().empty());
        EXPECT_EQ(Input::touchCount(), 0);
    }
    // The mouse (touch 0) moves without a button: the pointer position follows, no touch.
    Input::PointerMove({40, 60});
    EXPECT_EQ(Frame(), (std::vector<std::string>{"move 0"}));
    EXPECT_EQ(Input::mousePosition(), (Vec2{40, 60}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ACanceledTouchEndsAsCanceled) {
    Input::TouchDown(3, {10, 10});
    Input::TouchDown(4, {20, 20});
    Frame();
    Input::TouchCancel(3);
    Input::TouchUp(4);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"cancel 3", "up 4"}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenEnded) {
    Input::PointerDown({5, 5});
    Input::PointerUp();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"down 0", "up 0"}));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The same id down again after its end is a new touch.
    Input::PointerDown({7, 7});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{7, 7}));
}

}  // namespace
}  // namespace sky
