/*
 * Checks that a station transit's identity is its name plus its time in whole milliseconds, for
 * the text key, equality and hash alike.
 */
#include "aerospace/station_transits/transit_ids.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace orvane::aerospace {
namespace {

TEST(TransitIds, KeyIsNameBarAndWholeMilliseconds) {
  const auto time = base::DateTime::fromMillisecondsSinceEpoch(1767225600123, true);
  EXPECT_EQ(transitIdKey(StationTransitId{time, "ISS"}), "ISS|1767225600123");
}

TEST(TransitIds, SameMillisecondInAnyZoneIsEqualAndHashesAlike) {
  const auto utc = base::DateTime::fromMillisecondsSinceEpoch(1767225600123, true);
  // The extra 400 µs stay within millisecond ...123, so the two ids must be equal; equal ids need
  // equal hashes or the set lookup below would miss.
  const auto local = utc.toLocal().add(base::Duration::microseconds(400));
  const StationTransitId a{utc, "ISS"}, b{local, "ISS"};
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<StationTransitId>{}(a), std::hash<StationTransitId>{}(b));
  EXPECT_NE(a, (StationTransitId{utc, "iss"})) << "names compare with their case";
  EXPECT_NE(a, (StationTransitId{utc.add(base::Duration::milliseconds(1)), "ISS"}));
  std::unordered_set<StationTransitId> seen{a};
  EXPECT_TRUE(seen.contains(b));
}

}  // namespace
}  // namespace orvane::aerospace
