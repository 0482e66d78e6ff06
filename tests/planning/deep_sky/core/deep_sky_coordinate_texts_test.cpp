/*
 * Checks the texts for coordinates, sizes and degrees, and the peak altitude of an object at a
 * given latitude, with inputs chosen where rounding, carrying or the sign could go wrong.
 */
#include "planning/deep_sky/core/deep_sky_coordinate_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace orvane::planning {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(DeepSkyCoordinateTexts, RightAscensionInHoursWithTheSecondsCarried) {
  // 83.8221° / 15 is 5.58814 h, that is 5 h 35 min 17.3 s.
  const std::pair<double, const char*> cases[] = {
      {83.8221, "05h 35m 17s"},
      {0, "00h 00m 00s"},
      // 00h 00m 59.9976s: the seconds round to 60 and carry into the minutes.
      {0.24999, "00h 01m 00s"},
      // 00h 59m 59.9976s: carried on into the hours.
      {14.99999, "01h 00m 00s"},
      // A full day reads as 0 h again.
      {359.99999, "00h 00m 00s"},
      {kNaN, "—"},
  };
  for (const auto& [degrees, text] : cases) EXPECT_EQ(formatRightAscension(degrees), text) << degrees;
}

TEST(DeepSkyCoordinateTexts, DeclinationWithSignAndCarry) {
  // 0.391° is 23′ 27.6″, which rounds to 28″. Negative zero shows a plus.
  const std::pair<double, const char*> cases[] = {
      {-5.391, "-05° 23′ 28″"},
      {-0.0, "+00° 00′ 00″"},
      {41.269, "+41° 16′ 08″"},
      {-89.99999, "-90° 00′ 00″"},
      {kNaN, "—"},
  };
  for (const auto& [degrees, text] : cases) EXPECT_EQ(formatDeclination(degrees), text) << degrees;
}

TEST(DeepSkyCoordinateTexts, AngularSizeOfOneOrTwoAxes) {
  // Equal axes are shown once. Without a major axis the text is empty, even if a minor one is
  // known.
  const struct {
    std::optional<double> major, minor;
    const char* text;
  } cases[] = {
      {16, 16, "16′"},
      {12.5, 7, "12.5′ x 7′"},
      {3.04, std::nullopt, "3′"},
      {std::nullopt, 4, ""},
  };
  for (const auto& c : cases) {
    common::DeepSkyObject object;
    object.majorAxis = c.major;
    object.minorAxis = c.minor;
    EXPECT_EQ(formatAngularSize(object), c.text);
  }
}

TEST(DeepSkyCoordinateTexts, LocalPeakAltitudeAndTheLowBoundary) {
  // The values follow 90 - |latitude - declination|: for -20 and 50 that is 90 - 70 = 20. A
  // negative result means that the object stays below the horizon.
  EXPECT_EQ(localPeakAltitude(-20, 50), 20);
  EXPECT_EQ(localPeakAltitude(-15, 50), 25);
  EXPECT_EQ(localPeakAltitude(50, 50), 90);
  EXPECT_EQ(localPeakAltitude(-90, 90), -90);
  EXPECT_EQ(localPeakAltitude(89, -60), -59);
}

TEST(DeepSkyCoordinateTexts, TrimmedDegreesWithTheMinusSign) {
  EXPECT_EQ(degreesTrimmed(12.0, 1), "12");
  EXPECT_EQ(degreesTrimmed(12.46, 1), "12.5");
  // The half rounds away from zero, and the sign is the typographic minus, not a hyphen. A value
  // that rounds to zero loses its sign.
  EXPECT_EQ(degreesTrimmed(-3.25, 1), "−3.3");
  EXPECT_EQ(degreesTrimmed(-0.04, 1), "0");
  EXPECT_EQ(degreesTrimmed(-0.4, 0), "0");
}

}  // namespace
}  // namespace orvane::planning
