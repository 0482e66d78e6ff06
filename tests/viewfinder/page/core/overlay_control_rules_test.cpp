/*
 * Pins down the arithmetic behind the controls drawn over the viewfinder: the scene height label
 * and its drag handle, the focus chip and mark, and the focus distances. The functions are called
 * with plain values and keep nothing between calls here, so the tests don't depend on their order.
 * Pixel positions go in and positions, alignments or metres come out, with most rows placed at a
 * limit or at an input that has no answer.
 */
#include "viewfinder/page/core/overlay_control_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace orvane::viewfinder {
namespace {

// One decimal is shown below 100 and none from there on, with a trailing .0 dropped. Rounding
// comes before that choice, so 99.96 reads "100 m" and not "100.0 m". The tie -3.25 goes away from
// zero to -3.3. Feet follow the same rule after conversion: 10 m is 32.81 ft, shown as 32.8.
TEST(OverlayControlRules, SceneHeightTexts) {
  const struct {
    std::optional<double> metres;
    bool us;
    const char* text;
  } cases[] = {
      {std::nullopt, false, "0 m"}, {12.0, false, "12 m"},   {12.5, false, "12.5 m"}, {150.4, false, "150 m"},
      {99.94, false, "99.9 m"},     {99.96, false, "100 m"}, {100, false, "100 m"},   {150, false, "150 m"},
      {-3.25, false, "-3.3 m"},     {10, true, "32.8 ft"},   {30.48, true, "100 ft"}, {100, true, "328 ft"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sceneHeightText(c.metres, c.us), c.text) << c.metres.value_or(-1) << (c.us ? " ft" : " m");
  }
}

TEST(OverlayControlRules, SceneHandleStandsBesideTheAnchorInTheTurnedDirectionWithinTheMargins) {
  const ViewportSize viewport{400, 400};
  // The handle sits 46 px from the anchor, and its centre is then held to x 30..370 and y 64..370
  // in this 400 x 400 viewport. From {380, 10} the unbounded centre {426, 10} becomes {370, 64};
  // the top margin is the larger one.
  const struct {
    const char* name;
    common::PlanePoint anchor;
    int quarterTurns;
    common::PlanePoint centre;
  } cases[] = {
      {"right", {200, 200}, 0, {246, 200}},
      {"down", {200, 200}, 1, {200, 246}},
      {"left", {200, 200}, 2, {154, 200}},
      {"up", {200, 200}, 3, {200, 154}},
      {"five quarter turns as one", {200, 200}, 5, {200, 246}},
      {"kept off the right and top edges", {380, 10}, 0, {370, 64}},
      {"kept off the left edge", {10, 200}, 2, {30, 200}},
      {"kept off the bottom edge", {100, 395}, 1, {100, 370}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sceneHandleCentre(c.anchor, viewport, c.quarterTurns), c.centre) << c.name;
  }
}

TEST(OverlayControlRules, DraggingTheHandleRaisesThePinByTheGroundTheDragCovers) {
  // 50 px of a 500 px tall view of 1 rad at 100 m cover 10 m.
  const struct {
    const char* name;
    double start;
    double distance;
    double viewportHeight;
    int quarterTurns;
    double dx;
    double dy;
    std::optional<double> height;
  } cases[] = {
      {"up, upright", 20, 100, 500, 0, 0, -50, 30},
      {"down, upright", 20, 100, 500, 0, 0, 50, 10},
      {"sideways, upright", 20, 100, 500, 0, 80, 0, 20},
      {"one quarter turn", 20, 100, 500, 1, 50, 0, 30},
      {"two quarter turns", 20, 100, 500, 2, 0, 50, 30},
      {"three quarter turns", 20, 100, 500, 3, -50, 0, 30},
      {"kept at 10000 m", 9995, 100, 500, 0, 0, -50, 10000},
      {"kept at -10000 m", -9995, 100, 500, 0, 0, 50, -10000},
      {"pin 1 m away", 20, 1, 500, 0, 0, -50, 20.1},
      {"pin 0.99 m away", 20, 0.99, 500, 0, 0, -50, std::nullopt},
      {"pin 0.5 m away", 20, 0.5, 500, 0, 0, -50, std::nullopt},
      {"distance unknown", 20, std::numeric_limits<double>::quiet_NaN(), 500, 0, 0, -50, std::nullopt},
      {"no viewport height", 20, 100, 0, 0, 0, -50, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> height = draggedSceneHeight({.startHeightM = c.start,
                                                             .horizontalDistanceM = c.distance,
                                                             .fieldOfView = 1,
                                                             .viewportHeight = c.viewportHeight,
                                                             .quarterTurns = c.quarterTurns,
                                                             .dx = c.dx,
                                                             .dy = c.dy});
    ASSERT_EQ(height.has_value(), c.height.has_value()) << c.name;
    if (height) EXPECT_NEAR(*height, *c.height, 1e-9) << c.name;
  }
}

TEST(OverlayControlRules, FocusChipPlacementInsideItsBounds) {
  // Alignments run from -1 to 1 across the bounds, 0 being the middle. In the second row x is (104
  // - 200) / 192 = -0.5 and y is (366 + 68 - 292) / 284 = 0.5. Bounds without size give 0 instead
  // of a division by zero, and the width doesn't go below 80 even where the bounds are just 40
  // wide.
  const struct {
    const char* name;
    common::PlanePoint anchor;
    common::PlaneRect bounds;
    FocusChipPlacement placement;
  } cases[] = {
      // 68 px below the anchor is the bounds' middle.
      {"centred", {200, 224}, {8, 8, 384, 568}, {0, 0, 384}},
      {"left quarter, low", {104, 366}, {8, 8, 384, 568}, {-0.5, 0.5, 384}},
      {"beyond the corners", {-50, 900}, {8, 8, 384, 568}, {-1, 1, 384}},
      {"above the top", {400, -200}, {8, 8, 384, 568}, {1, -1, 384}},
      {"bounds without size", {100, 100}, {8, 8, 0, 0}, {0, 0, 80}},
      {"narrow bounds", {30, 100}, {10, 0, 40, 400}, {0, -0.16, 80}},
  };
  for (const auto& c : cases) {
    const FocusChipPlacement p = focusChipPlacement(c.anchor, c.bounds);
    EXPECT_NEAR(p.alignX, c.placement.alignX, 1e-12) << c.name;
    EXPECT_NEAR(p.alignY, c.placement.alignY, 1e-12) << c.name;
    EXPECT_EQ(p.maxWidth, c.placement.maxWidth) << c.name;
  }
}

TEST(OverlayControlRules, FocusMarkShrinksAndFadesInWithItsArrival) {
  // The size is 40 - 12 x value and the opacity 1.5 x value, full from 2/3 on. A value past 1
  // still shrinks the mark, 1.1 giving 26.8, while the opacity stays at 1.
  const struct {
    double value;
    FocusMarkLook look;
  } looks[] = {{0, {40, 0}}, {0.5, {34, 0.75}}, {2.0 / 3, {32, 1}}, {1, {28, 1}}, {1.1, {26.8, 1}}};
  for (const auto& c : looks) {
    const FocusMarkLook look = focusMarkLook(c.value);
    EXPECT_NEAR(look.size, c.look.size, 1e-9) << c.value;
    EXPECT_NEAR(look.opacity, c.look.opacity, 1e-9) << c.value;
  }
}

TEST(OverlayControlRules, HyperfocalDistanceWithinItsRange) {
  // 50 mm at f/8 with 0.03 mm: (2500 / 0.24 + 50) / 1000.
  EXPECT_NEAR(clampedHyperfocalDistance(50, 8, 0.03), 10.466667, 1e-6);
  // Unbounded this would be about 0.001 m, so the near end of 0.05 m answers; the next line would
  // be about 9,000,000 m and gets the far end.
  EXPECT_EQ(clampedHyperfocalDistance(1, 32, 1), 0.05);
  EXPECT_EQ(clampedHyperfocalDistance(3000, 1, 0.001), 1000000);
  // A circle of confusion of zero has no finite hyperfocal distance, so the far end stands in for
  // it.
  EXPECT_EQ(clampedHyperfocalDistance(50, 8, 0), 1000000);
}

TEST(OverlayControlRules, FocusChoices) {
  FocusTarget near;
  near.distance = 12;
  FocusTarget far = near;
  far.distance = 2e6;
  FocusTarget close = near;
  close.distance = 0.01;
  // Marked by its flag as well as its distance. A custom focus chosen from here has no finite
  // distance to keep and takes the hyperfocal 10.5 passed in below, whereas the target at 2e6 is
  // an ordinary distance cut to 1e6.
  FocusTarget atInfinity = near;
  atInfinity.distance = kInfinityFocusDistance;
  atInfinity.isInfinity = true;
  const struct {
    const char* name;
    FocusChoice choice;
    FocusTarget target;
    FocusChoiceResult result;
  } cases[] = {
      {"hyperfocal", FocusChoice::hyperfocal, near, {DofFocusMode::hyperfocal, 10.5, false}},
      {"hyperfocal from infinity", FocusChoice::hyperfocal, atInfinity, {DofFocusMode::hyperfocal, 10.5, false}},
      {"custom keeps the distance", FocusChoice::custom, near, {DofFocusMode::custom, 12, false}},
      {"custom beyond the far end", FocusChoice::custom, far, {DofFocusMode::custom, 1e6, false}},
      {"custom below the near end", FocusChoice::custom, close, {DofFocusMode::custom, 0.05, false}},
      {"custom from infinity", FocusChoice::custom, atInfinity, {DofFocusMode::custom, 10.5, false}},
      {"infinity", FocusChoice::infinity, near, {DofFocusMode::infinity, 100000, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(focusChoiceResult(c.choice, c.target, 10.5), c.result) << c.name;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
