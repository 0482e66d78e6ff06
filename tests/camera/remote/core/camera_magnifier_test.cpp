/*
 * Checks the live view magnifier from the body's readings to the commands and drawings made from
 * them. Readings become a state that offers only the possible commands; points, pinches and drags
 * then turn into a target, a level or a new anchor. Positions are fractions of the frame from 0 to
 * 1 until they are scaled to the body's own area size. The last tests cover the navigator
 * thumbnail and a zoom that keeps its own scale and centre, apart from the body's levels.
 */
#include "camera/remote/core/camera_magnifier.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

TEST(CameraMagnifier, TextPrintsTheLevelAndTheList) {
  EXPECT_EQ(magnifierText({50, {10, 20, 50}, {}, {}, true}), "at 50, levels [10, 20, 50]");
  EXPECT_EQ(magnifierText({}), "at null, levels []");
  EXPECT_EQ(magnifierText({std::nullopt, {10}, {}, {}, false}), "at null, levels [10]");
}

// Changing the level needs a settable body; moving the area also needs the area size, without
// which a fraction cannot be turned into the body's units. The size is needed for reading too:
// (160, 360) in 640 x 480 becomes (0.25, 0.75), and with no size the position stays empty.
TEST(CameraMagnifier, StateNeedsALevelAndLevelsAndGivesOnlyTheCommandsTheBodyAllows) {
  int levelCalls = 0, positionCalls = 0;
  auto onLevel = [&](std::int64_t) { ++levelCalls; };
  auto onPosition = [&](NormalisedPoint) { ++positionCalls; };
  struct Case {
    const char* name;
    CameraMagnifierReadings readings;
    bool available;
    bool hasOnLevel;
    bool hasOnPosition;
    std::optional<NormalisedPoint> position;
  };
  const Case cases[] = {
      {"no level", {std::nullopt, {10, 50}, {{640, 480}}, {{320, 240}}, true}, false, false, false, {}},
      {"no levels", {10, {}, {{640, 480}}, {{320, 240}}, true}, false, false, false, {}},
      {"not settable",
       {10, {10, 50}, {{640, 480}}, {{160, 360}}, false},
       true,
       false,
       false,
       NormalisedPoint{0.25, 0.75}},
      {"settable, no area size", {10, {10, 50}, {}, {{160, 360}}, true}, true, true, false, {}},
      {"settable with area, no position", {10, {10, 50}, {{640, 480}}, {}, true}, true, true, true, {}},
      {"settable with area and position",
       {50, {10, 50}, {{640, 480}}, {{640, 0}}, true},
       true,
       true,
       true,
       NormalisedPoint{1.0, 0.0}},
  };
  for (const Case& c : cases) {
    const auto state = cameraMagnifierState(c.readings, onLevel, onPosition);
    ASSERT_EQ(state.has_value(), c.available) << c.name;
    // Past the assertion, an absent state was the expected outcome, so nothing is left to compare.
    if (!state) continue;
    EXPECT_EQ(state->level, *c.readings.level) << c.name;
    EXPECT_EQ(state->levels, c.readings.levels) << c.name;
    EXPECT_EQ(static_cast<bool>(state->onLevel), c.hasOnLevel) << c.name;
    EXPECT_EQ(static_cast<bool>(state->onPosition), c.hasOnPosition) << c.name;
    EXPECT_EQ(state->position, c.position) << c.name;
  }
}

TEST(CameraMagnifier, APointOfTheFrameBecomesTheBodysMagnifierCommand) {
  const struct {
    CameraMagnifierReadings readings;
    NormalisedPoint point;
    std::optional<MagnifierTarget> target;
  } cases[] = {
      {{50, {10, 50}, {{640, 480}}, {}, true}, {0.5, 0.25}, MagnifierTarget{50, 320, 120}},
      // Outside the frame: clamped to its right edge and top row.
      {{50, {10, 50}, {{640, 480}}, {}, true}, {1.2, -0.1}, MagnifierTarget{50, 640, 0}},
      {{50, {10, 50}, {{640, 480}}, {}, true}, {-3, 7}, MagnifierTarget{50, 0, 480}},
      {{50, {10, 50}, {{641, 481}}, {}, true}, {0.5, 0.5}, MagnifierTarget{50, 321, 241}},  // rounded
      // No level reported: the last offered one.
      {{std::nullopt, {10, 20, 50}, {{640, 480}}, {}, true}, {0.5, 0.5}, MagnifierTarget{50, 320, 240}},
      {{std::nullopt, {}, {{640, 480}}, {}, true}, {0.5, 0.5}, std::nullopt},
      {{50, {10, 50}, {}, {}, true}, {0.5, 0.5}, std::nullopt},  // no area size
  };
  for (const auto& c : cases) EXPECT_EQ(magnifierTarget(c.readings, c.point), c.target) << c.point.x;
}

