/*
 * Checks the conversions between a camera height, the surface the camera stands on and the presets
 * offered for the difference. Heights are kept in metres, with the surface included in the camera
 * height, while the presets also carry a value of their own in feet. Typed text is parsed here
 * too, with different answers to bad input: a surface field falls back to 0, a camera height gives
 * no value.
 */
#include "map/pins/core/camera_height_presets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::map {
namespace {

std::string selectedName(const HeightPresetChoices& choices) {
  // An option without a preset is the extra row for the present height. It is added when no preset
  // is close enough, which is why those cases below have 6 options and not 5.
  const auto& option = choices.options.at(choices.selected);
  return option.preset ? std::string(option.preset->name) : "Current";
}

TEST(CameraHeightPresets, TheSelectedOptionFollowsTheHeightAboveTheSurface) {
  struct Case {
    double height, surface;
    bool feet;
    const char* selected;
    std::size_t options;
  };
  const std::vector<Case> cases{
      {1.65, 0, false, "Handheld eye level", 5},  // 0.05 away, no Current row
      {1.55, 0, false, "Tripod", 5},              // the first preset under 0.1 away
      {2.2, 0, false, "Current", 6},
      {1.524, 0, true, "Tripod", 5},  // 5.0 ft by the preset's own feet
      {11.5, 10, false, "Tripod", 5},
      {20, 25, false, "Current", 6},
  };
  for (const auto& c : cases) {
    const HeightPresetChoices choices = heightPresetChoices(c.height, c.surface, c.feet);
    EXPECT_EQ(selectedName(choices), c.selected) << c.height << " over " << c.surface;
    EXPECT_EQ(choices.options.size(), c.options) << c.height;
  }
  EXPECT_EQ(heightPresetChoices(20, 25, false).options.front().currentMetres, 0) << "never below the surface";
}

TEST(CameraHeightPresets, TheResultAddsTheSurfaceAndConvertsFeet) {
  for (const char* ignored : {"", "0", "-2", ".", "abc", "  "}) EXPECT_EQ(surfaceFieldValue(ignored), 0) << ignored;
  EXPECT_EQ(surfaceFieldValue(" 12.5 "), 12.5);

  const HeightPresetOption tripod{.preset = cameraHeightPresets()[2]};
  const HeightPresetResult metres = heightPresetResult(tripod, 10, false);
  EXPECT_DOUBLE_EQ(metres.cameraHeightM, 11.5);
  EXPECT_DOUBLE_EQ(metres.surfaceHeightM, 10);
  // In feet the tripod counts as a round 5 ft, not as 1.5 m converted (4.92 ft), and the surface
  // 10 is read as feet: 5 + 10 = 15 ft.
  const HeightPresetResult feet = heightPresetResult(tripod, 10, true);
  EXPECT_DOUBLE_EQ(feet.cameraHeightM, 15 / kFeetPerMetre);
  EXPECT_DOUBLE_EQ(feet.surfaceHeightM, 10 / kFeetPerMetre);
  const HeightPresetOption current{.currentMetres = 2.2};
  EXPECT_DOUBLE_EQ(current.valueIn(true), 2.2 * kFeetPerMetre);
  EXPECT_DOUBLE_EQ(heightPresetResult(current, 0, false).surfaceHeightM, 0);
}

// Zeros are cut after the decimal point but not from whole numbers such as 120, and a value that
// rounds to zero loses its minus sign.
TEST(CameraHeightPresets, TrimmedNumberText) {
  EXPECT_EQ(trimmedNumberText(1.5), "1.5");
  EXPECT_EQ(trimmedNumberText(2), "2");
  EXPECT_EQ(trimmedNumberText(0), "0");
  EXPECT_EQ(trimmedNumberText(1.005), "1");  // two decimals first
  EXPECT_EQ(trimmedNumberText(120), "120");
  EXPECT_EQ(trimmedNumberText(-0.001), "0");
}

TEST(CameraHeightPresets, HeightsAfterASurfacePick) {
  struct Case {
    std::optional<double> picked;
    double height, surface, marker;
    CameraHeights expected;
  };
  // Expected values are camera height, then surface. The height above the old surface is carried
  // to the new one: 12 + 1.7 = 13.7. Both results are limited to 0 to 1000 separately: with 1
  // picked and a marker add of 4, the surface is 1 - 4 = -3 and the camera 1 + 1.5 - 4 = -1.5, so
  // both become 0.
  const std::vector<Case> cases{
      {12, 1.7, 0, 0, {13.7, 12}},
      {std::nullopt, 1.7, 0, 0, {1.7, 0}},
      {12, 20, 10, 0, {13.5, 12}},  // 10 m above the surface is no tripod: 1.5
      {12, 10, 10, 0, {13.5, 12}},  // standing on it: 1.5
      {12, 1.5, 0, 4, {9.5, 8}},    // a marker's eye add comes off both
      {1, 1.5, 0, 4, {0, 0}},
      {2000, 1.5, 0, 0, {1000, 1000}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(heightsAfterSurfacePick(c.picked, c.height, c.surface, c.marker), c.expected)
        << c.picked.value_or(-1) << " " << c.height;
  }
}

// Too large a height is cut to 1000, but a negative or infinite one is refused, as is a decimal
// comma.
TEST(CameraHeightPresets, TypedHeights) {
  EXPECT_EQ(typedCameraHeight("1500", false), 1000);
  EXPECT_EQ(typedCameraHeight(" 1.75 ", false), 1.75);
  EXPECT_DOUBLE_EQ(*typedCameraHeight("5", true), 5 / kFeetPerMetre);
  EXPECT_EQ(typedCameraHeight("-1", false), std::nullopt);
  EXPECT_EQ(typedCameraHeight("1,5", false), std::nullopt);
  EXPECT_EQ(typedCameraHeight("", false), std::nullopt);
  EXPECT_EQ(typedCameraHeight("inf", false), std::nullopt);
}

}  // namespace
}  // namespace orvane::map
