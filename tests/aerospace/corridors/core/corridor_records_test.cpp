// The queries on the corridor records: the period length, whether a stored
// site serves a point, the effective paths and the consecutive section pairs.
#include <gtest/gtest.h>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_records.h"

namespace orvane::aerospace {
namespace {

// The start is fixed and the end follows from the span, so a test varies only the radius and the
// period.
CorridorSiteResult siteOf(double radius, base::Duration span) {
  CorridorSiteResult site;
  site.latitude = 47;
  site.longitude = 8;
  site.radius = radius;
  site.start = base::DateTime::utc(2026, 1, 5);
  site.end = site.start + span;
  return site;
}

// The point `km` due east of the site centre.
common::GeoPoint eastOf(const CorridorSiteResult& site, double km) {
  return corridorDestinationPoint(km, site.latitude, site.longitude, std::numbers::pi / 2);
}

// The latitude serves as a label here, so the expected pairs can be written as plain numbers.
CorridorSection at(double latitude) {
  CorridorSection section;
  section.latitude = latitude;
  return section;
}

std::vector<std::pair<double, double>> pairLatitudes(const CorridorResult& corridor) {
  std::vector<std::pair<double, double>> out;
  for (const auto [earlier, later] : corridorSectionPairs(corridor)) out.emplace_back(earlier.latitude, later.latitude);
  return out;
}

TEST(CorridorSite, SpanIsTheDifferenceInDays) {
  EXPECT_EQ(corridorSiteSpanDays(siteOf(300, base::Duration::days(7))), 7.0);
  // Part days are kept: 36 hours is 1.5 days, and one extra second adds 1/86400.
  EXPECT_DOUBLE_EQ(corridorSiteSpanDays(siteOf(300, base::Duration::hours(36))), 1.5);
  EXPECT_DOUBLE_EQ(corridorSiteSpanDays(siteOf(300, base::Duration::days(7) + base::Duration::seconds(1))),
                   7 + 1.0 / 86400);
}

TEST(CorridorSite, CoversPointsWithinTheRadiusLessTheMargin) {
  const CorridorSiteResult site = siteOf(300, base::Duration::days(7));
  // Radius 300: the margin is 0.8 × 300 = 240 km.
  struct Row {
    double km;
    bool covered;
  };
  // A margin of 240 km leaves 60 km around the centre, so 59.9 is covered and 61 is not, though
  // both lie well inside the radius.
  for (const Row row : {Row{0, true}, Row{59.9, true}, Row{61, false}, Row{200, false}}) {
    const common::GeoPoint point = eastOf(site, row.km);
    EXPECT_EQ(corridorSiteCovers(site, point.latitude, point.longitude), row.covered) << row.km;
  }
  // A large site: the margin is the 421.2 km range of a 70,000 ft aircraft.
  const CorridorSiteResult wide = siteOf(1000, base::Duration::days(7));
  // Here 0.8 × 1000 = 800 km exceeds the visibility range, so the smaller value is the margin.
  // That leaves 1000 - 421.2 = 578.8 km, between the two points below.
  EXPECT_NEAR(aircraftVisibilityRangeKm(0, 70000), 421.2, 0.05);
  const common::GeoPoint inside = eastOf(wide, 578), outside = eastOf(wide, 579);
  EXPECT_TRUE(corridorSiteCovers(wide, inside.latitude, inside.longitude));
  EXPECT_FALSE(corridorSiteCovers(wide, outside.latitude, outside.longitude));
}

TEST(CorridorSite, OnlyAPeriodOfExactlySevenDaysIsReused) {
  for (const base::Duration span : {base::Duration::days(7) + base::Duration::seconds(1),
                                    base::Duration::days(7) - base::Duration::microseconds(1), base::Duration::days(6),
                                    base::Duration::days(14)}) {
    // The point is the site's own centre, so only the period can refuse it. Even one microsecond
    // short of seven days is too much.
    EXPECT_FALSE(corridorSiteCovers(siteOf(300, span), 47, 8)) << span.inMicroseconds();
  }
}

TEST(CorridorSectionPairs, PairsFollowEachEffectivePath) {
  CorridorResult corridor;
  corridor.sections = {at(1), at(2), at(3)};
  EXPECT_EQ(pairLatitudes(corridor), (std::vector<std::pair<double, double>>{{1, 2}, {2, 3}}));
  // Once paths are set the sections are ignored, and no pair bridges two paths: 2 and 3 are
  // neighbours in the list above but not here.
  corridor.paths = std::vector<CorridorPathSections>{{at(1), at(2)}, {at(3)}};
  EXPECT_EQ(pairLatitudes(corridor), (std::vector<std::pair<double, double>>{{1, 2}}));
  corridor.paths = std::vector<CorridorPathSections>{{}, {at(4)}, {at(5), at(6), at(7)}, {}};
  EXPECT_EQ(pairLatitudes(corridor), (std::vector<std::pair<double, double>>{{5, 6}, {6, 7}}));
  // An empty list of paths still counts as set, so the walk does not fall back to the three
  // sections.
  corridor.paths = std::vector<CorridorPathSections>{};
  EXPECT_TRUE(pairLatitudes(corridor).empty());
  EXPECT_TRUE(pairLatitudes(CorridorResult{}).empty());
}

TEST(CorridorSectionPairs, EffectivePathsAreThePathsElseTheSections) {
  CorridorResult corridor;
  corridor.sections = {at(1), at(2)};
  ASSERT_EQ(corridorEffectivePaths(corridor).size(), 1u);
  // The same address shows that the result is a view of the corridor's sections and not a copy, so
  // the corridor must outlive it.
  EXPECT_EQ(corridorEffectivePaths(corridor)[0].data(), corridor.sections.data());
  corridor.paths = std::vector<CorridorPathSections>{{at(3)}, {at(4), at(5)}};
  const auto paths = corridorEffectivePaths(corridor);
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[1][1].latitude, 5);
}

TEST(CorridorSectionPairs, ChangingThePathsWhileWalkingFails) {
  CorridorResult corridor;
  corridor.paths = std::vector<CorridorPathSections>{{at(1), at(2), at(3)}};
  auto pairs = corridorSectionPairs(corridor);
  auto it = pairs.begin();
  // The new path comes after the one being walked, yet the next step still throws instead of
  // carrying on over a list that has changed.
  corridor.paths->push_back({at(4), at(5)});
  EXPECT_THROW(++it, std::logic_error);
  CorridorResult plain;
  plain.sections = {at(1), at(2), at(3)};
  auto walk = corridorSectionPairs(plain).begin();
  // Setting paths, even to an empty list, switches the effective paths away from the sections
  // being walked, so reading the current pair throws too.
  plain.paths = std::vector<CorridorPathSections>{};
  EXPECT_THROW(*walk, std::logic_error);
}

}  // namespace
}  // namespace orvane::aerospace
