#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class InputTest : public castra::test::TestWorld {};

TEST_F(InputTest, BackKeyIsOneFramePerPress) {
  // What a component reads in its Update, frame by frame.
  auto frames = [&](int n) {
    std::vector<bool> seen;
    for (int i = 0; i < n; ++i) {
      Step();
      seen.push_back(Input::GetBackKeyDown());
    }
    return seen;
  };
  EXPECT_EQ(frames(2), (std::vector<bool>{false, false}));
  Input::InjectBackKey();
  EXPECT_EQ(frames(3), (std::vector<bool>{true, false, false}));
  // Two presses before one frame: two key-down frames in a row, never one merged.
  Input::InjectBackKey();
  Input::InjectBackKey();
  EXPECT_EQ(frames(3), (std::vector<bool>{true, true, false}));
}

TEST_F(InputTest, TouchesTakeOnePhaseChangePerFrame) {
  Input::InjectTouchDown(0, {10, 10});
  Input::InjectTouchUp(0, {12, 10});
  Input::InjectTouchDown(1, {50, 50});  // waits behind finger 0's release
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown());
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{2, 0}));
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Input::InjectTouchMove(1, {60, 50});
  Input::InjectTouchMove(1, {70, 55});  // moves in one frame add up
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{20, 5}));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  // Moving or lifting a finger that is not down is ignored.
  Input::InjectTouchUp(7, {0, 0});
  Input::InjectTouchMove(8, {0, 0});
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(InputSystem::Of(world).pendingEvents(), 0);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

}  // namespace

namespace {

// A touch's time since the last frame: 0 in the frame it begins, then the frame's own
// real time, standing or moving.
TEST_F(InputTest, TouchesKnowTheTimeSinceTheLastFrame) {
  Input::InjectTouchDown(0, {10, 10});
  Step(0.1f);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
  Input::InjectTouchMove(0, {20, 10});
  Step(0.1f);
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.1f, 1e-5);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 10.0f);
  Step(0.1f);
  Step(0.1f);  // standing
  Input::InjectTouchMove(0, {25, 10});
  Step(0.25f);
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.25f, 1e-5);
}

}  // namespace
