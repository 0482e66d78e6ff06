/*
 * Checks the steps that turn a picture of a flux plot into readable values. Calibration relies on
 * merged line indices, recognised glyphs and a straight-line fit of the axis labels; its result
 * gives the plot area and the axis ends. With these, positions become solar longitudes, flux and
 * ZHR, and longitudes become dates. Input that cannot be trusted has to yield no value instead of
 * a wrong one.
 */
#include "planning/meteors/core/flux_plot_geometry.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(FluxPlotGeometryTest, WithoutCalibrationTheUsualAreasHoldAndTheCrosshairStartsInTheMiddle) {
  FluxPlotFrame frame{{123, 147}, false, std::nullopt};
  EXPECT_EQ(fluxPlotArea(frame), (PlotArea{0.048, 0.07, 0.949, 0.884}));
  const PlotFraction middle = initialCrosshair(frame, 135);
  // Longitude 135 is the middle of 123 to 147, so x is the middle of the area, (0.048 + 0.949) /
  // 2, and y likewise (0.07 + 0.884) / 2.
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
  // A calibration takes precedence over the usual areas, even with showFull still set.
  frame.calibration = calibration;
  EXPECT_EQ(fluxPlotArea(frame), (PlotArea{0.1, 0.2, 0.9, 0.8}));
}

TEST(FluxPlotGeometryTest, LongitudeFollowsTheAreaAndStopsAtTheWindowEnds) {
  const FluxPlotFrame frame{{123, 147}, false, std::nullopt};
  const struct {
    double fraction;
    double longitude;
  } cases[] = {{0.0, 123}, {0.048, 123}, {0.4985, 135}, {0.949, 147}, {1.0, 147}};
  // Inside the area the longitude is linear: at 0.4985 it is 123 + 24 · 0.4505 / 0.901 = 135.
  for (const auto& c : cases) EXPECT_NEAR(fluxPlotLongitudeAt(frame, c.fraction), c.longitude, 1e-9) << c.fraction;

  // An area without width must not lead to a division by zero; the start of the window is
  // returned.
  FluxPlotCalibration flat;
  flat.left = 0.5;
  flat.right = 0.5;
  EXPECT_DOUBLE_EQ(fluxPlotLongitudeAt({{123, 147}, false, flat}, 0.9), 123);
}

TEST(FluxPlotGeometryTest, AxisFitIsExactOnStraightLabelsAndRefusesAMisreading) {
  // Each pair is a pixel height and its label. Heights count downwards, so rising labels give a
  // negative slope: 30 − 0.1 · 300 = 0.
  const auto fit = fitAxisScale({{300, 0}, {200, 10}, {100, 20}, {0, 30}});
  ASSERT_TRUE(fit.has_value());
  EXPECT_NEAR(fit->slope, -0.1, 1e-12);
  EXPECT_NEAR(fit->intercept, 30, 1e-12);
  EXPECT_FALSE(fitAxisScale({{300, 0}, {200, 10}, {100, 20}, {0, 80}}).has_value());
  EXPECT_FALSE(fitAxisScale({{300, 0}}).has_value());
  EXPECT_FALSE(fitAxisScale({{300, 0}, {300, 10}}).has_value());   // one height: no line
  EXPECT_FALSE(fitAxisScale({{300, 5}, {200, 5}}).has_value());    // flat
}

TEST(FluxPlotGeometryTest, AxisFitToleratesResidualsUpToTwoPercentOfTheLabelSpan) {
  // Evenly spaced ticks whose top label is read as `top`; the limit is 2 % of
  // the largest difference from the first label.
  struct Case {
    double top;
    bool fits;  // largest residual of the least-squares line against the limit
  };
  const Case cases[] = {
      {30, true},   // exact
      {31, true},   // 0.55 against 0.62
      {32, false},  // 0.8 against 0.64
      {40, false},  // 4.5 against 0.8: a misread 30
  };
  // For a top label of 32 the fitted line rises 10.6 per tick and passes 20.8 where the label says
  // 20. That residual of 0.8 exceeds 2 % of 32, which is 0.64, so the fit is refused.
  for (const Case& c : cases) {
    EXPECT_EQ(fitAxisScale({{300, 0}, {200, 10}, {100, 20}, {0, c.top}}).has_value(), c.fits) << c.top;
  }
}

