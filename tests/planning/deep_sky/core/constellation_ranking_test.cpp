/*
 * Checks the ranking of constellations for one night and the tidying of alias names. Stars are
 * built into a table of constellations, the night window gives the dark hours, and the ranking
 * keeps the entries usable under the altitude and Moon settings, best score first. Fixed January
 * evenings in Paris make the outcome repeatable.
 */
#include "planning/deep_sky/core/constellation_ranking.h"

#include <gtest/gtest.h>

#include "base/zoned_date_time.h"

namespace orvane::planning {
namespace {

using common::MoonlightPolicy;

constexpr std::int64_t kHour = 3600000;
constexpr double kParisLat = 48.85;
constexpr double kParisLon = 2.35;

// 21:00 by the Paris clock, held with its offset of 3600 s: the UTC reading is moved back one
// hour, so the instant is 20:00 UTC. This fits winter dates only.
base::ZonedDateTime parisEvening(int year, int month, int day) {
  return base::ZonedDateTime::fromMillisecondsSinceEpoch(
      base::ZonedDateTime::utc(year, month, day, 21).millisecondsSinceEpoch() - kHour, 3600);
}

// Just the policy varies between the tests. The minimum altitude of 20 is the bound the best
// moments are checked against.
SkyTargetRankingSettings settingsWith(MoonlightPolicy policy) {
  return {.minTargetAltitude = 20,
          .moonlight = {.policy = policy, .maxIllumination = 0.25, .minSeparation = 30},
          .statusGood = 0xFF00FF00u,
          .statusCaution = 0xFFFFFF00u,
          .statusBad = 0xFFFF0000u};
}

// Bright stars of a few constellations (J2000, hours and degrees).
const std::vector<common::CatalogueStar> kStars = {
    {std::nullopt, 5.9195, 7.4071, 0.45},     // Betelgeuse, Ori
    {std::nullopt, 5.2423, -8.2016, 0.18},    // Rigel, Ori: brighter, represents Orion
    {std::nullopt, 6.7525, -16.7161, -1.46},  // Sirius, CMa
    {std::nullopt, 14.2610, 19.1825, -0.05},  // Arcturus, Boo
    {std::nullopt, 18.6156, 38.7837, 0.03},   // Vega, Lyr
    {std::nullopt, 0.1398, 29.0904, 2.07},    // Alpheratz, And
    {std::nullopt, 2.1195, 23.4624, 2.01},    // Hamal, Ari
    {std::nullopt, 3.4054, 49.8612, 1.79},    // Mirfak, Per
    {std::nullopt, 7.7553, 28.0262, 1.14},    // Pollux, Gem
    {std::nullopt, 10.1395, 11.9672, 1.36},   // Regulus, Leo
    {std::nullopt, 0.6751, 56.5373, 2.24},    // Schedar, Cas
};

TEST(ConstellationRanking, UsableConstellationsComeBestScoreFirst) {
  const auto window = computeNightWindow(parisEvening(2026, 1, 18), kParisLat, kParisLon, -18);
  ASSERT_TRUE(window);
  const auto ranked = rankConstellationsTonight(common::buildConstellationTable(kStars), *window, kParisLat, kParisLon,
                                                settingsWith(MoonlightPolicy::unrestricted));
  ASSERT_GE(ranked.size(), 5u);
  for (std::size_t i = 1; i < ranked.size(); ++i) {
    const RankedNightTarget& before = ranked[i - 1].ranking;
    const RankedNightTarget& after = ranked[i].ranking;
    // Equal scores are ordered by magnitude, the smaller and therefore brighter first; with equal
    // magnitudes as well, either order passes.
    EXPECT_TRUE(before.score > after.score ||
                (before.score == after.score && ranked[i - 1].entry.magnitude <= ranked[i].entry.magnitude));
  }
  // Every row has its best moment in the dark, at least at the lowest usable altitude.
  for (const RankedConstellation& row : ranked) {
    EXPECT_GE(row.ranking.best.timeMs, window->darkStartMs) << row.entry.abbreviation;
    EXPECT_LE(row.ranking.best.timeMs, window->darkEndMs) << row.entry.abbreviation;
    EXPECT_GE(row.ranking.best.altitude, 20) << row.entry.abbreviation;
  }
}

TEST(ConstellationRanking, AFullMoonUnderTheBelowHorizonPolicyLeavesNothingUsable) {
  // Full Moon on 3 January 2026: it stands above Paris the whole dark night.
  const auto window = computeNightWindow(parisEvening(2026, 1, 3), kParisLat, kParisLon, -18);
  ASSERT_TRUE(window);
  // Table and window are shared by both calls, so the policy is the sole difference and the empty
  // result can be put down to the Moon, not to altitude or missing darkness.
  const common::ConstellationTable table = common::buildConstellationTable(kStars);
  EXPECT_TRUE(
      rankConstellationsTonight(table, *window, kParisLat, kParisLon, settingsWith(MoonlightPolicy::belowHorizon))
          .empty());
  EXPECT_FALSE(
      rankConstellationsTonight(table, *window, kParisLat, kParisLon, settingsWith(MoonlightPolicy::unrestricted))
          .empty());
}

TEST(UniqueAliases, KeepsTrimmedNamesThatDifferFromTheTitleAndEachOther) {
  struct Case {
    std::string title;
    std::vector<std::string> names;
    std::vector<std::string> aliases;
  };
  // Comparison ignores case, also beyond ASCII as the Greek row shows, and the first spelling
  // wins. For Lyra, the padded Lyr is trimmed and kept, the blanks are dropped, LYR repeats Lyr
  // and Lyra repeats the title, which leaves Lyr.
  const std::vector<Case> cases = {
      {"Orione", {"Orion", "Ori"}, {"Orion", "Ori"}},
      {"Orion", {"orion", "Ori"}, {"Ori"}},
      {"Lyra", {"  Lyr ", "", "   ", "LYR", "Lyra"}, {"Lyr"}},
      {"Ωρίων", {"ΩΡΊΩΝ", "Orion"}, {"Orion"}},
  };
  for (const Case& c : cases) EXPECT_EQ(uniqueAliases(c.title, c.names), c.aliases) << c.title;
}

}  // namespace
}  // namespace orvane::planning
