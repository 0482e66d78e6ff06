/*
 * Checks the map's scale bar from ground resolution to label. Latitude and zoom give metres per
 * pixel, from which a round length is chosen in metric or US units, and a measured distance can
 * supply a correction factor. Input that allows no sensible answer gives an empty result instead
 * of a number.
 */
#include "map/surface/core/scale_length.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::map {
namespace {

TEST(ScaleLengthTest, RoundLengthsInBothUnitSystems) {
  struct Case {
    double groundLength;  // metres under 100 px
    bool us;
    double number;
    const char* unit;
    double metres;
  };
  // The unit is chosen before rounding: 400 m is about 1312 ft and becomes 1000 ft, while 900 m is
  // about 0.559 mi and becomes 0.5 mi. The smallest metric length is 1 m, so at 0.5 m per 100 px
  // the bar is longer than 100 px.
  const Case cases[] = {
      {15654303.4, false, 10000, "km", 1e7},
      {1000, false, 1, "km", 1000},
      {2600, false, 2, "km", 2000},
      {999, false, 500, "m", 500},
      {0.5, false, 1, "m", 1},
      {400, true, 1000, "ft", 304.8},
      {100, true, 200, "ft", 60.96},
      {900, true, 0.5, "mi", 804.672},
      {16093.44, true, 10, "mi", 16093.44},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.groundLength);
    // The table gives metres per 100 px, but the function takes metres per pixel.
    const auto length = chooseScaleLength(c.groundLength / 100, c.us);
    ASSERT_TRUE(length.has_value());
    EXPECT_DOUBLE_EQ(length->number, c.number);
    EXPECT_EQ(length->unit, c.unit);
    EXPECT_NEAR(length->metres, c.metres, 1e-9);
  }
  EXPECT_EQ(chooseScaleLength(0, false), std::nullopt);
  EXPECT_EQ(chooseScaleLength(std::numeric_limits<double>::infinity(), true), std::nullopt);
  EXPECT_EQ(chooseScaleLength(std::nan(""), false), std::nullopt);
}

TEST(ScaleLengthTest, NiceStepsStayAtOrBelowTheValueAndAboveTheMinimum) {
  EXPECT_DOUBLE_EQ(niceStep(1000, 1), 1000);  // an exact power of ten stays in its decade
  EXPECT_DOUBLE_EQ(niceStep(4.99, 1), 2);
  EXPECT_DOUBLE_EQ(niceStep(0.559, 0.5), 0.5);
  // Below the minimum the result is the minimum itself, the one case where the step exceeds the
  // value.
  EXPECT_DOUBLE_EQ(niceStep(0.3, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(niceStep(73, 1), 50);
}

TEST(ScaleLengthTest, TheEquatorAtZoomZeroMeasuresAboutOneHundredFiftySixKilometresAPixel) {
  const auto r = groundMetresPerPixel(0, 0);
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(*r, 156543.03, 0.01);
  const auto length = chooseScaleLength(*r, false);
  ASSERT_TRUE(length.has_value());
  // 100 px cover about 15,654 km, which rounds down to 10,000 km, and 10,000,000 / 156,543.03 is
  // about 63.9 px.
  EXPECT_NEAR(length->metres / *r, 63.9, 0.05);
  // The cosine of 60 degrees halves the resolution and the factor 0.5 halves it again, leaving a
  // quarter.
  EXPECT_NEAR(*groundMetresPerPixel(60, 0, 0.5), *r / 4, 1e-6);
}

TEST(ScaleLengthTest, CalibrationMeasuresOneHundredPixelsEastAndSkipsThePoles) {
  const auto sample = calibrationSample(0, 10, 0);
  ASSERT_TRUE(sample.has_value());
  // At zoom 0 the world is 256 px wide, so 100 px east is 140.625 degrees.
  EXPECT_NEAR(sample->sampleLongitude - 10, 360.0 * 100 / 256, 1e-9);
  EXPECT_EQ(calibrationSample(90, 0, 10), std::nullopt);
}

TEST(ScaleLengthTest, ACorrectionIsTakenOnlyWhenItMovesEnoughAndStaysPlausible) {
  // 100 / 101 is 0.990099. A reading of 100.3 is too close to 100 to matter, and 30 or 0.5 is too
  // far off to be believed.
  EXPECT_NEAR(*correctionFromMeasurement(101, 1), 0.990099, 1e-6);
  EXPECT_EQ(correctionFromMeasurement(100.3, 1), std::nullopt);
  EXPECT_EQ(correctionFromMeasurement(30, 1), std::nullopt);
  EXPECT_EQ(correctionFromMeasurement(0.5, 1), std::nullopt);
  EXPECT_EQ(correctionFromMeasurement(std::nan(""), 1), std::nullopt);
}

}  // namespace
}  // namespace orvane::map