TEST(FluxPlotGeometryTest, NearbyIndicesMergeIntoTheirMiddles) {
  EXPECT_EQ(mergeNearbyIndices({}), std::vector<int>{});
  EXPECT_EQ(mergeNearbyIndices({5}), std::vector<int>{5});
  // A gap of 3 still joins and a gap of 4 separates: 10 and 13 become 11.5, rounded up to 12,
  // while 17 stays alone.
  EXPECT_EQ(mergeNearbyIndices({1, 2, 3, 10, 13, 17}), (std::vector<int>{2, 12, 17}));
  EXPECT_EQ(mergeNearbyIndices({1, 2}), (std::vector<int>{2}));  // 1.5 rounds up
}

TEST(FluxPlotGeometryTest, GlyphBoxesOfPointAndMinusAndOutOfRangeHeights) {
  // The box bounds are inclusive, hence w − 1 and h − 1, and every pixel is fully inked, so only
  // the box size tells these glyphs apart.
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
  // The picture claims 800 × 300 pixels of four bytes, 960,000 in all, but holds 100. It has to be
  // refused before pixels are read beyond the buffer.
  PlotPicture torn{800, 300, std::vector<std::uint8_t>(100, 0)};
  EXPECT_FALSE(calibratePlotPicture(torn).has_value());
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

TEST(FluxPlotReadoutTest, FluxAndZhrAreReadWithinTheAreaAndWrittenByTheirSize) {
  FluxPlotCalibration calibration;
  calibration.left = 0.1;
  calibration.right = 0.9;
  calibration.top = 0.2;
  calibration.bottom = 0.8;
  calibration.leftAxisTop = 30;
  calibration.leftAxisBottom = 0;
  calibration.rightAxisTop = 150;
  calibration.rightAxisBottom = -10;
  const FluxPlotFrame frame{{123, 147}, false, calibration};
  // Height 0.5 is halfway down the area, so flux is the middle of 30 and 0, and ZHR the middle of
  // 150 and −10. Each axis has its own scale.
  EXPECT_NEAR(*readFluxAt(frame, 0.5).flux, 15, 1e-9);
  EXPECT_NEAR(*readFluxAt(frame, 0.5).zhr, 70, 1e-9);
  EXPECT_NEAR(*readFluxAt(frame, 0.1985).flux, 30, 1e-9) << "within 0.002 above reads the top";
  EXPECT_FALSE(readFluxAt(frame, 0.1975).flux.has_value()) << "more than 0.002 above";
  EXPECT_FALSE(readFluxAt(frame, 0.8025).flux.has_value());
  EXPECT_NEAR(*readFluxAt(frame, 0.8).zhr, -10, 1e-9);
  // The usual area gives positions but no axis values, so without a calibration there is nothing
  // to read.
  EXPECT_FALSE(readFluxAt({{123, 147}, false, std::nullopt}, 0.5).flux.has_value());

  const struct {
    double value;
    const char* text;
  } cases[] = {{0.0456, "0.046"}, {3.456, "3.46"}, {12.34, "12.3"}, {-2, "0.000"}, {1, "1.00"}, {10, "10.0"}};
  // Three decimals are written below 1, two from 1 and one from 10; a negative flux is written as
  // zero.
  for (const auto& c : cases) EXPECT_EQ(formatFlux(c.value), c.text) << c.value;
}

TEST(FluxPlotReadoutTest, DatesOfSolarLongitudesLieBetweenTheirWholeDegrees) {
  SolarLongitudeDates dates(2024);
  const base::DateTime at140 = dates.dateAt(140);
  const base::DateTime at141 = dates.dateAt(141);
  const base::DateTime between = dates.dateAt(140.5);
  EXPECT_EQ(at140.toUtc().month(), 8);
  EXPECT_GT(between, at140);
  EXPECT_LT(between, at141);
  // Between whole degrees the date is interpolated linearly, so half a degree takes half the time,
  // within a second for rounding.
  EXPECT_NEAR(static_cast<double>(between.difference(at140).inSeconds()),
              static_cast<double>(at141.difference(at140).inSeconds()) / 2, 1);
  // 359.5° lies between 359° and 0° of the same year's table.
  EXPECT_NO_THROW(dates.dateAt(359.5));
}

}  // namespace
}  // namespace orvane::planning
