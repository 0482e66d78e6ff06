/*
 * Checks how predictions from two sources are grouped and how a series of element sets is
 * searched. Grouping joins a TLE prediction with the OEM prediction of the same station and target
 * that lies close in time, and leaves the others in groups of their own. The series search gives
 * each set the stretch of the range in which it is in force, and is compared with a plain search
 * over one set. All instants are measured from one fixed noon, which is also the epoch of the base
 * elements.
 */
#include "aerospace/station_transits/core/station_transit_passes.h"

#include <gtest/gtest.h>

#include "aerospace/satellites/core/element_set_pick.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/core/station_transit_search.h"

namespace orvane::aerospace {
namespace {

const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

// The first 11 characters are "ISS (ZARYA)", and the new name may be of another length because the
// name line is free text. The epoch must keep its 14 characters for the fixed columns.
TleRecord issAtEpoch(const char* epoch, const char* name = "ISS") {
  std::string text = kIss;
  text.replace(text.find("24122.50000000"), 14, epoch);
  text.replace(0, 11, name);
  return parseTle(text);
}

const base::DateTime kNoon = base::DateTime::utc(2024, 5, 1, 12);

StationTransitPrediction at(const std::string& name, int seconds, TransitTarget target = TransitTarget::sun) {
  StationTransitPrediction p;
  p.name = name;
  p.time = kNoon.add(base::Duration::seconds(seconds));
  p.target = target;
  return p;
}

// Flattens each prediction to name@seconds after noon, keeping the order of groups and members, so
// a mismatch prints readably. The target is not shown.
std::vector<std::vector<std::string>> namesAndSeconds(const std::vector<std::vector<StationTransitPrediction>>& groups) {
  std::vector<std::vector<std::string>> out;
  for (const auto& group : groups) {
    std::vector<std::string> row;
    for (const auto& p : group) row.push_back(p.name + "@" + std::to_string(p.time.difference(kNoon).inSeconds()));
    out.push_back(row);
  }
  return out;
}

TEST(StationTransitPassesTest, TleAndOemTwinsPairWithinTenMinutes) {
  using Groups = std::vector<std::vector<std::string>>;
  // The input is not in time order, yet the TLE prediction leads its pair and the group starting
  // at 0 s precedes the one at 5 s.
  EXPECT_EQ(namesAndSeconds(pairTleAndOemPredictions({at("ISS (OEM)", 30), at("ISS (TLE)", 0), at("CSS", 5)})),
            (Groups{{"ISS (TLE)@0", "ISS (OEM)@30"}, {"CSS@5"}}));
  EXPECT_EQ(namesAndSeconds(pairTleAndOemPredictions({at("ISS (TLE)", 0), at("ISS (OEM)", 600)})),
            (Groups{{"ISS (TLE)@0", "ISS (OEM)@600"}}))
      << "exactly 10 minutes still pairs";
  EXPECT_EQ(namesAndSeconds(pairTleAndOemPredictions({at("ISS (TLE)", 0), at("ISS (OEM)", 660)})),
            (Groups{{"ISS (TLE)@0"}, {"ISS (OEM)@660"}}))
      << "11 minutes apart: each its own group";
  // The OEM prediction is 50 s from both TLE predictions and can be used once, so the second TLE
  // prediction stays alone.
  EXPECT_EQ(namesAndSeconds(pairTleAndOemPredictions({at("ISS (TLE)", 0), at("ISS (TLE)", 100), at("ISS (OEM)", 50)})),
            (Groups{{"ISS (TLE)@0", "ISS (OEM)@50"}, {"ISS (TLE)@100"}}))
      << "the earlier TLE prediction takes the twin";
  // Both OEM predictions are 60 s from the TLE one. The unused one at 0 s forms its own group,
  // which comes first by time.
  EXPECT_EQ(namesAndSeconds(pairTleAndOemPredictions({at("ISS (TLE)", 60), at("ISS (OEM)", 0), at("ISS (OEM)", 120)})),
            (Groups{{"ISS (OEM)@0"}, {"ISS (TLE)@60", "ISS (OEM)@120"}}))
      << "on equal differences the later one wins";
  EXPECT_EQ(namesAndSeconds(pairTleAndOemPredictions({at("ISS (TLE)", 0), at("ISS (OEM)", 10, TransitTarget::moon)})),
            (Groups{{"ISS (TLE)@0"}, {"ISS (OEM)@10"}}))
      << "another target is no twin";
  // The names without their suffix must match too: ISS and CSS stay apart though only 10 s
  // separate them.
  EXPECT_EQ(namesAndSeconds(pairTleAndOemPredictions({at("ISS (TLE)", 0), at("CSS (OEM)", 10)})),
            (Groups{{"ISS (TLE)@0"}, {"CSS (OEM)@10"}}));
}

TEST(StationTransitPassesTest, TheSetInForceIsTheLatestNotAfterTheInstant) {
  const std::vector<TleRecord> sets{issAtEpoch("24125.00000000", "ISS C"), issAtEpoch("24120.00000000", "ISS A"),
                                    issAtEpoch("24121.50000000", "ISS B"), issAtEpoch("24121.50000000", "ISS B2")};
  // Noon on 1 May is day 122.5. Day 125 is still ahead, so the latest epoch reached is 121.5, held
  // by two sets.
  EXPECT_EQ(pickElementSetForTime(sets, kNoon).name, "ISS B") << "the first of equal epochs";
  // This is day 120.5, between ISS A at 120.0 and ISS B at 121.5.
  EXPECT_EQ(pickElementSetForTime(sets, base::DateTime::utc(2024, 4, 29, 12)).name, "ISS A") << "an epoch itself";
  EXPECT_EQ(pickElementSetForTime(sets, base::DateTime::utc(2024, 1, 1)).name, "ISS A") << "before every epoch";
  EXPECT_EQ(pickElementSetForTime(sets, base::DateTime::utc(2025, 1, 1)).name, "ISS C");
}

TEST(StationTransitPassesTest, ASeriesWhoseFirstEpochLiesAheadIsUsedFromTheRangeStart) {
  // One ISS set two days after the range start: its interval is the whole
  // range, so the series finds what a plain search over that set finds.
  const TleRecord set = issAtEpoch("24124.50000000");
  const base::DateTime start = kNoon;
  const std::vector<TransitTarget> targets{TransitTarget::sun, TransitTarget::moon};
  const auto series = predictOverElementSets(3, {set}, start, "ISS (OEM)", targets, 35.68, 139.77, 0.109, 200);
  const auto plain = predictStationTransits(3, {{"ISS (OEM)", set, 0.109}}, start, 35.68, 139.77, 200, targets);
  // Without at least one transit the comparison would pass on two empty lists.
  ASSERT_FALSE(plain.empty());
  // Equal sizes must hold before the loop, which indexes both lists with one counter.
  ASSERT_EQ(series.size(), plain.size());
  for (std::size_t i = 0; i < series.size(); ++i) EXPECT_EQ(series[i].time, plain[i].time);
  // With no element sets there is nothing to search, and the result is empty.
  EXPECT_TRUE(predictOverElementSets(3, {}, start, "ISS (OEM)", targets, 35.68, 139.77, 0.109, 200).empty());
}

}  // namespace
}  // namespace orvane::aerospace
