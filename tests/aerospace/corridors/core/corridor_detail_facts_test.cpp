// The facts the corridor detail panel shows: the main aircraft type, the
// directions of the ends, the busiest hour and the status messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "aerospace/corridors/core/corridor_aircraft_type.h"
#include "aerospace/corridors/core/corridor_draw_fixture.h"
#include "aerospace/corridors/core/corridor_end_directions.h"
#include "aerospace/corridors/core/corridor_hourly_passes.h"
#include "aerospace/corridors/core/corridor_request_schedule.h"
#include "aerospace/corridors/core/corridor_status_keys.h"
#include "aerospace/corridors/core/corridor_test_support.h"

namespace orvane::aerospace {
namespace {

using T = CorridorAircraftType;
using test::kDegreesPerKm;
using test::sectionAt;

// Only the flight id and the two flags vary between the observations; the numbers are fixed
// because the type count is tested on flags alone.
CorridorObservation seen(std::string id, std::optional<bool> rotorcraft, std::optional<bool> small) {
  return {std::move(id), 0, 10000, 0, rotorcraft, small};
}

// Each inner list becomes one section, in the given order. That order matters, since both the last
// known category and the tie rule depend on which observation comes first.
CorridorResult corridorOf(std::vector<std::vector<CorridorObservation>> perSection) {
  CorridorResult corridor;
  for (auto& observations : perSection) {
    CorridorSection section = sectionAt(0, 0);
    section.observations = std::move(observations);
    corridor.sections.push_back(section);
  }
  return corridor;
}

// A true rotorcraft flag wins over any small flag. Otherwise the small flag alone decides, so a
// flight known not to be a rotorcraft but of unknown size stays unknown.
TEST(CorridorObservation, CategoryFollowsTheRotorcraftFlagThenTheSmallFlag) {
  struct Row {
    std::optional<bool> rotorcraft, small;
    T category;
  };
  const Row rows[] = {
      {true, {}, T::rotorcraft}, {true, false, T::rotorcraft}, {false, true, T::small},  {{}, true, T::small},
      {false, false, T::larger}, {{}, false, T::larger},        {false, {}, T::unknown}, {{}, {}, T::unknown},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(corridorFlightCategory({"f", 0, 0, 0, row.rotorcraft, row.small}), row.category);
  }
}

// Flights are counted by id, not by observation, and an observation without flags does not erase
// an earlier category. In the first case f2 and f3 outvote f1 by two to one.
TEST(CorridorAircraftType, AFlightKeepsItsLastKnownCategoryAndTiesGoToTheFirstCounted) {
  // f1 small then unflagged: small. f2 unflagged then rotorcraft: rotorcraft.
  EXPECT_EQ(countCorridorAircraftType(corridorOf({{seen("f1", std::nullopt, true), seen("f2", std::nullopt, std::nullopt)},
                                                  {seen("f1", std::nullopt, std::nullopt), seen("f2", true, std::nullopt)},
                                                  {seen("f3", true, std::nullopt)}})),
            T::rotorcraft)
      << "two rotorcraft, one small";
  // One larger, one small: the larger flight was met first.
  EXPECT_EQ(countCorridorAircraftType(corridorOf({{seen("L", std::nullopt, false)}, {seen("S", std::nullopt, true)}})),
            T::larger);
  // The same two flights in reverse order give the other answer, so the tie is settled by order
  // and not by a ranking of the types.
  EXPECT_EQ(countCorridorAircraftType(corridorOf({{seen("S", std::nullopt, true)}, {seen("L", std::nullopt, false)}})),
            T::small);
  // Flights without a category and a corridor without sections both end as unknown.
  EXPECT_EQ(countCorridorAircraftType(corridorOf({{seen("u", std::nullopt, std::nullopt)}})), T::unknown);
  EXPECT_EQ(countCorridorAircraftType(CorridorResult{}), T::unknown);
}

// Sections within 0.1 km of the observer are skipped, as a bearing to them says little. Of the
// four, those at 50 m are dropped, leaving 3 km east at 90 degrees and 2 km south at 180 degrees.
TEST(CorridorEndDirections, FirstAndLastSectionsBeyondATenthOfAKilometre) {
  CorridorResult corridor;
  corridor.sections = {sectionAt(0, 0.05), sectionAt(3, 0), sectionAt(0, -2), sectionAt(0.05, 0)};
  // The changed median marks this section, so the check below shows that the end carries the
  // section itself along with its bearing.
  corridor.sections[1].median = 12000;
  const auto ends = corridorEndDirections(corridor, 0, 0);
  ASSERT_TRUE(ends);
  EXPECT_NEAR(ends->first.bearingDegrees, 90, 1e-6);
  EXPECT_EQ(ends->first.section.median, 12000);
  EXPECT_NEAR(ends->last.bearingDegrees, 180, 1e-6);

  // Only one section beyond 0.1 km, or all within it: no directions.
  corridor.sections = {sectionAt(0, 0.05), sectionAt(3, 0), sectionAt(0.05, 0)};
  EXPECT_FALSE(corridorEndDirections(corridor, 0, 0));
  corridor.sections = {sectionAt(0, 0.05), sectionAt(0.09, 0)};
  EXPECT_FALSE(corridorEndDirections(corridor, 0, 0));
  EXPECT_FALSE(corridorEndDirections(CorridorResult{}, 0, 0));
}

// The flat section list ends 5 km east, but the first path ends 9 km north. A latitude of 9 km
// therefore shows that the path was used and not the list.
TEST(CorridorEndDirections, OnlyTheFirstPathCounts) {
  CorridorResult corridor;
  corridor.sections = {sectionAt(0, 5), sectionAt(0, 9), sectionAt(5, 0)};
  corridor.paths = std::vector<CorridorPathSections>{{sectionAt(0, 5), sectionAt(0, 9)}, {sectionAt(5, 0)}};
  const auto ends = corridorEndDirections(corridor, 0, 0);
  ASSERT_TRUE(ends);
  EXPECT_NEAR(ends->last.section.latitude, 9 * kDegreesPerKm, 1e-12);
}

// Passes are seconds since the epoch, and a null zone counts them in UTC. They are rounded to
// milliseconds before the hour is taken, which can move a pass into the next hour.
TEST(CorridorHourlyPasses, CountsByLocalHourAndTheBusiestIsTheEarliestMost) {
  CorridorResult corridor;
  // 1970-01-01 23:30 and 23:59:59.9996 UTC (rounds to the next millisecond: still 23 h), 00:10 UTC.
  corridor.passes = {23 * 3600 + 1800, 86399.9996, 600, 601};
  const auto utc = corridorHourlyPassCounts(corridor, nullptr);
  EXPECT_EQ(utc[23], 1);
  EXPECT_EQ(utc[0], 3) << "86399.9996 s is 86400.000 s once rounded to milliseconds";
  EXPECT_EQ(corridorBusiestHour(utc), 0);
  // Two hours east, 23:30 becomes 01:30 and the three passes of hour 0 move together to hour 2.
  const auto east = corridorHourlyPassCounts(corridor, testing::fixedZone(2 * 3600));
  EXPECT_EQ(east[1], 1);
  EXPECT_EQ(east[2], 3);

  // The braces set all 24 counts to zero, a tie across the whole day that goes to hour 0.
  std::array<int, 24> counts{};
  EXPECT_EQ(corridorBusiestHour(counts), 0) << "no passes";
  counts[23] = 4;
  EXPECT_EQ(corridorBusiestHour(counts), 23);
  // Hours 5 and 23 now both hold 4, and the earlier one wins although it was filled later.
  counts[5] = 4;
  EXPECT_EQ(corridorBusiestHour(counts), 5) << "ties to the earliest";
}

// Seven words have a message of their own; the others, including any http status such as http_503,
// share the general error key.
TEST(CorridorStatusKeys, EveryStatusWordAndTheRest) {
  const std::pair<const char*, const char*> table[] = {
      {"timeout", "aircraft_corridors_request_timeout"},
      {"pending", "aircraft_corridors_pending"},
      {"server_not_ready", "aircraft_corridors_server_not_ready"},
      {"location", "aircraft_corridors_location_missing"},
      {"no_data", "aircraft_corridors_choose_center"},
      {"monthly_limit", "aircraft_corridors_monthly_limit"},
      {"sign_in", "aircraft_corridors_request_sign_in"},
      {"network", "aircraft_corridors_error"},
      {"unavailable", "aircraft_corridors_error"},
      {"schema", "aircraft_corridors_error"},
      {"large", "aircraft_corridors_error"},
      {"http_503", "aircraft_corridors_error"},
      {"", "aircraft_corridors_error"},
  };
  for (const auto& [word, key] : table) EXPECT_EQ(corridorStatusMessageKey(word), key) << word;
}

// The schedule works with local months, so these tests fix the process time zone to Berlin. The
// setting is shared by the whole process, and tzset makes the C library read it again; TearDown
// removes it so that Berlin does not carry over into later tests.
class CorridorRequestScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TZ", "Europe/Berlin", 1), tzset(); }
  void TearDown() override { unsetenv("TZ"), tzset(); }
};

// Without a time from the controller, the next request falls on the first of the month after the
// period's end, at local midnight. The period's month is taken in local time: 23:30 UTC on 31
// March is 01:30 on 1 April in Berlin, so the answer is 1 May and not 1 April.
TEST_F(CorridorRequestScheduleTest, TheNextRequestFollowsTheLoadedAnalysisMonth) {
  const base::DateTime next = base::DateTime::local(2026, 3, 9);
  EXPECT_EQ(corridorNextRequestTime(next, base::DateTime::utc(2025, 12, 20)), next) << "the controller's own wins";
  // A period that ended in December: the 1st of January of the next year, local midnight.
  EXPECT_EQ(corridorNextRequestTime(std::nullopt, base::DateTime::utc(2025, 12, 20, 12)),
            base::DateTime::local(2026, 1, 1));
  // 23:30 UTC on 31 March is already April in Berlin.
  EXPECT_EQ(corridorNextRequestTime(std::nullopt, base::DateTime::utc(2026, 3, 31, 23, 30)),
            base::DateTime::local(2026, 5, 1));
  // With neither a given time nor a loaded period there is nothing to derive a date from.
  EXPECT_FALSE(corridorNextRequestTime(std::nullopt, std::nullopt));
}

// Either condition is enough. A next request one second ahead limits, one equal to now does not,
// and the monthly_limit status limits even without a time, while pending does not.
TEST_F(CorridorRequestScheduleTest, LimitedWhileTheNextRequestLiesAheadOrTheMonthIsUsed) {
  const base::DateTime now = base::DateTime::utc(2026, 2, 10);
  EXPECT_TRUE(corridorRequestLimited(base::DateTime::utc(2026, 2, 10, 0, 0, 1), std::nullopt, now));
  EXPECT_FALSE(corridorRequestLimited(now, std::nullopt, now)) << "not after now";
  EXPECT_FALSE(corridorRequestLimited(std::nullopt, std::string("pending"), now));
  EXPECT_TRUE(corridorRequestLimited(std::nullopt, std::string("monthly_limit"), now));
}

}  // namespace
}  // namespace orvane::aerospace