// Both thresholds are exclusive: 1.25 and 0.8 do nothing, 1.26 and 0.79 step. At either end of the
// list a further pinch gives std::nullopt instead of wrapping round.
TEST(CameraMagnifier, APinchStepsOnceAGestureBeyondItsThresholds) {
  CameraMagnifierState state;
  state.level = 10;
  state.levels = {10, 50, 100};
  const struct {
    std::int64_t level;
    double scale;
    std::optional<std::int64_t> next;
  } cases[] = {
      {10, 1.25, std::nullopt},
      {10, 1.26, 50},
      {50, 1.3, 100},
      {100, 2.0, std::nullopt},
      {50, 0.8, std::nullopt},
      {50, 0.79, 10},
      {10, 0.5, std::nullopt},
      {30, 1.5, 50},
      {30, 0.5, 10},  // a level the body does not list goes to its neighbour
  };
  for (const auto& c : cases) {
    // A fresh stepper for each row, because one that has already stepped stays silent until its
    // gesture ends.
    MagnifierPinchStepper stepper;
    state.level = c.level;
    EXPECT_EQ(stepper.step(state, c.scale, false), c.next) << c.level << " x" << c.scale;
  }

  // Two fingers that keep spreading, then one left: one step, then none until the end re-arms.
  MagnifierPinchStepper stepper;
  // The stepper only returns the new level and leaves the state alone, so the level stays 10 here
  // and the re-armed pinch gives 50 again rather than 100.
  state.level = 10;
  EXPECT_EQ(stepper.step(state, 1.4, false), 50);
  EXPECT_EQ(stepper.step(state, 3.0, false), std::nullopt);
  EXPECT_EQ(stepper.step(state, 0.5, false), std::nullopt);
  EXPECT_EQ(stepper.step(state, 1.0, true), std::nullopt);
  EXPECT_EQ(stepper.step(state, 1.4, false), 50);
}

