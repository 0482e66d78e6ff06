/*
 * Compares the texts made from one fixed day summary with exact strings for the sun, moon and sky
 * targets. The expected strings pin the order of the texts, the rounding, the signs and the
 * locale's decimal mark.
 */
#include "home/sky_search/sun_moon_summary_texts.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

// Several values sit on a rounding edge: 95.25 must become 95.3 and 74.5 must become 75, so ties
// go up, not to the even digit.
const SunMoonDaySummary kSnapshot{.moonAltitude = -0.5,
                                  .moonAzimuth = 95.25,
                                  .moonPhaseAngle = 60,
                                  .moonIlluminatedPercent = 74.5,
                                  .moonDistanceKm = 384'000,
                                  .sunAltitude = 12.3,
                                  .sunAzimuth = 201.04};

TEST(SunMoonSummaryTextsTest, SunRowHasTheSunsAltitudeAndAzimuth) {
  EXPECT_EQ(sunMoonSummaryTexts({"en_US"}, SkySearchTarget::sun, kSnapshot),
            (std::vector<std::string>{"+12.3°", "201.0°"}));
}

TEST(SunMoonSummaryTextsTest, MoonAndSkyRowsHaveTheMoonThenTheSunsAltitude) {
  for (const SkySearchTarget target : {SkySearchTarget::moon, SkySearchTarget::sky}) {
    SCOPED_TRACE(static_cast<int>(target));
    EXPECT_EQ(sunMoonSummaryTexts({"en_US"}, target, kSnapshot),
              (std::vector<std::string>{"\u22120.5°", "95.3°", "75%", "+12.3°"}));
  }
}

// A share of 0.4 must read "0%", with no decimal, while 95.25 still reads "95,3°" with the German
// comma.
TEST(SunMoonSummaryTextsTest, LitPercentIsWholeAndAnglesFollowTheLocale) {
  SunMoonDaySummary dim = kSnapshot;
  dim.moonIlluminatedPercent = 0.4;
  const std::vector<std::string> texts = sunMoonSummaryTexts({"de_DE"}, SkySearchTarget::moon, dim);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "\u22120,5°");
  EXPECT_EQ(texts[1], "95,3°");
  EXPECT_EQ(texts[2], "0%");
}

}  // namespace
}  // namespace orvane::home
