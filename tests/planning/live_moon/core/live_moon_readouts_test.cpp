// The readouts of the live Moon page: signed angles, landmark positions,
// phase and constellation names, the perigee row's apsis, the thumbnail
// size and the time-lapse instants.
#include "planning/live_moon/core/live_moon_readouts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

TEST(LiveMoonReadouts, SignedAnglesTakeTheMinusSignOnlyBelowZero) {
  // The sign comes from the value before rounding, so -0.04 keeps its minus although it prints as
  // 0.0, while -0.0 is not below zero and gets a plus. 7.25 is an exact tie in binary and rounds
  // to the even 7.2; the double nearest 0.05 lies just above it and rounds up to 0.1.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {-0.04, "\u22120.0"}, {-0.0, "+0.0"}, {0.0, "+0.0"}, {12.34, "+12.3"}, {-7.25, "\u22127.2"}, {0.05, "+0.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatSignedOneDecimal(c.value), c.text) << c.value;
}

// The letter replaces the sign, so the number is printed as a magnitude: -11.22 becomes 11.2°W.
TEST(LiveMoonReadouts, PositionsNameTheHemispheresWithZeroCountingNorthAndEast) {
  EXPECT_EQ(landmarkPositionText(-43.3, -11.22), "43.3°S · 11.2°W");
  EXPECT_EQ(landmarkPositionText(0.0, 0.0), "0.0°N · 0.0°E");
  EXPECT_EQ(landmarkPositionText(51.62, 61.04), "51.6°N · 61.0°E");
}

TEST(LiveMoonReadouts, PrincipalPhasesAreNamedByTheirRoundedTarget) {
  EXPECT_EQ(principalPhaseKey(0), "text_new_moon");
  EXPECT_EQ(principalPhaseKey(0.4), "text_new_moon");
  EXPECT_EQ(principalPhaseKey(90), "text_first_quarter");
  EXPECT_EQ(principalPhaseKey(180), "text_full_moon");
  EXPECT_EQ(principalPhaseKey(270), "text_last_quarter");
  // 45 matches none of the four targets and falls through to the last quarter, so that key is also
  // the default.
  EXPECT_EQ(principalPhaseKey(45), "text_last_quarter");
}

TEST(LiveMoonReadouts, ConstellationsAreChineseOnlyInAChineseLocaleAndForTheirSixteenSymbols) {
  const LandmarkLocale simplified{"zh", "", ""};
  const LandmarkLocale hant{"zh", "Hant", ""};
  const LandmarkLocale taiwan{"zh", "", "TW"};
  const LandmarkLocale english{"en", "", "US"};
  const struct {
    const char* symbol;
    const char* simplified;
    const char* traditional;
  } table[] = {
      {"Ari", "白羊座", "白羊座"}, {"Tau", "金牛座", "金牛座"}, {"Gem", "双子座", "雙子座"},
      {"Cnc", "巨蟹座", "巨蟹座"}, {"Leo", "狮子座", "獅子座"}, {"Vir", "室女座", "室女座"},
      {"Lib", "天秤座", "天秤座"}, {"Sco", "天蝎座", "天蠍座"}, {"Oph", "蛇夫座", "蛇夫座"},
      {"Sgr", "人马座", "人馬座"}, {"Cap", "摩羯座", "摩羯座"}, {"Aqr", "宝瓶座", "寶瓶座"},
      {"Psc", "双鱼座", "雙魚座"}, {"Cet", "鲸鱼座", "鯨魚座"}, {"Ori", "猎户座", "獵戶座"},
      {"Sex", "六分仪座", "六分儀座"},
  };
  // Script Hant alone or country TW alone is enough for the traditional form; a bare zh gives the
  // simplified one. In English the name passed in comes back unchanged.
  for (const auto& row : table) {
    EXPECT_EQ(constellationDisplayName(row.symbol, "Name", simplified), row.simplified) << row.symbol;
    EXPECT_EQ(constellationDisplayName(row.symbol, "Name", hant), row.traditional) << row.symbol;
    EXPECT_EQ(constellationDisplayName(row.symbol, "Name", taiwan), row.traditional) << row.symbol;
    EXPECT_EQ(constellationDisplayName(row.symbol, "Name", english), "Name") << row.symbol;
  }
  EXPECT_EQ(constellationDisplayName("Tau", "Taurus", LandmarkLocale{"zh", "", "HK"}), "金牛座");
  EXPECT_EQ(constellationDisplayName("Gem", "Gemini", LandmarkLocale{"zh", "", "MO"}), "雙子座");
  EXPECT_EQ(constellationDisplayName("Sgr", "Sagittarius", LandmarkLocale{"zh", "Hans", "CN"}), "人马座");
  // Pegasus is not in the table, so even a Chinese locale gets the name passed in.
  EXPECT_EQ(constellationDisplayName("Peg", "Pegasus", simplified), "Pegasus");
}

TEST(LiveMoonReadouts, ThePerigeeRowShowsThePerigeeElseTheFirstApsis) {
  const astro::AstroTime t(9000.0);
  const astro::ApsisInfo apogee{t, astro::ApsisKind::Apocenter, 0.0027, 405000};
  const astro::ApsisInfo perigee{t, astro::ApsisKind::Pericenter, 0.0024, 360000};
  const astro::ApsisInfo laterApogee{t, astro::ApsisKind::Apocenter, 0.0027, 404000};
  EXPECT_EQ(shownPerigee({apogee, perigee}).distanceKm, 360000);
  EXPECT_EQ(shownPerigee({perigee, apogee}).distanceKm, 360000);
  // With two apogees the first one wins, 405000 km, although the second is nearer at 404000: the
  // fallback goes by position, not by distance.
  EXPECT_EQ(shownPerigee({apogee, laterApogee}).distanceKm, 405000);
}

// The limit itself belongs to the larger size, and the diameter is a step rather than a scale:
// 309.9 still gives 64, and 500 gives no more than 310 does.
TEST(LiveMoonReadouts, TheThumbnailGrowsFromAnAvailableWidthOf310) {
  EXPECT_EQ(landmarkThumbnailDiameter(310), 74);
  EXPECT_EQ(landmarkThumbnailDiameter(309.9), 64);
  EXPECT_EQ(landmarkThumbnailDiameter(500), 74);
}

TEST(LiveMoonReadouts, ATimelapseHas72FramesFromOneSpanBeforeNowToNow) {
  const std::int64_t now = 1'800'000'000'000;
  const std::int64_t day = 24LL * 3600 * 1000;
  // 72 frames have 71 gaps between them, so the span is divided by 71. In whole milliseconds
  // 86,400,000 / 71 is 1,216,901 with 29 left over.
  const std::vector<std::int64_t> frames = liveMoonTimelapseFrames(now, day);
  ASSERT_EQ(frames.size(), 72u);
  EXPECT_EQ(frames[0], now - day);
  EXPECT_EQ(frames[1] - frames[0], 1'216'901);  // 24 h / 71, rounded down
  // The frames are counted forward from the start, so the lost remainder gathers at the end: the
  // last frame falls 29 ms before now. A remainder of a division by 71 stays below 71, which
  // bounds the gap.
  EXPECT_EQ(frames[71], now - (day - 1'216'901LL * 71));
  EXPECT_LT(now - frames[71], 71);
  const std::vector<std::int64_t> eightHours = liveMoonTimelapseFrames(now, day / 3);
  EXPECT_EQ(eightHours[0], now - day / 3);
}

}  // namespace
}  // namespace orvane::planning
