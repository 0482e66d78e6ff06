/*
 * Checks the values shown in a transit's detail view: pixel scale, recommended shutter, expected
 * level of detail and the formatted texts. The shutter and focal tables come first because the
 * shutter recommendation picks from one of them. The detail score joins the angular size with the
 * airmass at the given elevation, and thresholds turn it into a level and then into stars.
 * Unusable input leads to a default, an empty optional or a placeholder text, depending on the
 * function.
 */
#include "aerospace/station_transits/core/transit_detail_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astronomy/sky/kasten_young_airmass.h"

namespace orvane::aerospace {
namespace {

using astro::sky::kastenYoungAirmass;

TEST(TransitDetailValues, TheShutterAndFocalTablesWhole) {
  const double shutters[] = {
      1.0 / 32000, 1.0 / 25600, 1.0 / 20000, 1.0 / 16000, 1.0 / 12800, 1.0 / 10000, 1.0 / 8000, 1.0 / 6400, 1.0 / 5000,
      1.0 / 4000,  1.0 / 3200,  1.0 / 2500,  1.0 / 2000,  1.0 / 1600,  1.0 / 1250,  1.0 / 1000, 1.0 / 800,  1.0 / 640,
      1.0 / 500,   1.0 / 400,   1.0 / 320,   1.0 / 250,   1.0 / 200,   1.0 / 160,   1.0 / 125,  1.0 / 100,  1.0 / 80,
      1.0 / 60,    1.0 / 50,    1.0 / 40,    1.0 / 30,    1.0 / 25,    1.0 / 20,    1.0 / 15,   1.0 / 13,   1.0 / 10,
      1.0 / 8,     1.0 / 6,     1.0 / 5,     1.0 / 4,     0.3,         0.4,         0.5,        0.6,        0.8,
      1,           1.3,         1.6,         2,           2.5,         3.2,         4,          5,          6,
      8,           10,          13,          15,          20,          25,          30};
  // The sizes must agree before the loop, because it indexes the local array by the length of the
  // real table. The entries are compared exactly, so a rounded decimal in place of a quotient
  // would fail.
  ASSERT_EQ(std::size(shutters), standardShutterSpeeds.size());
  for (std::size_t i = 0; i < standardShutterSpeeds.size(); ++i) EXPECT_EQ(standardShutterSpeeds[i], shutters[i]) << i;
  const double focals[] = {8,   9,   10,  11,  12,  13,  14,   15,   16,   17,   18,   20,   21,   23,  24,
                           25,  26,  27,  28,  30,  32,  33,   35,   38,   40,   45,   50,   55,   56,  58,
                           60,  63,  64,  65,  70,  75,  80,   85,   90,   100,  105,  110,  120,  135, 140,
                           150, 160, 180, 200, 210, 230, 240,  250,  280,  300,  350,  400,  420,  450, 500,
                           560, 600, 700, 800, 840, 900, 1000, 1120, 1200, 1400, 1600, 1800, 2000, 3000};
  ASSERT_EQ(std::size(focals), focalLengthChoices.size());
  for (std::size_t i = 0; i < focalLengthChoices.size(); ++i) EXPECT_EQ(focalLengthChoices[i], focals[i]) << i;
  EXPECT_DOUBLE_EQ(defaultPixelPitchUm, 36000.0 / 9504);
}

TEST(TransitDetailValues, PixelScaleAndShutter) {
  // The scale is 206.265 × pitch in µm / focal length in mm: 206.265 × 3.788 / 600 = 1.302
  // arcseconds per pixel. An object of 45 arcseconds therefore spans about 34.6 pixels.
  EXPECT_NEAR(pixelScaleArcsec(defaultPixelPitchUm, 600), 1.302, 5e-4);
  EXPECT_NEAR(45 / pixelScaleArcsec(defaultPixelPitchUm, 600), 34.6, 0.05);
  // Pitch or focal length that is not positive and finite falls back to the defaults.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double bad : {0.0, -3.0, nan, std::numeric_limits<double>::infinity()}) {
    EXPECT_DOUBLE_EQ(pixelScaleArcsec(bad, 600), pixelScaleArcsec(defaultPixelPitchUm, 600));
    EXPECT_DOUBLE_EQ(pixelScaleArcsec(defaultPixelPitchUm, bad), pixelScaleArcsec(defaultPixelPitchUm, 600));
  }
  // The result is the longest standard speed that does not exceed the time per pixel: 0.0013 lies
  // between 1/800 and 1/640 and gives 1/800, and an exact match is kept. Below the table the
  // shortest speed is returned, above it the longest. Zero, negative and non-finite times give no
  // recommendation.
  const struct {
    double secondsPerPixel;
    std::optional<double> shutter;
  } rows[] = {
      {0.0013, 1.0 / 800},
      {0.00125, 1.0 / 800},
      {0.00001, 1.0 / 32000},
      {1.0 / 32000, 1.0 / 32000},
      {45, 30},
      {0.35, 0.3},
      {0, std::nullopt},
      {-1, std::nullopt},
      {nan, std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(recommendedShutterS(row.secondsPerPixel), row.shutter) << row.secondsPerPixel;
}

TEST(TransitDetailValues, AirmassAndDetailLevel) {
  EXPECT_NEAR(kastenYoungAirmass(90), 1.0, 1e-3);
  EXPECT_NEAR(kastenYoungAirmass(20), 2.90, 0.01);
  EXPECT_NEAR(kastenYoungAirmass(0), 37.9, 0.05);
  // Below the horizon and for NaN the airmass is 40, so a score computed from it stays finite.
  EXPECT_EQ(kastenYoungAirmass(-1), 40);
  EXPECT_EQ(kastenYoungAirmass(-30), 40) << "clamped to −1";
  EXPECT_EQ(kastenYoungAirmass(std::numeric_limits<double>::quiet_NaN()), 40);

  // The rows agree with 0.4 × arcseconds / airmass^0.6: 25 at 20 degrees gives 10 / 2.90^0.6 =
  // 5.28. At the zenith the Kasten-Young formula gives slightly less than 1, which lifts the last
  // row from 4 to 4.0007.
  const struct {
    double arcsec, elevation, score;
    TransitDetailLevel level;
  } rows[] = {
      {40, 90, 16.0, TransitDetailLevel::detailed},
      {25, 20, 5.28, TransitDetailLevel::silhouette},
      {12, 30, 3.17, TransitDetailLevel::dot},
      {10, 90, 4.0007, TransitDetailLevel::silhouette},
  };
  for (const auto& row : rows) {
    const double score = detailScore(row.arcsec, row.elevation);
    EXPECT_NEAR(score, row.score, 0.01) << row.arcsec;
    EXPECT_EQ(detailLevelForScore(score), row.level) << row.arcsec;
  }
  EXPECT_GT(detailScore(10, 90), 4.0) << "just above the silhouette threshold";
  // Both sides of each threshold, and a score that is not a number.
  EXPECT_EQ(detailLevelForScore(8), TransitDetailLevel::detailed);
  EXPECT_EQ(detailLevelForScore(7.999), TransitDetailLevel::silhouette);
  EXPECT_EQ(detailLevelForScore(4), TransitDetailLevel::silhouette);
  EXPECT_EQ(detailLevelForScore(3.999), TransitDetailLevel::dot);
  // NaN fails both threshold comparisons and so ends in the lowest level.
  EXPECT_EQ(detailLevelForScore(std::numeric_limits<double>::quiet_NaN()), TransitDetailLevel::dot);
  EXPECT_EQ(detailLevelStars(TransitDetailLevel::detailed), 3);
  EXPECT_EQ(detailLevelStars(TransitDetailLevel::silhouette), 2);
  EXPECT_EQ(detailLevelStars(TransitDetailLevel::dot), 1);
}

TEST(TransitDetailValues, DurationAndSmallAngleTexts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(formatCrossingDuration(0), "<1 ms");
  EXPECT_EQ(formatCrossingDuration(-2), "<1 ms");
  EXPECT_EQ(formatCrossingDuration(nan), "<1 ms");
  EXPECT_EQ(formatCrossingDuration(inf), "<1 ms");
  EXPECT_EQ(formatCrossingDuration(0.4567), "457 ms");
  EXPECT_EQ(formatCrossingDuration(0.9994), "999 ms");
  EXPECT_EQ(formatCrossingDuration(1), "1.00 s");
  EXPECT_EQ(formatCrossingDuration(1.234), "1.23 s");

  // Degrees are used from 1, arcminutes from 1/60, arcseconds below that: 0.01 × 3600 = 36.0″. The
  // unit is chosen by magnitude and the sign is kept, so -0.5 reads in arcminutes as well.
  EXPECT_EQ(formatSmallAngle(1.5), "1.50°");
  EXPECT_EQ(formatSmallAngle(1), "1.00°");
  EXPECT_EQ(formatSmallAngle(0.5), "30.0′");
  EXPECT_EQ(formatSmallAngle(1.0 / 60), "1.0′");
  EXPECT_EQ(formatSmallAngle(0.01), "36.0″");
  EXPECT_EQ(formatSmallAngle(-0.5), "-30.0′");
  EXPECT_EQ(formatSmallAngle(nan), "-");
  EXPECT_EQ(formatSmallAngle(inf), "-");
}

}  // namespace
}  // namespace orvane::aerospace