// The anchor moves against the finger by the drag's share of the layer times 10 / level. At level
// 20, 100 of 1000 is 0.1, times 0.5 is 0.05, so 0.5 becomes 0.45. A layer without width or height
// gives no anchor, since that share would divide by zero.
TEST(CameraMagnifier, ADragMovesTheMagnifiedAreaOnlyAboveLevelTen) {
  const NormalisedPoint middle{0.5, 0.5};
  // At level 20 a drag across the whole layer moves half the area.
  const struct {
    NormalisedPoint anchor;
    double dx, dy, width, height;
    std::int64_t level;
    std::optional<NormalisedPoint> to;
  } cases[] = {
      {middle, 100, 0, 1000, 500, 10, std::nullopt},
      {middle, 100, 0, 1000, 500, 11, NormalisedPoint{0.5 - 0.1 * 10 / 11.0, 0.5}},
      {middle, 100, 50, 1000, 500, 20, NormalisedPoint{0.45, 0.45}},
      {middle, -100, -50, 1000, 500, 20, NormalisedPoint{0.55, 0.55}},
      {{0.02, 0.98}, 100, -100, 1000, 500, 20, NormalisedPoint{0.0, 1.0}},  // clamped low and high
      {{0.98, 0.02}, -100, 100, 1000, 500, 20, NormalisedPoint{1.0, 0.0}},
      {middle, 100, 0, 0, 500, 20, std::nullopt},
      {middle, 100, 0, 1000, 0, 20, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto to = draggedMagnifierAnchor(c.anchor, c.dx, c.dy, c.width, c.height, c.level);
    ASSERT_EQ(to.has_value(), c.to.has_value()) << c.level;
    if (!to) continue;
    EXPECT_NEAR(to->x, c.to->x, 1e-12);
    EXPECT_NEAR(to->y, c.to->y, 1e-12);
  }
}

// The fraction is 10 / level, held at 1.0 for level 10 and below, which also covers level 0. The
// aspect ratio has two fallbacks: 1.5 with no size at all, 1.0 when the height is 0.
TEST(CameraMagnifier, VisibleFractionAndAspectRatio) {
  EXPECT_EQ(magnifierVisibleFraction(10), 1.0);
  EXPECT_EQ(magnifierVisibleFraction(0), 1.0);
  EXPECT_NEAR(magnifierVisibleFraction(11), 10.0 / 11, 1e-12);
  EXPECT_NEAR(magnifierVisibleFraction(100), 0.1, 1e-12);

  EXPECT_EQ(liveViewAspectRatio(std::nullopt), 1.5);
  EXPECT_EQ(liveViewAspectRatio(std::array<int, 2>{100, 0}), 1.0);
  EXPECT_NEAR(liveViewAspectRatio(std::array<int, 2>{1024, 680}), 1024.0 / 680, 1e-12);
}

// The thumbnail is 96 wide and its height follows the aspect, 96 / 1.5 = 64. At fraction 0.1 the
// region is 9.6 x 6.4, and centred it starts at (96 - 9.6) / 2 = 43.2. At 0.05 it would be 4.8 x
// 3.2, so both sides are raised to 6 and the start is worked out from the enlarged size, (96 - 6)
// / 2 = 45. Close to the full frame, at 0.99, nothing is shown.
TEST(CameraMagnifier, NavigatorThumbnailAndRegion) {
  const struct {
    double aspect, fraction;
    std::optional<NormalisedPoint> centre;
    bool shown;
    NavigatorGeometry box;
  } cases[] = {
      {1.5, 1.0, {}, false, {}},
      {1.5, 0.99, {}, false, {}},
      {1.5, 0.1, {}, true, {96, 64, 43.2, 28.8, 9.6, 6.4}},                     // level 100, centred
      {1.5, 0.05, {}, true, {96, 64, 45, 29, 6, 6}},                            // level 200: at least 6 x 6
      {1.5, 0.1, NormalisedPoint{0, 0}, true, {96, 64, 0, 0, 9.6, 6.4}},        // clamped to the top left
      {1.5, 0.1, NormalisedPoint{1, 1}, true, {96, 64, 86.4, 57.6, 9.6, 6.4}},  // and the bottom right
      {0.0, 0.5, {}, true, {96, 96, 24, 24, 48, 48}},                           // no aspect: square
  };
  for (const auto& c : cases) {
    const auto box = navigatorGeometry(c.aspect, c.fraction, c.centre);
    ASSERT_EQ(box.has_value(), c.shown) << c.fraction;
    if (!box) continue;
    EXPECT_NEAR(box->width, c.box.width, 1e-9);
    EXPECT_NEAR(box->height, c.box.height, 1e-9);
    EXPECT_NEAR(box->regionX, c.box.regionX, 1e-9) << c.fraction;
    EXPECT_NEAR(box->regionY, c.box.regionY, 1e-9) << c.fraction;
    EXPECT_NEAR(box->regionWidth, c.box.regionWidth, 1e-9);
    EXPECT_NEAR(box->regionHeight, c.box.regionHeight, 1e-9);
  }
}

// beginPinch() stores the scale that later pinch() factors multiply, so factors within one gesture
// do not build up: 0.5 is held at 1, and 4 then gives 4, not 2. The next gesture starts from 4,
// where a factor of 5 would make 20 and is held at kMaxScale.
TEST(CameraMagnifier, InAppZoomStaysBetweenOneAndTwelveAndInsideTheFrame) {
  InAppZoom zoom;
  zoom.beginPinch();
  zoom.pinch(0.5);
  EXPECT_EQ(zoom.scale(), 1.0);
  zoom.pinch(4);
  EXPECT_EQ(zoom.scale(), 4.0);
  EXPECT_EQ(zoom.visibleFraction(), 0.25);
  zoom.beginPinch();
  zoom.pinch(5);  // relative to the pinch's start
  EXPECT_EQ(zoom.scale(), InAppZoom::kMaxScale);

  zoom.beginPinch();
  zoom.pinch(0.25);  // to ×3
  // A drag to the right shows more of the left; the view stays inside the frame.
  zoom.pan(300, 0, 300, 200);
  // Dragging one full width at ×3 moves the centre by 1/3, from 0.5 to 1/6. That is also the
  // limit: half the visible third must fit beside the centre, so it stays within 0.5/3 and 1 -
  // 0.5/3.
  EXPECT_NEAR(zoom.centre().x, 0.5 / 3, 1e-12);
  zoom.pan(-3000, -3000, 300, 200);
  EXPECT_NEAR(zoom.centre().x, 1 - 0.5 / 3, 1e-12);
  EXPECT_NEAR(zoom.centre().y, 1 - 0.5 / 3, 1e-12);
  zoom.moveTo({0, 0.5});
  // moveTo() obeys the same limits, so x = 0 ends at 1/6 while y = 0.5 is already inside and is
  // kept exactly.
  EXPECT_NEAR(zoom.centre().x, 0.5 / 3, 1e-12);
  EXPECT_EQ(zoom.centre().y, 0.5);

  zoom.reset();
  EXPECT_EQ(zoom.scale(), 1.0);
  EXPECT_EQ(zoom.centre(), (NormalisedPoint{0.5, 0.5}));
}

}  // namespace
}  // namespace orvane::camera
