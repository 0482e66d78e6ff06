/*
 * Checks how a latitude and longitude become text in the display formats, along with localized
 * body names and colour ramps. Some calls pass the format and decimals in, while
 * formatCoordinatePair, formatLatitudeText and formatLongitudeText take the format from the shared
 * DisplaySettings, so tests that change it put it back before they end. Where a grid format has no
 * reference for a latitude, the text falls back to decimal degrees. The name lookups end in
 * English, and the ramps hold their end colours outside their range.
 */
#include "common/format/coordinate_formatters.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/format/body_names.h"
#include "common/format/core/color_ramps.h"
#include "common/format/hemisphere_coordinates.h"
#include "common/format/plus_code.h"
#include "common/geo/utm_mgrs.h"
#include "common/settings/display_settings.h"

namespace orvane::common {
namespace {

TEST(CoordinateFormatters, EveryFormatOfTheSamplePoint) {
  // The 0.7749° of latitude is 46.494′, and the 0.494′ is 29.64 seconds, written as 30. UTM rounds
  // to the metre while MGRS cuts off, which is why the same easting ends in 551131 and in 51130.
  const std::pair<CoordinateFormat, const char*> cases[] = {
      {CoordinateFormat::decimal, "37.774900°N, 122.419400°W"},
      {CoordinateFormat::decimalPlain, "37.774900, -122.419400"},
      {CoordinateFormat::dms, "37°46'30\"N, 122°25'10\"W"},
      {CoordinateFormat::ddm, "37°46.494′N, 122°25.164′W"},
      {CoordinateFormat::utm, "10S 551131 4180999"},
      {CoordinateFormat::mgrs, "10S EG 51130 80998"},
      {CoordinateFormat::plusCode, "849VQHFJ+X6"},
  };
  for (const auto& [format, text] : cases) EXPECT_EQ(coordinateFormatExample(format), text);
}

TEST(CoordinateFormatters, SeparatorDecimalsAndSouthernWesternLetters) {
  EXPECT_EQ(formatCoordinatesAs(CoordinateFormat::decimal, 2, -33.8568, 151.2153, " / "), "33.86°S / 151.22°E");
  // The sign survives rounding, so -0.4 reads -0. The tie 0.5 goes up to 1, where printf would
  // round to the even 0.
  EXPECT_EQ(formatCoordinatesAs(CoordinateFormat::decimalPlain, 0, -0.4, 0.5), "-0, 1");
  // -0.0001° is 0.36 seconds west: it rounds to nothing, yet the letter comes from the value
  // before rounding.
  EXPECT_EQ(formatCoordinatesAs(CoordinateFormat::dms, 0, 0, -0.0001), "0°00'00\"N, 0°00'00\"W");
  // 0.999999° is 59 minutes and 59.9964 seconds; without the carry the text would show 60 seconds.
  EXPECT_EQ(formatCoordinatesAs(CoordinateFormat::dms, 0, 10.999999, 0), "11°00'00\"N, 0°00'00\"E")
      << "seconds that round up carry into the degrees";
}

TEST(CoordinateFormatters, GridFormatsFallBackBeyondTheirLatitudes) {
  // The decimals argument reaches the fallback, giving four places here and one in the next call.
  // The upper bound is inclusive: 84° still has a UTM reference, 84.5° has none.
  EXPECT_EQ(formatCoordinatesAs(CoordinateFormat::utm, 4, 85, 10), "85.0000°N, 10.0000°E");
  EXPECT_EQ(formatCoordinatesAs(CoordinateFormat::mgrs, 1, -80.5, -10), "80.5°S, 10.0°W");
  EXPECT_EQ(common::formatUtm(84.5, 0), std::nullopt);
  EXPECT_NE(common::formatUtm(84, 0), std::nullopt);
}

TEST(CoordinateFormatters, UtmOnTheCentralMeridianAndSouthOfTheEquator) {
  // On a central meridian the easting is the false easting and the northing is
  // 0.9996 times the meridian arc (4,984,944.378 m from the equator to 45°).
  EXPECT_EQ(common::formatUtm(45, 9), "32T 500000 4982950");
  EXPECT_EQ(common::formatUtm(0, 3), "31N 500000 0000000");
  // South of the equator the northing counts from a false 10,000,000 m: 10,000,000 − 4,982,950.4
  // is 5,017,049.6, rounded to 5017050.
  EXPECT_EQ(common::formatUtm(-45, 9), "32G 500000 5017050");
  // Plain division, (180 + 180) / 6 + 1, would give a zone 61 that does not exist. Zone 60 is
  // centred on 177°, so the point lies 3° east of it, 333,979 m beyond the false easting.
  EXPECT_EQ(common::formatUtm(0, 180), "60N 833979 0000000") << "180° lies in zone 60";
  EXPECT_EQ(common::formatMgrs(45, 9), "32T NQ 00000 82950");
}

TEST(CoordinateFormatters, DegreeFormatsPadAndRound) {
  // DMS and DDM take no notice of the four decimals: DMS writes whole seconds and DDM three places
  // of minutes. Minutes are padded to two digits but degrees are not, so 5.1191667 reads
  // 5°07.150′.
  const struct {
    CoordinateFormat format;
    int decimals;
    double latitude, longitude;
    const char* text;
  } cases[] = {
      {CoordinateFormat::decimal, 4, 37.7749, -122.4194, "37.7749°N, 122.4194°W"},
      {CoordinateFormat::decimal, 4, 0, 0, "0.0000°N, 0.0000°E"},
      {CoordinateFormat::decimalPlain, 4, -33.8568, 151.2153, "-33.8568, 151.2153"},
      {CoordinateFormat::ddm, 4, 5.1191667, -0.0833333, "5°07.150′N, 0°05.000′W"},
      {CoordinateFormat::ddm, 4, -33.8568, 151.2153, "33°51.408′S, 151°12.918′E"},
      {CoordinateFormat::dms, 4, 10.99999, -0.5, "11°00'00\"N, 0°30'00\"W"},
      {CoordinateFormat::dms, 4, -33.8568, 151.2153, "33°51'24\"S, 151°12'55\"E"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatCoordinatesAs(c.format, c.decimals, c.latitude, c.longitude), c.text);
  }
}

TEST(CoordinateFormatters, ThePairFollowsTheChosenFormat) {
  auto& settings = DisplaySettings::instance();
  // The settings are one instance for the whole process. The test starts from the defaults and
  // resets again at the end, since a format left behind would change what later tests read.
  settings.resetForTesting();
  EXPECT_EQ(formatCoordinatePair(37.7749, -122.4194), "37.7749, -122.4194") << "decimal without symbols at first";
  settings.setCoordinateFormat(CoordinateFormat::decimal);
  EXPECT_EQ(formatCoordinatePair(37.7749, -122.4194), "37.7749°N, 122.4194°W");
  EXPECT_EQ(formatCoordinatePair(37.7749, -122.4194, 2, " / "), "37.77°N / 122.42°W");
  settings.setCoordinateFormat(CoordinateFormat::mgrs);
  EXPECT_EQ(formatCoordinatePair(37.7749, -122.4194), "10S EG 51130 80998");
  EXPECT_EQ(formatCoordinatePair(84.5, 10), "84.5000°N, 10.0000°E") << "beyond the grid: decimal degrees";
  settings.setCoordinateFormat(CoordinateFormat::plusCode);
  EXPECT_EQ(formatCoordinatePair(37.7749, -122.4194), "849VQHFJ+X6");
  settings.resetForTesting();
}

TEST(CoordinateFormatters, PlusCodes) {
  EXPECT_EQ(formatPlusCode(47.365590, 8.524997), "8FVC9G8F+6X");
  EXPECT_EQ(formatPlusCode(37.4220, -122.0841), "849VCWC8+R9");
  // A code names a cell, not a point. Latitude 90 has no cell above it and falls into the topmost
  // one, and longitude 180 wraps to -180.
  EXPECT_EQ(formatPlusCode(90, 180), formatPlusCode(89.9999999, -180)) << "pole and antimeridian cells";
  EXPECT_EQ(formatPlusCode(120, 0), formatPlusCode(90, 0)) << "latitude clamped";
}

TEST(BodyNames, LanguageRowsWithEnglishFallback) {
  struct Case {
    const char* locale;
    const char* english;
    const char* name;
  };
  // Script or region picks the Chinese form: TW and Hant give 太陽, CN gives 太阳. The old codes iw
  // and in reach the Hebrew and Indonesian names.
  const Case cases[] = {
      {"de_DE", "Moon", "Mond"},       {"zh_CN", "Sun", "太阳"},      {"zh_TW", "Sun", "太陽"},
      {"zh_Hant_HK", "Sun", "太陽"},   {"nb_NO", "Sun", "Sola"},      {"he_IL", "Mars", "מאדים"},
      {"id_ID", "Venus", "Venus"},     {"id_ID", "Sun", "Matahari"},  {"sw_KE", "Jupiter", "Jupiter"},
      {"de_DE", "Ceres", "Ceres"},     {"", "Saturn", "Saturn"},      {"pt_BR", "Pluto", "Plutão"},
      {"iw", "Moon", "ירח"},           {"in_ID", "Moon", "Bulan"},
  };
  for (const auto& c : cases) EXPECT_EQ(localizedBodyName({c.locale}, c.english), c.name) << c.locale;
  EXPECT_EQ(currentLanguageCode({""}), "en");
  EXPECT_EQ(currentLanguageCode({"zh_Hans_CN"}), "zh");
  EXPECT_EQ(currentLanguageCode({"iw"}), "he");
  EXPECT_EQ(currentLanguageCode({"in_ID"}), "id");
}

TEST(BodyNames, MilkyWayCoreLabelByLanguage) {
  // A language with body names need not have a label of its own: he_IL gets the English MWC, as do
  // bn and the empty locale.
  const struct {
    const char* locale;
    const char* label;
  } cases[] = {
      {"de_CH", "MZ"},   {"en_US", "MWC"},   {"id_ID", "PBS"},   {"in", "PBS"},  {"nb_NO", "MS"}, {"zh_TW", "銀心"},
      {"zh_Hans_CN", "银心"}, {"ko", "은하 중심"}, {"ar_EG", "م.د.ت"}, {"he_IL", "MWC"}, {"bn", "MWC"},  {"", "MWC"},
  };
  for (const auto& c : cases) EXPECT_EQ(milkyWayCoreLabel({c.locale}), c.label) << c.locale;
}

TEST(ColorRamps, AltitudeColours) {
  EXPECT_EQ(pickAltitudeColor(-100), 0xFFFF7A44u);
  EXPECT_EQ(pickAltitudeColor(0), 0xFFFF7A44u);
  EXPECT_EQ(pickAltitudeColor(250), 0xFFFF8246u) << "midway: green 0x82, blue 69.5 rounded";
  EXPECT_EQ(pickAltitudeColor(500), 0xFFFF8A47u);
  EXPECT_EQ(pickAltitudeColor(40000), 0xFFFF40FFu);
  EXPECT_EQ(pickAltitudeColor(50000), 0xFFFF40FFu);
}

TEST(ColorRamps, InterpolatedStops) {
  // Two stops share position 10, which makes a hard edge from blue to red. Alpha is interpolated
  // like the colours, so at 5 alpha and blue are both 127.5, rounded to 0x80.
  const std::vector<ColorStop> stops{{0, 0x00000000}, {10, 0xFF0000FF}, {10, 0xFFFF0000}, {20, 0xFF00FF00}};
  EXPECT_EQ(interpolateColorStops(stops, -5), 0x00000000u);
  EXPECT_EQ(interpolateColorStops(stops, 5), 0x80000080u);
  EXPECT_EQ(interpolateColorStops(stops, 10), 0xFF0000FFu) << "the first stop at the position";
  EXPECT_EQ(interpolateColorStops(stops, 15), 0xFF808000u);
  EXPECT_EQ(interpolateColorStops(stops, 25), 0xFF00FF00u);
  // NaN has no place among the stops and takes the first stop's colour. An empty list has no
  // colour to give, so it throws.
  EXPECT_EQ(interpolateColorStops(stops, std::numeric_limits<double>::quiet_NaN()), 0x00000000u);
  EXPECT_EQ(interpolateColorStops({{3, 0xFF123456}}, 7), 0xFF123456u);
  EXPECT_THROW(interpolateColorStops({}, 1), std::invalid_argument);
}

TEST(CoordinateTexts, OneCoordinateInTheUsersFormat) {
  // The loop changes the shared setting, so the value found here is written back after it.
  const CoordinateFormat before = DisplaySettings::instance().coordinateFormat();
  // Negative zero counts as north, so -0.0 reads 0.0000°N without a minus or an S.
  const struct {
    CoordinateFormat format;
    double latitude;
    double longitude;
    const char* latitudeText;
    const char* longitudeText;
  } cases[] = {
      {CoordinateFormat::decimal, -33.8688, 151.2093, "33.8688°S", "151.2093°E"},
      {CoordinateFormat::decimalPlain, -33.8688, 151.2093, "-33.8688", "151.2093"},
      {CoordinateFormat::decimal, -0.0, 0, "0.0000°N", "0.0000°E"},
      {CoordinateFormat::ddm, 12.5, 0.01, "12°30.000′N", "0°00.600′E"},
      {CoordinateFormat::ddm, 48.8566, -2.3522, "48°51.396′N", "2°21.132′W"},
      {CoordinateFormat::dms, 48.8566, 10.99999, "48°51'24\"N", "11°00'00\"E"},
      // The grid formats need both coordinates: one alone reads as decimal.
      {CoordinateFormat::utm, 48.8566, -2.3522, "48.8566°N", "2.3522°W"},
      {CoordinateFormat::plusCode, -33.8688, 151.2093, "33.8688°S", "151.2093°E"},
  };
  for (const auto& c : cases) {
    DisplaySettings::instance().setCoordinateFormat(c.format);
    EXPECT_EQ(formatLatitudeText(c.latitude), c.latitudeText);
    EXPECT_EQ(formatLongitudeText(c.longitude), c.longitudeText);
  }
  DisplaySettings::instance().setCoordinateFormat(before);
}

TEST(CoordinateTexts, DmsAndDdmOfANonFiniteValueReadAsADash) {
  // Neither value can be split into degrees and minutes, so the dash replaces the whole text,
  // hemisphere letter included.
  for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(formatDms("N", "S", value), "—");
    EXPECT_EQ(formatDdm("E", "W", value), "—");
  }
}

}  // namespace
}  // namespace orvane::common
