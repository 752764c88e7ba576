// A small tween scene for tests: an engine at 60 frames a second, a manager, and a target object.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sky::testing {

class TweenFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    // Frames that cover the given seconds at 60 a second.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    Vec3 pos() const { return target.transform().localPosition(); }

    Engine engine;
    TweenManager tweens;
    GameObject& target = GameObject::Create("Target");
};

}  // namespace sky::testing
