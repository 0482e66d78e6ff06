/*
 * Checks the number texts used for ephemeris values: signed altitudes, plain angles, fractions of
 * a second, compass points and degrees with one decimal. The number of digits and the choice
 * between apparent and geometric altitude come from named ephemeris settings, which a test must
 * set before it formats.
 */
#include "common/format/ephemeris_formats.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <string>

#include "common/settings/ephemeris_settings.h"
#include "common/settings/settings_test_support.h"

namespace orvane::common {
namespace {

class EphemerisFormatsTest : public testing::FreshSettingsTest {};

TEST_F(EphemerisFormatsTest, AltitudeAngleIsSignedInTheLocalesDecimalMark) {
  // The sign is always written, as a true minus or a plus, and zero takes the plus. It is settled
  // before rounding, so -0.04 reads −0.0°. Thousands are not grouped.
  struct Case {
    const char* locale;
    double digits;
    double altitude;
    const char* text;
  };
  const Case cases[] = {
      {"en_US", 1, -0.5, "−0.5°"},   {"en_US", 0, 12.34, "+12°"},   {"de_DE", 2, 3.5, "+3,50°"},
      {"en_US", 1, 0, "+0.0°"},      {"en_US", 1, -0.04, "−0.0°"},  {"en_US", 3, 1234.5678, "+1234.568°"},
      {"fr_FR", 1, -12.25, "−12,3°"},
  };
  for (const auto& c : cases) {
    setEphemerisSetting("angleDigits", c.digits);
    EXPECT_EQ(formatAltitudeAngle({c.locale}, c.altitude), c.text) << c.locale << " " << c.altitude;
  }
}

TEST_F(EphemerisFormatsTest, GeometricAltitudesRemoveRefraction) {
  // The normal refraction lifts the horizon by about 0.57 degrees and the
  // zenith not at all.
  const std::pair<double, const char*> cases[] = {
      {0, "−0.57°"}, {0.5, "+0.02°"}, {10, "+9.91°"}, {90, "+90.00°"}};
  setEphemerisSetting("angleDigits", 2);
  setEphemerisSetting("geometricAltitude", 1);
  for (const auto& [apparent, text] : cases) EXPECT_EQ(formatAltitudeAngle({"en_US"}, apparent), text) << apparent;
  setEphemerisSetting("geometricAltitude", 0);
  EXPECT_EQ(formatAltitudeAngle({"en_US"}, 0.5), "+0.50°");
}

TEST_F(EphemerisFormatsTest, AngleDigitsAndMillisecondFraction) {
  setEphemerisSetting("angleDigits", 2);
  EXPECT_EQ(formatAngleDigits(12.345), "12.35") << "a halfway text rounds away from zero";
  // -0.125 and 2.5 are exact ties in binary; rounding to even would give -0.12 and 2.
  EXPECT_EQ(formatAngleDigits(-0.125), "-0.13");
  setEphemerisSetting("angleDigits", 0);
  EXPECT_EQ(formatAngleDigits(2.5), "3");

  const auto time = base::DateTime::utc(2024, 1, 2, 3, 4, 5, 45);
  // The digits are taken from the front of the padded 045, so a single digit gives 0 and not 4.
  const std::pair<double, const char*> fractions[] = {{0, ""}, {1, "0"}, {2, "04"}, {3, "045"}};
  for (const auto& [digits, text] : fractions) {
    setEphemerisSetting("fractionDigits", digits);
    EXPECT_EQ(millisecondFraction(time), text) << digits;
  }
}

TEST_F(EphemerisFormatsTest, CompassPointNameLooksUpTheNearestOfEight) {
  // Echoing the key in brackets shows which message was looked up, without any real translation.
  const auto messages = [](const std::string& key) { return "<" + key + ">"; };
  // Each sector is 45° wide and includes its lower edge: 22.5 is already northeast, and -67.5 is
  // 292.5, the start of northwest. Negative and huge azimuths are first brought into one turn.
  const std::pair<double, const char*> cases[] = {
      {22.4, "<direction_north>"},      {22.5, "<direction_northeast>"}, {359, "<direction_north>"},
      {90, "<direction_east>"},         {180, "<direction_south>"},       {247.5, "<direction_west>"},
      {-67.5, "<direction_northwest>"}, {-90, "<direction_west>"},      {-10, "<direction_north>"},
      {-30, "<direction_northwest>"},   {1e300, "<direction_north>"},
  };
  for (const auto& [azimuth, text] : cases) EXPECT_EQ(compassPointName(messages, azimuth), text) << azimuth;
  EXPECT_EQ(compassPointName(messages, std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(compassPointNames(messages),
            (std::vector<std::string>{"<direction_north>", "<direction_northeast>", "<direction_east>",
                                      "<direction_southeast>", "<direction_south>", "<direction_southwest>",
                                      "<direction_west>", "<direction_northwest>"}));
}

TEST_F(EphemerisFormatsTest, DegreesOneDecimalUseTheLocaleFormat) {
  // Unlike the altitude text, this one has no plus, uses a plain hyphen as minus and groups
  // thousands, as in 1.234,6°.
  EXPECT_EQ(formatDegreesOneDecimal({"en_US"}, 12.34), "12.3°");
  EXPECT_EQ(formatDegreesOneDecimal({"de_DE"}, 1234.56), "1.234,6°");
  EXPECT_EQ(formatDegreesOneDecimal({"en_US"}, -0.25), "-0.3°");
}

}  // namespace
}  // namespace orvane::common
