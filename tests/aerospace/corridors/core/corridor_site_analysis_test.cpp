// The corridor site analysis: the visibility test with its azimuth test, the
// highlight flags, the section matching, the overlap score, the grouping and
// the merge, on small corridors laid out along straight lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_json.h"
#include "aerospace/corridors/core/corridor_site_analysis.h"
#include "support/fixtures/corridors/corridor_fixtures.h"

namespace orvane::aerospace {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEast = kPi / 2;
const GroundSite kObserver{47, 8, 400};

// A flight of a test corridor: its offset and altitude, and its time at the
// line's start (it flies a kilometre in 4 s).
struct Flight {
  std::string id;
  double offset = 0;
  double altitude = 35000;
  double time = 1'736'000'000;
};

// The point `alongKm` east and `northKm` north of the observer.
common::GeoPoint offsetPoint(double alongKm, double northKm = 0) {
  const common::GeoPoint north = corridorDestinationPoint(northKm, kObserver.latitude, kObserver.longitude, 0);
  return corridorDestinationPoint(alongKm, north.latitude, north.longitude, kEast);
}

CorridorSection sectionAt(common::GeoPoint point, double bearing = kEast, double median = 35000) {
  CorridorSection s;
  s.latitude = point.latitude;
  s.longitude = point.longitude;
  s.bearing = bearing;
  s.left = -1;
  s.right = 1;
  s.low = median - 500;
  s.median = median;
  s.high = median + 500;
  return s;
}

// Sections every `spacingKm` eastward from `fromKm` to `toKm` east of the
// observer, `northKm` north of it, each seeing the flights.
CorridorPathSections eastwardLine(double fromKm, double toKm, const std::vector<Flight>& flights = {},
                                  double northKm = 0, double spacingKm = 5, double median = 35000) {
  CorridorPathSections path;
  for (double km = fromKm; km <= toKm + 1e-9; km += spacingKm) {
    CorridorSection s = sectionAt(offsetPoint(km, northKm), kEast, median);
    for (const Flight& f : flights) s.observations.push_back({f.id, f.offset, f.altitude, f.time + 4 * km, {}, {}});
    s.samples = static_cast<int>(flights.size());
    path.push_back(std::move(s));
  }
  return path;
}

CorridorResult corridorOf(CorridorPathSections sections, std::size_t passes = 0) {
  CorridorResult c;
  c.sections = std::move(sections);
  c.passes.assign(passes, 0);
  return c;
}

CorridorResult corridorOfPaths(std::vector<CorridorPathSections> paths, std::size_t passes = 0) {
  CorridorResult c;
  for (const auto& path : paths) c.sections.insert(c.sections.end(), path.begin(), path.end());
  c.paths = std::move(paths);
  c.passes.assign(passes, 0);
  return c;
}

bool visibleAlone(const CorridorSection& section, const GroundSite& observer) {
  const CorridorPathSections path{section};
  return sectionTransitCapable(path, 0, observer);
}

const std::vector<Flight> kFlights{{"a", -0.4}, {"b", 0.2}, {"c", 0.6}};

TEST(CorridorLocalFrame, OffsetsAreAlongAndRightOfTheBearing) {
  const CorridorSection s = sectionAt(offsetPoint(0));
  const common::GeoPoint ahead = offsetPoint(3), right = offsetPoint(0, -2), left = offsetPoint(0, 2);
  EXPECT_NEAR(sectionLocalOffset(s, ahead.latitude, ahead.longitude).along, 3, 1e-3);
  EXPECT_NEAR(sectionLocalOffset(s, ahead.latitude, ahead.longitude).cross, 0, 1e-3);
  EXPECT_NEAR(sectionLocalOffset(s, right.latitude, right.longitude).cross, 2, 1e-6);
  EXPECT_NEAR(sectionLocalOffset(s, left.latitude, left.longitude).cross, -2, 1e-6);
  // Longitudes are differenced round the antimeridian.
  CorridorSection edge = sectionAt({0, 179.99}, 0);
  EXPECT_NEAR(sectionLocalOffset(edge, 0, -179.99).cross, 0.02 * kPi / 180 * 6371, 1e-9);
}

TEST(CorridorCompatibility, BearingsWithinThirtyDegreesAndMediansWithinTheTolerance) {
  struct Row {
    double bearingA, bearingB, medianA, medianB;
    bool compatible;
  };
  const double d = kPi / 180;
  const Row rows[] = {
      {0, 29.9 * d, 35000, 35000, true},    {0, 30.1 * d, 35000, 35000, false},
      {-179 * d, 179 * d, 35000, 35000, true},  // across ±180 degrees
      {0.1, 0.1, 30000, 36000, true},       {0.1, 0.1, 30000, 36001, false},   // both at cruise: 6,000 ft
      {0.1, 0.1, 29999, 33499, true},       {0.1, 0.1, 29999, 33500, false},   // one below: 3,500 ft
      {0.1, 0.1, 10000, 13500, true},       {0.1, 0.1, 10000, 13500.5, false},
  };
  for (const Row& row : rows) {
    CorridorSection a = sectionAt({47, 8}, row.bearingA, row.medianA), b = sectionAt({47, 8}, row.bearingB, row.medianB);
    EXPECT_EQ(sectionsCompatible(a, b), row.compatible) << row.bearingB / d << " " << row.medianA << "/" << row.medianB;
  }
}

TEST(CorridorVisibility, AzimuthTestBySideOfTheEquatorAndLatitude) {
  struct Row {
    double observerLatitude;
    double bearingToSection;  // degrees
    bool possible;
  };
  const Row rows[] = {
      {20, 0, true},    {29.5, 0, true},   {29.6, 0, false},  {50, 0, false},  {50, 180, true},
      {50, 60, true},   {50, 30, false},   {-50, 180, false}, {-50, 0, true},  {-29.5, 180, true},
      {0, 0, true},
  };
  for (const Row& row : rows) {
    const GroundSite observer{row.observerLatitude, 8, 0};
    const common::GeoPoint p =
        corridorDestinationPoint(100, observer.latitude, observer.longitude, row.bearingToSection * kPi / 180);
    EXPECT_EQ(sectionAzimuthPossible(observer, sectionAt(p), 2), row.possible)
        << row.observerLatitude << " towards " << row.bearingToSection;
  }
  // Within its own extent the section passes from anywhere.
  const GroundSite north{50, 8, 0};
  const common::GeoPoint near = corridorDestinationPoint(1.5, 50, 8, 0);
  EXPECT_TRUE(sectionAzimuthPossible(north, sectionAt(near), 2));
}

TEST(CorridorVisibility, AnObserverAtTwentyDegreesPassesEveryDirectionWhileFiftyRejectsTheNorth) {
  for (double bearing = 0; bearing < 360; bearing += 30) {
    const common::GeoPoint p = corridorDestinationPoint(600, 20, 8, bearing * kPi / 180);
    EXPECT_TRUE(sectionAzimuthPossible({20, 8, 0}, sectionAt(p), 2)) << bearing;
  }
  // Low in the east and high in the south the line of sight meets the Sun's declinations ...
  EXPECT_TRUE(visibleAlone(sectionAt(corridorDestinationPoint(60, 50, 8, kEast)), {50, 8, 0}));
  EXPECT_TRUE(visibleAlone(sectionAt(corridorDestinationPoint(10, 50, 8, kPi)), {50, 8, 0}));
  // ... while due north at 50 degrees no body can stand there.
  EXPECT_FALSE(visibleAlone(sectionAt(corridorDestinationPoint(30, 50, 8, 0)), {50, 8, 0}));
}

TEST(CorridorVisibility, TrafficBelowOneDegreeAtTheNearestPointIsNeverVisible) {
  // 300 km east the Zuzur's curve hides 10,000 ft traffic even 20 km off the centre line.
  CorridorSection low = sectionAt(corridorDestinationPoint(300, 47, 8, kEast), 0, 9000);
  low.left = -20;
  low.right = 20;
  EXPECT_FALSE(visibleAlone(low, {47, 8, 0}));
  const CorridorSection near = sectionAt(corridorDestinationPoint(30, 47, 8, kEast), 0, 9000);
  EXPECT_TRUE(visibleAlone(near, {47, 8, 0}));
}

TEST(CorridorVisibility, OverheadTrafficIsVisibleWhereTheSunCanStandOverhead) {
  // Overhead the line of sight has the observer's latitude as its declination.
  EXPECT_TRUE(visibleAlone(sectionAt({20, 8}), {20, 8, 0}));
  EXPECT_FALSE(visibleAlone(sectionAt({60, 8}), {60, 8, 0}));
  // Inside the section's bounding sphere it is visible without those checks.
  CorridorSection low = sectionAt({60, 8}, kEast, 1000);
  low.left = -2;
  low.right = 2;
  EXPECT_TRUE(visibleAlone(low, {60, 8, 0}));
}

TEST(CorridorVisibility, NeighboursWithinEightKilometresWidenTheExtent) {
  // Due east, 193 km off, the top of 20,500 ft traffic stands just below 1
  // degree; half the spacing to a neighbour 7.9 km nearer brings its edge
  // near enough, a neighbour 8.1 km off does not count.
  const GroundSite observer{47, 8, 0};
  const double km = 193;
  const auto at = [](double d) { return sectionAt(corridorDestinationPoint(d, 47, 8, kEast), 0, 20000); };
  CorridorSection s = at(km);
  s.left = s.right = 0;
  const bool alone = visibleAlone(s, observer);
  const CorridorPathSections withNeighbours{at(km - 7.9), s};
  const CorridorPathSections farNeighbour{at(km - 8.1), s};
  EXPECT_FALSE(alone);
  EXPECT_TRUE(sectionTransitCapable(withNeighbours, 1, observer));
  EXPECT_FALSE(sectionTransitCapable(farNeighbour, 1, observer));
}

TEST(CorridorVisibility, FlagsFollowEveryEffectivePathAndIndexesKeepVisibleCorridors) {
  const CorridorResult hidden = corridorOf(eastwardLine(0, 10, {}, 600, 5, 5000));
  const CorridorResult twoPaths = corridorOfPaths({eastwardLine(0, 10, {}, 600, 5, 5000), eastwardLine(0, 5)});
  const CorridorVisibilityRequest request{{hidden, twoPaths, corridorOf({})}, kObserver};
  const CorridorSectionFlags flags = corridorVisibilityFlags(request);
  EXPECT_EQ(flags, (CorridorSectionFlags{{{false, false, false}}, {{false, false, false}, {true, true}}, {{}}}));
  EXPECT_EQ(visibleCorridorIndexes(request), (std::vector<std::size_t>{1}));
}

TEST(CorridorHighlight, NearSectionsOfCorridorsThatAreVisibleNearby) {
  // Visible and near: every section within 110 km is flagged, visible or not.
  const CorridorResult nearby = corridorOfPaths({eastwardLine(100, 120, {}, 0, 10)});
  // Visible only far away, and near only where hidden: nothing is flagged.
  CorridorPathSections mixed = eastwardLine(0, 0, {}, 0, 10, 2000);
  mixed[0].high = mixed[0].low = mixed[0].median = -20000;  // below ground near the observer
  mixed.push_back(sectionAt(offsetPoint(150)));
  const CorridorVisibilityRequest request{{nearby, corridorOf(mixed)}, kObserver};
  EXPECT_EQ(corridorVisibilityFlags(request)[1], (std::vector<std::vector<bool>>{{false, true}}));
  EXPECT_EQ(corridorHighlightFlags(request), (CorridorSectionFlags{{{true, true, false}}, {{false, false}}}));
}

TEST(CorridorCopies, WithoutObservationsKeepsTheGeometryAsPaths) {
  const CorridorResult plain = corridorOf(eastwardLine(0, 10, kFlights), 3);
  const CorridorResult copy = corridorWithoutObservations(plain);
  ASSERT_TRUE(copy.paths);
  ASSERT_EQ(copy.paths->size(), 1u);
  EXPECT_TRUE(copy.passes.empty());
  ASSERT_EQ(copy.sections.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(copy.sections[i].observations.empty());
    EXPECT_EQ(copy.sections[i].latitude, plain.sections[i].latitude);
    EXPECT_EQ(copy.sections[i].samples, 3);
  }
  const CorridorResult twoPaths = corridorWithoutObservations(corridorOfPaths({eastwardLine(0, 5), eastwardLine(9, 9)}));
  EXPECT_EQ(twoPaths.paths->size(), 2u);
  EXPECT_EQ(twoPaths.sections.size(), 3u);
}

TEST(CorridorMatching, ASectionLiesOnACorridorWithinTwoKilometres) {
  const CorridorResult line = corridorOf(eastwardLine(0, 20, kFlights));
  struct Row {
    std::string name;
    CorridorSection section;
    bool on;
  };
  const Row rows[] = {
      {"on the line between sections", sectionAt(offsetPoint(7.5)), true},
      {"1.9 km to the side", sectionAt(offsetPoint(7.5, 1.9)), true},
      {"2.1 km to the side", sectionAt(offsetPoint(7.5, -2.1)), false},
      {"1.9 km past the end", sectionAt(offsetPoint(21.9)), true},
      {"2.1 km past the end", sectionAt(offsetPoint(22.1)), false},
      {"bearing 40 degrees off", sectionAt(offsetPoint(7.5), kEast + 0.7), false},
      {"4,000 ft below, both at cruise", sectionAt(offsetPoint(7.5), kEast, 31000), true},
      {"7,000 ft below", sectionAt(offsetPoint(7.5), kEast, 28000), false},
  };
  for (const Row& row : rows) EXPECT_EQ(sectionOnCorridor(row.section, line), row.on) << row.name;
  // Sections more than 8 km apart never carry a match.
  const CorridorResult sparse = corridorOf(eastwardLine(0, 18, kFlights, 0, 9));
  EXPECT_FALSE(sectionOnCorridor(sectionAt(offsetPoint(4.5)), sparse));
  EXPECT_TRUE(matchSectionObservations(sectionAt(offsetPoint(4.5)), sparse).empty());
}

TEST(CorridorMatching, CrossingsAreInterpolatedAtTheSectionsAcrossLine) {
  CorridorPathSections path = eastwardLine(20, 25);
  path[0].observations = {{"x", 0.5, 33000, 100, true, {}}, {"late", 0, 33000, 100, {}, {}},
                          {"gone", 0, 33000, 100, {}, {}}};
  path[1].observations = {{"x", 1.0, 34000, 130, false, true}, {"late", 0, 33000, 161, {}, {}}};
  const CorridorResult corridor = corridorOf(path);
  const std::vector<CorridorObservation> crossings =
      matchSectionObservations(sectionAt(offsetPoint(22.5)), corridor);
  ASSERT_EQ(crossings.size(), 1u);
  EXPECT_EQ(crossings[0].flightId, "x");
  EXPECT_NEAR(crossings[0].offset, 0.75, 1e-3);
  EXPECT_NEAR(crossings[0].altitude, 33500, 1);
  EXPECT_NEAR(crossings[0].time, 115, 0.1);
  EXPECT_EQ(crossings[0].rotorcraft, true);  // the flags of the earlier observation
  EXPECT_EQ(crossings[0].small, std::nullopt);
  // A section beyond both ends of the pair sees no crossing.
  EXPECT_TRUE(matchSectionObservations(sectionAt(offsetPoint(27)), corridor).empty());
}

// A corridor of ten sections 5 km apart, and one whose paths cover the given
// stretches of it (km east) plus a far path that makes it the longer corridor.
double overlapOfStretches(const std::vector<std::pair<double, double>>& stretches) {
  const CorridorResult tested = corridorOf(eastwardLine(0, 45, kFlights));
  std::vector<CorridorPathSections> paths;
  for (const auto& [from, to] : stretches) paths.push_back(eastwardLine(from, to, kFlights));
  paths.push_back(eastwardLine(0, 50, kFlights, 80));
  return corridorOverlapScore(tested, corridorOfPaths(paths));
}

TEST(CorridorOverlap, ScoreNeedsThreeInARowAndSixTenths) {
  EXPECT_EQ(overlapOfStretches({{0, 20}}), 0) << "5 of 10";
  EXPECT_EQ(overlapOfStretches({{0, 5}, {15, 20}, {30, 35}}), 0) << "6 of 10, runs of 2";
  EXPECT_DOUBLE_EQ(overlapOfStretches({{0, 10}, {25, 35}}), 0.6) << "6 of 10, a run of 3";
  EXPECT_DOUBLE_EQ(overlapOfStretches({{0, 45}}), 1.0);
}

TEST(CorridorOverlap, CorridorsWithoutObservationsNeverOverlap) {
  const CorridorResult bare = corridorOf(eastwardLine(0, 45));
  const CorridorResult seen = corridorOf(eastwardLine(0, 45, kFlights));
  EXPECT_EQ(corridorOverlapScore(bare, bare), 0);
  EXPECT_EQ(corridorOverlapScore(seen, bare), 0);
  EXPECT_EQ(corridorOverlapScore(seen, seen), 1);
}

TEST(CorridorGrouping, ACorridorIsComparedWithTheFirstMemberOfEachGroupOnly) {
  const CorridorResult first = corridorOf(eastwardLine(0, 45, kFlights), 3);    // 10 sections
  const CorridorResult second = corridorOf(eastwardLine(20, 60, kFlights), 3);  // 9, 6 of them on the first
  const CorridorResult third = corridorOf(eastwardLine(50, 70, kFlights), 3);   // 5, 3 on the second only
  ASSERT_GE(corridorOverlapScore(second, third), 0.6);
  ASSERT_EQ(corridorOverlapScore(first, third), 0);
  const std::vector<CorridorResult> grouped = groupCorridors({third, second, first}, kObserver);
  ASSERT_EQ(grouped.size(), 2u);
  const bool thirdAlone = std::find(grouped.begin(), grouped.end(), third) != grouped.end();
  EXPECT_TRUE(thirdAlone);
}

TEST(CorridorMerge, SectionsAreRecentredOnTheCombinedFlights) {
  const std::vector<Flight> primaryFlights{{"a", 0.0, 34000}, {"b", 0.4, 35000}};
  const std::vector<Flight> secondaryFlights{{"a", 0.0, 34000}, {"c", 1.2, 36000}};
  CorridorPathSections primarySections = eastwardLine(0, 45, primaryFlights);
  primarySections.front().observations.clear();  // and no secondary flight reaches it
  const CorridorResult primary = corridorOf(primarySections, 2);
  const CorridorResult secondary = corridorOf(eastwardLine(20, 60, secondaryFlights), 2);
  const CorridorResult merged = mergeCorridorGroup({primary, secondary}, kObserver);

  ASSERT_TRUE(merged.paths);
  ASSERT_FALSE(merged.paths->empty());
  const CorridorPathSections& main = merged.paths->front();
  ASSERT_EQ(main.size(), primary.sections.size());
  EXPECT_EQ(main.front(), primary.sections.front()) << "no flight: kept unchanged";
  // At 5 km only its own two flights: centred on their median offset 0.2.
  const CorridorSection& own = main[1];
  EXPECT_EQ(own.samples, 2);
  EXPECT_NEAR(sectionLocalOffset(primary.sections[1], own.latitude, own.longitude).cross, 0.2, 1e-6);
  EXPECT_NEAR(own.left, 0.02 - 0.2, 1e-9);
  EXPECT_NEAR(own.right, 0.38 - 0.2, 1e-9);
  EXPECT_NEAR(own.median, 34500, 1e-9);
  // At 30 km flight c joins from the secondary (a is there already).
  const CorridorSection& joined = main[6];
  EXPECT_EQ(joined.samples, 3);
  ASSERT_EQ(joined.observations.size(), 3u);
  EXPECT_EQ(joined.observations[2].flightId, "c");
  EXPECT_NEAR(joined.observations[1].offset, 0.0, 1e-3) << "b: 0.4 less the new centre 0.4";
  EXPECT_NEAR(joined.median, 35000, 1);
  EXPECT_EQ(joined.bearing, primary.sections[6].bearing);

  // The secondary leaves the primary after 45 km: 45 (where it leaves) to 60.
  ASSERT_EQ(merged.paths->size(), 2u);
  EXPECT_EQ((*merged.paths)[1].size(), 4u);
  EXPECT_EQ((*merged.paths)[1].front().latitude, secondary.sections[5].latitude);
  EXPECT_EQ(merged.sections.size(), main.size() + 4);
  // One pass per flight, each where the flight came nearest the observer.
  EXPECT_EQ(merged.passes, (std::vector<double>{1'736'000'000 + 4 * 5, 1'736'000'000 + 4 * 5,
                                                1'736'000'000 + 4 * 20}));
}

TEST(CorridorMerge, RunsLeavingThePrimaryNeedTwoSectionsAtThePathsEnd) {
  const CorridorResult primary = corridorOf(eastwardLine(0, 45, kFlights), 3);
  // A path whose last section leaves the primary after one on it: a run of
  // two. A path that is one section off the primary: a run of one, dropped.
  const CorridorResult secondary =
      corridorOfPaths({eastwardLine(30, 50, kFlights), eastwardLine(45, 45, kFlights, 20)}, 3);
  const CorridorResult merged = mergeCorridorGroup({primary, secondary}, kObserver);
  ASSERT_EQ(merged.paths->size(), 2u);
  const CorridorPathSections& run = (*merged.paths)[1];
  ASSERT_EQ(run.size(), 2u);
  EXPECT_EQ(run[0], secondary.paths->at(0)[3]);
  EXPECT_EQ(run[1], secondary.paths->at(0)[4]);
}

TEST(CorridorQuantile, InterpolatesBetweenSortedNeighbours) {
  EXPECT_EQ(interpolatedQuantile({5}, 0.95), 5);
  EXPECT_DOUBLE_EQ(interpolatedQuantile({3, 1, 2, 4}, 0.5), 2.5);
  EXPECT_DOUBLE_EQ(interpolatedQuantile({10, 0}, 0.05), 0.5);
  EXPECT_DOUBLE_EQ(interpolatedQuantile({0, 10, 20}, 0.95), 19);
  EXPECT_DOUBLE_EQ(interpolatedQuantile({0, 10, 20}, 1), 20);
}

TEST(CorridorSiteMerge, WithNothingVisibleTheCorridorsComeBackSortedByPasses) {
  CorridorMergeRequest request;
  request.observer = kObserver;
  // Low traffic far south: below the horizon.
  for (std::size_t passes : {2u, 5u, 1u}) {
    request.site.corridors.push_back(corridorOf(eastwardLine(0, 10, kFlights, -400, 5, 3000), passes));
  }
  const std::vector<CorridorResult> merged = mergeSiteCorridors(request);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0], request.site.corridors[1]);
  EXPECT_EQ(merged[1], request.site.corridors[0]);
  EXPECT_EQ(merged[2], request.site.corridors[2]);
}

TEST(CorridorSiteMerge, TheFixtureWeekMergesItsSplitStreamAndDropsNothing) {
  const CorridorSiteResult site = decodeCorridorSiteBytes(test::readCorridorFixture("site_week.json.gz"));
  const CorridorMergeRequest request{site, {site.latitude, site.longitude, 500}};
  const std::vector<CorridorResult> merged = mergeSiteCorridors(request);
  ASSERT_EQ(merged.size(), site.corridors.size() - 1);
  for (std::size_t i = 1; i < merged.size(); ++i) EXPECT_GE(merged[i - 1].passes.size(), merged[i].passes.size());
  const std::size_t sections = site.corridors[4].sections.size();
  const auto joined = std::find_if(merged.begin(), merged.end(), [&](const CorridorResult& c) {
    return c.paths && c.paths->front().size() == sections && c.paths->size() == 1;
  });
  ASSERT_NE(joined, merged.end()) << "the split stream is one corridor of the longer run";
  EXPECT_EQ(joined->passes.size(), site.corridors[4].passes.size()) << "the same flights";
}

}  // namespace
}  // namespace orvane::aerospace
