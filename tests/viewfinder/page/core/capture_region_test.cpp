/*
 * Checks how the captured part of the view is found: fitting a ratio into an area, choosing the
 * region by mode, and working out the simulated frame. The three build on the same centring rule,
 * and a frame like those from the last step is an input of the region choice. Rectangles are x, y,
 * width and height in view coordinates, and an empty optional means that no rectangle applies.
 */
#include "viewfinder/page/core/capture_region.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane::viewfinder {
namespace {

using common::PlaneRect;

// Compares side by side with a small tolerance, since the ratios lead to divisions that need not
// come out exact.
void expectRect(const PlaneRect& actual, const PlaneRect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-9) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-9) << what;
}

TEST(CaptureRegionTest, FitsARatioCentredKeepingTheSideThatLimitsIt) {
  // The unused space is split evenly: 600 * 1.5 = 900 wide in 1200 leaves 300, so x is 150; 600 /
  // 1.5 = 400 high in 600 leaves 200, so y is 100. A zero or negative ratio or side gives no
  // rectangle rather than an empty one.
  const struct {
    double ratio, width, height;
    std::optional<PlaneRect> fit;
  } cases[] = {
      {1.5, 1200, 600, PlaneRect{150, 0, 900, 600}},   // wider area: the height is kept
      {1.5, 600, 600, PlaneRect{0, 100, 600, 400}},    // narrower area: the width is kept
      {2, 1200, 600, PlaneRect{0, 0, 1200, 600}},      // the ratio of the area itself
      {0, 1200, 600, std::nullopt},       {-1.5, 1200, 600, std::nullopt},
      {1.5, 0, 600, std::nullopt},        {1.5, 1200, -1, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.ratio) + " in " + std::to_string(c.width) + "x" + std::to_string(c.height);
    const std::optional<PlaneRect> fit = fitAspectRect(c.ratio, c.width, c.height);
    // Must stop on a mismatch, because expectRect reads both optionals.
    ASSERT_EQ(fit.has_value(), c.fit.has_value()) << what;
    if (fit) expectRect(*fit, *c.fit, what);
  }
}

TEST(CaptureRegionTest, TheModesChooseBetweenTheWholeViewTheFrameAndTheCompositionRatio) {
  const PlaneRect frame{100, 50, 800, 500};  // 1.6 wide
  // A ratio cut inside a frame is centred there and then shifted by the frame's origin: 500 * 1.5
  // = 750 in 800 leaves 25 each side, so x is 100 + 25. For an upright area the ratio is inverted:
  // 600 wide at 1:1.5 is 900 high, and 50 remains above and below in 1000.
  const struct {
    const char* what;
    // An unset composition aspect means a free composition, whereas 0 is a ratio that cannot be
    // fitted. Both fall back to the area that would have been cut.
    CaptureRegionInput input;
    PlaneRect region;
  } cases[] = {
      {"fullscreen captures the whole view",
       {.viewWidth = 1000, .viewHeight = 600, .fullscreen = true, .compositionAspect = 1.5, .simulatedFrame = frame},
       {0, 0, 1000, 600}},
      {"out of fullscreen the 3:2 composition is cut inside the frame",
       {.viewWidth = 1000, .viewHeight = 600, .compositionAspect = 1.5, .simulatedFrame = frame},
       {100 + 25, 50, 750, 500}},
      {"fullscreen in the aerial simulation keeps the frame",
       {.viewWidth = 1000, .viewHeight = 600, .fullscreen = true, .aerialOn = true, .simulatedFrame = frame},
       frame},
      {"a built-in drone preset keeps its frame without the composition",
       {.viewWidth = 1000, .viewHeight = 600, .aerialOn = true, .dronePresetFrame = true, .compositionAspect = 1,
        .simulatedFrame = frame},
       frame},
      {"the custom drone takes the composition",
       {.viewWidth = 1000, .viewHeight = 600, .aerialOn = true, .compositionAspect = 1, .simulatedFrame = frame},
       {100 + 150, 50, 500, 500}},
      {"a portrait frame turns the ratio",
       {.viewWidth = 1000, .viewHeight = 600, .compositionAspect = 1.5, .simulatedFrame = PlaneRect{300, 0, 400, 600}},
       {300, 0, 400, 600}},
      {"without a frame the ratio is cut from the view",
       {.viewWidth = 1000, .viewHeight = 600, .compositionAspect = 1.5},
       {50, 0, 900, 600}},
      {"a portrait view turns the ratio",
       {.viewWidth = 600, .viewHeight = 1000, .compositionAspect = 1.5},
       {0, 50, 600, 900}},
      {"a free composition without a frame is the whole view",
       {.viewWidth = 1000, .viewHeight = 600},
       {0, 0, 1000, 600}},
      {"a ratio that does not fit leaves the frame",
       {.viewWidth = 1000, .viewHeight = 600, .compositionAspect = 0, .simulatedFrame = frame},
       frame},
  };
  for (const auto& c : cases) expectRect(captureRegion(c.input), c.region, c.what);
}

TEST(CaptureRegionTest, OnlyBuiltInDronePresetsKeepTheirFrame) {
  EXPECT_TRUE(usesDronePresetFrame(true, "dji_mini_4_pro"));
  // The custom drone is no built-in preset, which is why it takes the composition in the mode
  // table above.
  EXPECT_FALSE(usesDronePresetFrame(true, "custom"));
  EXPECT_FALSE(usesDronePresetFrame(false, "dji_mini_4_pro"));
}

TEST(CaptureRegionTest, TheSimulatedFrameFollowsTheBodyTheDroneAndTheBackground) {
  // Unset body sides act as 3:2. The 17.3 by 13 body gives 600 * 17.3 / 13, about 798.5 wide,
  // centred on x = 600. Upright turns 3:2 round, so 600 high is 400 wide and starts at (1200 -
  // 400) / 2 = 400.
  const struct {
    const char* what;
    SimulatedFrameInput input;
    std::optional<PlaneRect> frame;
  } cases[] = {
      {"full frame 3:2 in a wide view", {.viewWidth = 1200, .viewHeight = 600}, PlaneRect{150, 0, 900, 600}},
      {"a 4:3 body", {.viewWidth = 1200, .viewHeight = 600, .bodyLongSideMm = 17.3, .bodyShortSideMm = 13},
       PlaneRect{600 - 600 * 17.3 / 13 / 2, 0, 600 * 17.3 / 13, 600}},
      {"upright", {.viewWidth = 1200, .viewHeight = 600, .portrait = true}, PlaneRect{400, 0, 400, 600}},
      {"the drone's 3:2 whatever the body",
       {.viewWidth = 1200, .viewHeight = 600, .aerialOn = true, .bodyLongSideMm = 4, .bodyShortSideMm = 3},
       PlaneRect{150, 0, 900, 600}},
      {"no frame through the fisheye", {.viewWidth = 1200, .viewHeight = 600, .rectilinear = false}, std::nullopt},
      {"no frame over a picture", {.viewWidth = 1200, .viewHeight = 600, .pictureOrCameraBackground = true},
       std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<PlaneRect> frame = simulatedFrameRect(c.input);
    // Fisheye and picture cases end here with both sides empty; the others go on to the
    // comparison.
    ASSERT_EQ(frame.has_value(), c.frame.has_value()) << c.what;
    if (frame) expectRect(*frame, *c.frame, c.what);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
