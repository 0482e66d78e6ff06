/*
 * Checks the text and input rules behind the aerial shot controls: how angles, altitudes, lenses
 * and preset labels are written, and how typed values are brought into range. Roll limits come
 * from aerialRollRange and feed both the input clamp and the choice of roll chips. The preset's
 * gimbal support decides which tiles the drone sheet shows.
 */
#include "viewfinder/page/core/aerial_text_rules.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(AerialTextRulesTest, AnglesShowOneDecimalOnlyWhenNotWhole) {
  struct Case {
    double degrees;
    const char* text;
  };
  // Rounding to one decimal comes before the test for a whole number: 12.96 rounds to 13.0 and so
  // shows as 13°. For the same reason -0.04 becomes 0 and must lose its minus sign, and 359.99
  // shows as 360° without wrapping to 0.
  for (const Case& c : {Case{45, "45°"}, Case{12.34, "12.3°"}, Case{12.96, "13°"}, Case{-0.04, "0°"},
                        Case{-12.25, "-12.3°"}, Case{359.99, "360°"}}) {
    EXPECT_EQ(formatAngleDeg(c.degrees), c.text) << c.degrees;
  }
}

TEST(AerialTextRulesTest, AltitudesInMetresKilometresOrFeet) {
  struct Case {
    double metres;
    bool us;
    const char* text;
  };
  // Kilometres start at 1000 m with one decimal and drop it from 10000 m. The choice goes by the
  // unrounded metres, so 9999 still reads 10.0 km. Feet are whole and have no larger unit: 1500 m
  // * 3.28084 is about 4921.
  for (const Case& c : {Case{120, false, "120 m"}, Case{120.25, false, "120.3 m"}, Case{999.9, false, "999.9 m"},
                        Case{1000, false, "1.0 km"}, Case{1500, false, "1.5 km"}, Case{9999, false, "10.0 km"},
                        Case{10000, false, "10 km"}, Case{12345, false, "12 km"}, Case{100, true, "328 ft"},
                        Case{1500, true, "4921 ft"}}) {
    EXPECT_EQ(formatAerialAltitude(c.metres, c.us), c.text) << c.metres;
  }
}

TEST(AerialTextRulesTest, TheLensIsWholeMillimetresAndTheNineShotPanoramaSaysSo) {
  EXPECT_EQ(formatAerialLens(24.4, AerialShotMode::single), "24mm");
  // A half rounds up, so 24.5 is shown as 25.
  EXPECT_EQ(formatAerialLens(24.5, AerialShotMode::single), "25mm");
  EXPECT_EQ(formatAerialLens(24.4, AerialShotMode::nineShotPanorama), "9 @ 24mm");
}

TEST(AerialTextRulesTest, TheShortLabelDropsOnlyABrandFollowedByABlank) {
  struct Case {
    const char* label;
    const char* brand;
    const char* text;
  };
  // The brand must match in case and have a blank after it; otherwise the label stays whole. That
  // also keeps a label that is just the brand from becoming empty.
  for (const Case& c : {Case{"DJI Mini 5 Zid", "DJI", "Mini 5 Zid"}, Case{"DJIMini", "DJI", "DJIMini"},
                        Case{"Autel EVO", "DJI", "Autel EVO"}, Case{"My drone", "", "My drone"},
                        Case{"DJI", "DJI", "DJI"}, Case{"dji Mini", "DJI", "dji Mini"}}) {
    EXPECT_EQ(dronePresetShortLabel(c.label, c.brand), c.text) << c.label;
  }
}

TEST(AerialTextRulesTest, EditorInputsAreBroughtIntoTheirRanges) {
  // Headings wrap, so 360 becomes 0, whereas pitch, focal length and roll stop at the nearer
  // limit.
  EXPECT_EQ(normalizeHeadingInput(-30), 330);
  EXPECT_EQ(normalizeHeadingInput(725), 5);
  EXPECT_EQ(normalizeHeadingInput(360), 0);
  EXPECT_EQ(clampGimbalPitchInput(95), 90);
  EXPECT_EQ(clampGimbalPitchInput(-10), 0);
  EXPECT_EQ(clampGimbalPitchInput(37.5), 37.5);
  EXPECT_EQ(clampCustomFocalMm(7.9), 8);
  EXPECT_EQ(clampCustomFocalMm(1200.1), 1200);
  EXPECT_EQ(clampCustomFocalMm(50), 50);
  EXPECT_EQ(clampRollInput(-50, aerialRollRange("custom")), 0);
  EXPECT_EQ(clampRollInput(-50, aerialRollRange("avata360")), -40);
  EXPECT_EQ(clampRollInput(420, aerialRollRange("avata360")), 400);
}

TEST(AerialTextRulesTest, RollChipsInsideTheRangeAndSelectedWithinHalfADegree) {
  const std::vector<double> all{0, 90, 180, 270};
  EXPECT_EQ(rollChipValues(aerialRollRange("custom")), all);
  EXPECT_EQ(rollChipValues(aerialRollRange("avata360")), all);
  // Of the four fixed values only 180 lies between 100 and 200.
  EXPECT_EQ(rollChipValues({100, 200}), std::vector<double>{180});
  EXPECT_TRUE(rollChipSelected(89.6, 90));
  EXPECT_FALSE(rollChipSelected(89.4, 90));
  // The half degree itself is excluded: 89.6 is 0.4 away and selected, 90.5 is exactly 0.5 away
  // and not.
  EXPECT_FALSE(rollChipSelected(90.5, 90));
}

TEST(AerialTextRulesTest, TheSheetShowsRollOrOrientationByThePreset) {
  const auto tilesFor = [](const char* id, AerialPortraitSupport support) {
    return droneSheetTiles({.presetId = id, .label = "x", .focalOptions35mm = {24, 70}, .portraitSupport = support});
  };
  using T = DroneSheetTile;
  // Roll and orientation share one place and are never shown together. A preset that can roll gets
  // the roll tile even if it also keeps portrait; orientation is left for those that only turn the
  // camera.
  const std::vector<T> rolling{T::drone, T::lens, T::direction, T::pitch, T::roll, T::speed};
  const std::vector<T> turning{T::drone, T::lens, T::direction, T::pitch, T::orientation, T::speed};
  const std::vector<T> fixed{T::drone, T::lens, T::direction, T::pitch, T::speed};
  EXPECT_EQ(tilesFor("a", AerialPortraitSupport::infinityGimbal), rolling);
  EXPECT_EQ(tilesFor("custom", AerialPortraitSupport::rotatingCamera), rolling);
  EXPECT_EQ(tilesFor("a", AerialPortraitSupport::rotatingCamera), turning);
  EXPECT_EQ(tilesFor("a", AerialPortraitSupport::croppedVideo), fixed);
  EXPECT_EQ(tilesFor("a", AerialPortraitSupport::none), fixed);
  // Scrolling starts at five tiles, which is already the length of the shortest list above.
  EXPECT_FALSE(droneSheetTilesScroll(4));
  EXPECT_TRUE(droneSheetTilesScroll(5));
  EXPECT_EQ(aerialLensOptions({.focalOptions35mm = {28, 70}}),
            (std::vector<AerialLensOption>{{28, AerialShotMode::single}, {70, AerialShotMode::single}}));
  EXPECT_EQ(speedMultiplierText(3), "3×");
}

}  // namespace
}  // namespace orvane::viewfinder
