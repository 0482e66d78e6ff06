/*
 * Pins the exact strings shown for the Sun's figures and the Chinese names of the constellations
 * along its path. The formatters are plain functions of their arguments: epoch milliseconds,
 * degrees, distances, or a locale split into language, script and region.
 */
#include "weather/sun_imagery/core/sun_info_texts.h"

#include <gtest/gtest.h>

#include "base/date_time.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// Day 1 is 8 February 1832. From there to 10 May 2024 are 70219 days = 2600 * 27 + 19, hence day
// 20. The hour before the start must wrap back to 27, which a remainder that turns negative would
// not give.
TEST(SunInfoTexts, CycleDayOfTheBartelsRotation) {
  const DateTime may = DateTime::utc(2024, 5, 10, 12);
  EXPECT_EQ(sunCycleDayText(may.millisecondsSinceEpoch()), "20 / 27");
  EXPECT_EQ(sunCycleDayText((may + base::Duration::days(27)).millisecondsSinceEpoch()), "20 / 27");
  EXPECT_EQ(sunCycleDayText(DateTime::utc(1832, 2, 8).millisecondsSinceEpoch()), "1 / 27");
  EXPECT_EQ(sunCycleDayText(DateTime::utc(1832, 2, 7, 23).millisecondsSinceEpoch()), "27 / 27");
}

TEST(SunInfoTexts, DegreesAndSize) {
  // The sign comes from the value before rounding, so -0.04 shows a minus (U+2212, not a hyphen)
  // in front of 0.0, while zero itself gets a plus.
  EXPECT_EQ(sunSignedDegreesText(-0.04), "\u22120.0\u00B0");
  EXPECT_EQ(sunSignedDegreesText(0), "+0.0\u00B0");
  EXPECT_EQ(sunSignedDegreesText(42.26), "+42.3\u00B0");
  EXPECT_EQ(sunDegreesText(187.04), "187.0\u00B0");
  // Degrees become arcminutes: 0.5271 * 60 = 31.626, shown as 31.6.
  EXPECT_EQ(sunApparentSizeText(0.5271), "31.6\u2032");
  EXPECT_EQ(sunAstronomicalUnitsText(0.983301), "0.9833 AU");
}

// Within Chinese, the script Hant or the regions HK, TW and MO select the traditional name. Other
// languages return the name passed in, even with Hant and TW.
TEST(SunZodiacName, ChineseTablesByScriptAndRegion) {
  struct Case {
    const char* language;
    const char* script;
    const char* region;
    const char* expected;
  };
  for (const Case& c : {Case{"zh", "Hant", "", "人馬座"}, Case{"zh", "", "HK", "人馬座"}, Case{"zh", "", "TW", "人馬座"},
                        Case{"zh", "", "MO", "人馬座"}, Case{"zh", "", "", "人马座"}, Case{"zh", "Hans", "CN", "人马座"},
                        Case{"ja", "", "", "Sagittarius"}, Case{"en", "Hant", "TW", "Sagittarius"}}) {
    EXPECT_EQ(sunZodiacName(c.language, c.script, c.region, "Sgr", "Sagittarius"), c.expected)
        << c.language << c.script << c.region;
  }
  EXPECT_EQ(sunZodiacName("zh", "", "", "Ori", "Orion"), "Orion") << "off the zodiac";
  // The whole table: simplified, traditional.
  const std::vector<std::array<const char*, 3>> table = {
      {"Ari", "白羊座", "白羊座"}, {"Tau", "金牛座", "金牛座"}, {"Gem", "双子座", "雙子座"}, {"Cnc", "巨蟹座", "巨蟹座"},
      {"Leo", "狮子座", "獅子座"}, {"Vir", "室女座", "室女座"}, {"Lib", "天秤座", "天秤座"}, {"Sco", "天蝎座", "天蠍座"},
      {"Oph", "蛇夫座", "蛇夫座"}, {"Sgr", "人马座", "人馬座"}, {"Cap", "摩羯座", "摩羯座"}, {"Aqr", "宝瓶座", "寶瓶座"},
      {"Psc", "双鱼座", "雙魚座"}};
  // The fallback "x" makes a symbol missing from the table show up as a mismatch.
  for (const auto& [symbol, simplified, traditional] : table) {
    EXPECT_EQ(sunZodiacName("zh", "", "", symbol, "x"), simplified) << symbol;
    EXPECT_EQ(sunZodiacName("zh", "Hant", "", symbol, "x"), traditional) << symbol;
  }
}

}  // namespace
}  // namespace orvane::weather
