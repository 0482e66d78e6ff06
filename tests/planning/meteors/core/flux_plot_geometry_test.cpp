#include "planning/meteors/core/flux_plot_geometry.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(FluxPlotGeometryTest, WithoutCalibrationTheUsualAreasHoldAndTheCrosshairStartsInTheMiddle) {
  FluxPlotFrame frame{{123, 147}, false, std::nullopt};
  EXPECT_EQ(fluxPlotArea(frame), (PlotArea{0.048, 0.07, 0.949, 0.884}));
  const PlotFraction middle = initialCrosshair(frame, 135);
  EXPECT_NEAR(middle.x, 0.4985, 1e-12);
  EXPECT_NEAR(middle.y, 0.477, 1e-12);
  // Outside the window the crosshair stops at its ends.
  EXPECT_NEAR(initialCrosshair(frame, 100).x, 0.048, 1e-12);
  EXPECT_NEAR(initialCrosshair(frame, 200).x, 0.949, 1e-12);

  frame.showFull = true;
  EXPECT_EQ(fluxPlotArea(frame), (PlotArea{0.051, 0.035, 0.947, 0.445}));
  FluxPlotCalibration calibration;
  calibration.left = 0.1;
  calibration.top = 0.2;
  calibration.right = 0.9;
  calibration.bottom = 0.8;
  frame.calibration = calibration;
  EXPECT_EQ(fluxPlotArea(frame), (PlotArea{0.1, 0.2, 0.9, 0.8}));
}

TEST(FluxPlotGeometryTest, LongitudeFollowsTheAreaAndStopsAtTheWindowEnds) {
  const FluxPlotFrame frame{{123, 147}, false, std::nullopt};
  const struct {
    double fraction;
    double longitude;
  } cases[] = {{0.0, 123}, {0.048, 123}, {0.4985, 135}, {0.949, 147}, {1.0, 147}};
  for (const auto& c : cases) EXPECT_NEAR(fluxPlotLongitudeAt(frame, c.fraction), c.longitude, 1e-9) << c.fraction;

  FluxPlotCalibration flat;
  flat.left = 0.5;
  flat.right = 0.5;
  EXPECT_DOUBLE_EQ(fluxPlotLongitudeAt({{123, 147}, false, flat}, 0.9), 123);
}

TEST(FluxPlotGeometryTest, AxisFitIsExactOnStraightLabelsAndRefusesAMisreading) {
  const auto fit = fitAxisScale({{300, 0}, {200, 10}, {100, 20}, {0, 30}});
  ASSERT_TRUE(fit.has_value());
  EXPECT_NEAR(fit->slope, -0.1, 1e-12);
  EXPECT_NEAR(fit->intercept, 30, 1e-12);
  EXPECT_FALSE(fitAxisScale({{300, 0}, {200, 10}, {100, 20}, {0, 80}}).has_value());
  EXPECT_FALSE(fitAxisScale({{300, 0}}).has_value());
  EXPECT_FALSE(fitAxisScale({{300, 0}, {300, 10}}).has_value());   // one height: no line
  EXPECT_FALSE(fitAxisScale({{300, 5}, {200, 5}}).has_value());    // flat
}

TEST(FluxPlotGeometryTest, NearbyIndicesMergeIntoTheirMiddles) {
  EXPECT_EQ(mergeNearbyIndices({}), std::vector<int>{});
  EXPECT_EQ(mergeNearbyIndices({5}), std::vector<int>{5});
  EXPECT_EQ(mergeNearbyIndices({1, 2, 3, 10, 13, 17}), (std::vector<int>{2, 12, 17}));
  EXPECT_EQ(mergeNearbyIndices({1, 2}), (std::vector<int>{2}));  // 1.5 rounds up
}

TEST(FluxPlotGeometryTest, GlyphBoxesOfPointAndMinusAndOutOfRangeHeights) {
  const auto glyph = [](int w, int h) { return PlotGlyph{0, w - 1, 0, h - 1, std::vector<double>(w * h, 1.0)}; };
  EXPECT_EQ(classifyGlyph(glyph(5, 5)), '.');
  EXPECT_EQ(classifyGlyph(glyph(3, 8)), '.');
  EXPECT_EQ(classifyGlyph(glyph(12, 3)), '-');
  EXPECT_FALSE(classifyGlyph(glyph(12, 20)).has_value());  // too short for a digit
  EXPECT_FALSE(classifyGlyph(glyph(12, 37)).has_value());  // too tall
  EXPECT_FALSE(classifyGlyph(glyph(16, 26)).has_value());  // a solid block matches no digit
}

TEST(FluxPlotGeometryTest, SmallOrFramelessPicturesGiveNoCalibration) {
  PlotPicture small{399, 300, std::vector<std::uint8_t>(399 * 300 * 4, 255)};
  EXPECT_FALSE(calibratePlotPicture(small).has_value());
  PlotPicture blank{800, 300, std::vector<std::uint8_t>(800 * 300 * 4, 255)};
  EXPECT_FALSE(calibratePlotPicture(blank).has_value());
  PlotPicture torn{800, 300, std::vector<std::uint8_t>(100, 0)};
  EXPECT_FALSE(calibratePlotPicture(torn).has_value());
}

}  // namespace
}  // namespace orvane::planning
