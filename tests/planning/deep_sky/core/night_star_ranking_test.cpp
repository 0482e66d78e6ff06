/*
 * Ranks named bright stars for one computed night over Paris and checks which get in, in what
 * order, and how star names are shown. computeNightWindow supplies the night, then
 * rankStarsTonight filters by faintest magnitude and puts the best score first, with moonlight
 * left unrestricted. Separate tests cover the clamping of a stored magnitude limit and the
 * translated names.
 */
#include "planning/deep_sky/core/night_star_ranking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/zoned_date_time.h"
#include "planning/deep_sky/core/star_names.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kHour = 3600000;
constexpr double kParisLat = 48.85;
constexpr double kParisLon = 2.35;

// Takes 21:00 as if it were UTC, moves back an hour and attaches a fixed offset of 3600 s, which
// yields 21:00 local time, or 20:00 UTC. This fits winter dates only, as no daylight saving is
// applied.
base::ZonedDateTime parisEvening(int year, int month, int day) {
  return base::ZonedDateTime::fromMillisecondsSinceEpoch(
      base::ZonedDateTime::utc(year, month, day, 21).millisecondsSinceEpoch() - kHour, 3600);
}

SkyTargetRankingSettings anyMoon() {
  return {.minTargetAltitude = 20,
          .moonlight = {.policy = common::MoonlightPolicy::unrestricted},
          .statusGood = 0xFF00FF00u,
          .statusCaution = 0xFFFFFF00u,
          .statusBad = 0xFFFF0000u};
}

std::vector<std::string> names(const std::vector<RankedNightStar>& ranked) {
  std::vector<std::string> out;
  for (const RankedNightStar& star : ranked) out.push_back(star.name);
  return out;
}

// Winter stars high over Paris on a January night (J2000, hours and degrees).
const std::vector<NightStarCandidate> kStars = {
    {"Betelgeuse", 5.9195, 7.4071, 0.45, 1.85}, {"Rigel", 5.2423, -8.2016, 0.18, -0.03},
    {"Capella", 5.2782, 45.9980, 0.08, 0.80},   {"Mirfak", 3.4054, 49.8612, 1.79, 0.48},
    {"Alhena", 6.6285, 16.3993, 1.93, 0.00},    {"Castor", 7.5767, 31.8883, 2.00, 0.03},
    {"Alphard", 9.4598, -8.6586, 2.01, 1.44},   {"Mirach", 1.1622, 35.6206, 2.05, 1.58},
    {std::nullopt, 5.5, 30, 1.0, 0.2},          {"", 5.6, 31, 1.0, 0.2},
    {"Nameless glow", 4.6, 40, NAN, 0.5},
};

TEST(NightStarRanking, TheFilterKeepsNamedStarsUpToTheFaintestMagnitude) {
  const auto window = computeNightWindow(parisEvening(2026, 1, 18), kParisLat, kParisLon, -18);
  ASSERT_TRUE(window);
  const std::vector<std::string> bright =
      names(rankStarsTonight(kStars, 2.0, *window, kParisLat, kParisLon, anyMoon()));
  // Magnitude 2.00 is in, 2.01 and 2.05 are out; an unknown magnitude stays;
  // stars without a name never show.
  for (const char* in : {"Capella", "Rigel", "Betelgeuse", "Castor", "Nameless glow"}) {
    EXPECT_NE(std::find(bright.begin(), bright.end(), in), bright.end()) << in;
  }
  for (const char* out : {"Alphard", "Mirach", ""}) {
    EXPECT_EQ(std::find(bright.begin(), bright.end(), out), bright.end()) << out;
  }
  // Eleven candidates less the two without a name and the two fainter than 2.0.
  EXPECT_EQ(bright.size(), 7u);

  const auto all = rankStarsTonight(kStars, 4.0, *window, kParisLat, kParisLon, anyMoon());
  EXPECT_EQ(all.size(), 9u);
  // Best score first; the star without a magnitude has no score and comes last.
  ASSERT_EQ(all.back().name, "Nameless glow");
  // The loop stops short of the last star, whose NAN magnitude makes any <= comparison false.
  // Among the others, equal scores put the brighter star, the one with the smaller magnitude,
  // first.
  for (std::size_t i = 1; i + 1 < all.size(); ++i) {
    EXPECT_TRUE(all[i - 1].ranking.score > all[i].ranking.score ||
                (all[i - 1].ranking.score == all[i].ranking.score && all[i - 1].star.magnitude <= all[i].star.magnitude))
        << all[i - 1].name << " before " << all[i].name;
  }
}

TEST(NightStarRanking, AStoredFilterIsClampedToTwoToFour) {
  const struct {
    std::optional<double> stored;
    double chosen;
  } cases[] = {{std::nullopt, 2.0}, {NAN, 2.0}, {1.0, 2.0}, {2.0, 2.0}, {3.0, 3.0}, {4.0, 4.0}, {6.5, 4.0}};
  // NAN needs a case of its own, since it compares false with both bounds; like a missing value it
  // falls back to 2.0.
  for (const auto& c : cases) {
    EXPECT_EQ(clampedFaintestStarMagnitude(c.stored), c.chosen) << (c.stored ? *c.stored : -1);
  }
}

TEST(StarNames, TranslatedNamesFollowTheEnglishNameOutsideEnglish) {
  const SkyNameLocale english{"en", "", ""};
  const SkyNameLocale greek{"el", "", ""};
  EXPECT_EQ(starDisplayName(english, "Sirius"), "Sirius");
  EXPECT_EQ(starDisplayName(greek, "Sirius"), "Sirius (Σείριος)");
  EXPECT_EQ(localisedStarName(greek, "Sirius"), "Σείριος");
  // Without a locale the English name stands alone.
  EXPECT_EQ(starDisplayName(std::nullopt, "Sirius"), "Sirius");
  // A name the table does not know is shown as it is.
  EXPECT_EQ(starDisplayName(greek, "5.9195h 7.4071°"), "5.9195h 7.4071°");
  // An unknown name comes back unchanged here, and the display name above does not repeat it in
  // brackets.
  EXPECT_EQ(localisedStarName(greek, "5.9195h 7.4071°"), "5.9195h 7.4071°");
}

}  // namespace
}  // namespace orvane::planning
