// The transit site search: its limits, the track and segment rules, the goal
// tests on flights laid across the real Sun, the pairs, windows, lighting and
// ranking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_json.h"
#include "aerospace/corridors/core/flight_segments.h"
#include "aerospace/corridors/core/segment_transits.h"
#include "aerospace/corridors/core/site_sky_cache.h"
#include "aerospace/corridors/core/transit_site_search.h"
#include "astronomy/engine/erfa_reference.h"
#include "aerospace/corridors/core/corridor_test_support.h"
#include "support/fixtures/corridors/corridor_fixtures.h"

namespace orvane::aerospace {
namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr std::int64_t kSecondUs = 1'000'000;
const GroundSite kSite{47.0, 8.0, 400};
// 2026-06-10T10:02:30Z, the Sun about 63 degrees high in the south-east.
const std::int64_t kTransitUs = base::DateTime::utc(2026, 6, 10, 10, 2, 30).microsecondsSinceEpoch();
// The same clock time on a day of the analysed week.
const double kRecordedSeconds =
    static_cast<double>(base::DateTime::utc(2026, 6, 3, 10, 2, 30).microsecondsSinceEpoch()) / 1e6;

VivizVector siteVector(const GroundSite& site) {
  return vivizVectorOf(site.latitude, site.longitude, site.height / 1000);
}

// Where the line of sight from the site towards the body stands at the altitude (km).
VivizVector onSightLine(const GroundSite& site, std::int64_t instantUs, TransitBody body, double altitudeKm) {
  // Solves |o + t d| = r for the distance t along the unit direction d, which gives t = -g +
  // sqrt(g * g - |o| * |o| + r * r). The site must lie below the altitude, so that the plus root
  // is the point in front of the observer. For a body overhead g equals |o| and t is r - |o|: 9.6
  // km from a site at 0.4 km to an altitude of 10 km.
  const VivizVector o = siteVector(site);
  const VivizVector d = bodyDirectionAt(site, instantUs, body).direction;
  const double r = kCorridorEarthRadiusKm + altitudeKm;
  const double g = o.dot(d);
  return o + d * (-g + std::sqrt(g * g - o.dot(o) + r * r));
}

// The horizontal unit vector at a point towards an azimuth (degrees).
VivizVector horizontalAt(const VivizVector& point, double azimuthDegrees) {
  // Latitude and longitude are read back from the vector, with z towards the pole, so east and
  // north are the local level directions. Azimuth runs clockwise from north: 0 gives north, 90
  // gives east.
  const double phi = std::asin(point.z / point.length());
  const double lambda = std::atan2(point.y, point.x);
  const VivizVector east{-std::sin(lambda), std::cos(lambda), 0};
  const VivizVector north{-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi)};
  return east * std::sin(azimuthDegrees * kDeg) + north * std::cos(azimuthDegrees * kDeg);
}

// A 10 s segment at 0.2 km/s whose middle lies on the line of sight at `instantUs`.
FlightSegment segmentThrough(const std::string& id, const VivizVector& middle, const VivizVector& heading,
                             std::int64_t instantUs, double turn = 0) {
  FlightSegment s;
  s.flightId = id;
  const double t = static_cast<double>(instantUs) / 1e6;
  // heading must be a unit vector: one kilometre and five seconds either side of the middle give 2
  // km in 10 s, and the middle is reached at fraction 0.5, exactly at instantUs.
  s.earlier = {middle - heading * 1.0, t - 5};
  s.later = {middle + heading * 1.0, t + 5};
  s.startUs = instantUs - 5 * kSecondUs;
  s.endUs = instantUs + 5 * kSecondUs;
  s.turnDegrees = turn;
  return s;
}

double sunAzimuthAt(const GroundSite& site, std::int64_t instantUs) {
  const VivizVector d = bodyDirectionAt(site, instantUs, TransitBody::sun).direction;
  const VivizVector east = horizontalAt(siteVector(site), 90);
  const VivizVector north = horizontalAt(siteVector(site), 0);
  return std::atan2(d.dot(east), d.dot(north)) / kDeg;
}

// A site result whose one corridor holds the observations, one section per
// observation at its position (offset 0), over the week 2026-06-01 to 06-08.
std::shared_ptr<CorridorSiteResult> siteWith(const std::vector<std::pair<common::GeoPoint, CorridorObservation>>& seen) {
  // The period is exactly seven days, the source of the 7 days and the rate of 1/7 expected below.
  // Each section takes one observation, so a flight is spread over several sections and has to be
  // joined again by its flight id.
  auto site = std::make_shared<CorridorSiteResult>();
  site->latitude = kSite.latitude;
  site->longitude = kSite.longitude;
  site->radius = 300;
  site->start = base::DateTime::utc(2026, 6, 1);
  site->end = base::DateTime::utc(2026, 6, 8);
  CorridorResult corridor;
  for (const auto& [point, observation] : seen) {
    CorridorSection section;
    section.latitude = point.latitude;
    section.longitude = point.longitude;
    section.bearing = std::numbers::pi / 2;
    section.observations = {observation};
    corridor.sections.push_back(section);
  }
  site->corridors = {corridor};
  return site;
}

// The default of 32,808.4 ft is 10 km, the altitude at which sunCrossingSite places the crossing.
CorridorObservation observationAt(const std::string& id, double time, double altitudeFeet = 32808.4) {
  CorridorObservation o;
  o.flightId = id;
  o.altitude = altitudeFeet;
  o.time = time;
  return o;
}

// One eastbound flight at 10 km that crosses the Sun seen from kSite at
// 10:02:30 on the chosen date: observations every 10 s, 2 km apart.
std::shared_ptr<CorridorSiteResult> sunCrossingSite() {
  const VivizVector middle = onSightLine(kSite, kTransitUs, TransitBody::sun, 10);
  const double lat = std::asin(middle.z / middle.length()) / kDeg;
  const double lon = std::atan2(middle.y, middle.x) / kDeg;
  std::vector<std::pair<common::GeoPoint, CorridorObservation>> seen;
  // The steps give points 3 and 1 km before and after the crossing, at 15 and 5 seconds before and
  // after it. Four points make three segments, and the middle one meets the Sun at its halfway
  // point once the recorded clock time is replayed on the chosen date.
  for (const double step : {-1.5, -0.5, 0.5, 1.5}) {
    seen.push_back({corridorDestinationPoint(step * 2, lat, lon, std::numbers::pi / 2),
                    observationAt("JET1", kRecordedSeconds + step * 10)});
  }
  return siteWith(seen);
}

TransitSiteSearchRequest requestFor(std::shared_ptr<const CorridorSiteResult> site) {
  TransitSiteSearchRequest request;
  request.siteResult = std::move(site);
  request.centre = kSite;
  request.radiusKm = 10;
  request.date = {2026, 6, 10};
  return request;
}

TEST(RunTransitSiteSearch, FindsTheSiteUnderAFlightAcrossTheSunAndItsWindow) {
  TransitSiteSearchRequest request = requestFor(sunCrossingSite());
  // With candidates given, the search judges those sites and does not look for its own. One
  // transit in seven days gives 1/7 per day, and 10:02:30 falls in the slot from 10:00 to 10:05.
  request.candidates = std::vector<GroundSite>{kSite};
  const TransitSiteSearchResult result = runTransitSiteSearch(request);
  EXPECT_EQ(result.segmentCount, 3);
  ASSERT_EQ(result.candidates.size(), 1u);
  const TransitSiteCandidate& candidate = result.candidates[0];
  EXPECT_EQ(candidate.site, kSite);
  EXPECT_EQ(candidate.transitCount, 1);
  EXPECT_DOUBLE_EQ(candidate.days, 7);
  EXPECT_DOUBLE_EQ(candidate.transitsPerDay, 1.0 / 7);
  EXPECT_EQ(candidate.twilightCount, 0);  // the Sun stands high
  ASSERT_EQ(candidate.windows.size(), 1u);
  EXPECT_FALSE(candidate.windows[0].moon);
  EXPECT_EQ(candidate.windows[0].startMs, base::DateTime::utc(2026, 6, 10, 10).millisecondsSinceEpoch());
  EXPECT_EQ(candidate.windows[0].endMs - candidate.windows[0].startMs, 300'000);
}

TEST(RunTransitSiteSearch, TheFirstPassPutsTheCentreFirstAndFindsOtherSitesAlongTheShadowPath) {
  // No candidates are given here, so the search must find sites itself. The limit of 10.001 km
  // below leaves a metre of rounding on the 10 km radius.
  const TransitSiteSearchResult result = runTransitSiteSearch(requestFor(sunCrossingSite()));
  ASSERT_GE(result.candidates.size(), 2u);
  EXPECT_EQ(result.candidates[0].site, kSite);
  for (const TransitSiteCandidate& candidate : result.candidates) {
    EXPECT_EQ(candidate.transitCount, 1);
    EXPECT_LE(corridorDistanceKm(candidate.site.latitude, candidate.site.longitude, kSite.latitude, kSite.longitude),
              10.001);
  }
}

TEST(RunTransitSiteSearch, UnsearchableRequestsGiveTheEmptyResult) {
  struct Row {
    const char* what;
    double radius;
    bool truncated;
    bool searched;
  };
  // The radius must be above 0 and at most 50 km, with 50 itself accepted. segmentCount tells the
  // cases apart, since a searched request has 3 segments whatever sites it finds.
  const Row rows[] = {{"radius 0", 0, false, false},     {"radius 50.5", 50.5, false, false},
                      {"radius 50", 50, false, true},    {"radius 0.001", 0.001, false, true},
                      {"truncated", 10, true, false}};
  for (const Row& row : rows) {
    auto site = sunCrossingSite();
    site->truncated = row.truncated;
    TransitSiteSearchRequest request = requestFor(site);
    request.radiusKm = row.radius;
    const TransitSiteSearchResult result = runTransitSiteSearch(request);
    EXPECT_EQ(result.segmentCount, row.searched ? 3 : 0) << row.what;
    if (!row.searched) EXPECT_TRUE(result.candidates.empty()) << row.what;
  }
  auto empty = sunCrossingSite();
  // A period of zero length has no days to spread transits over, so the result is the default one
  // and no rate is divided by zero.
  empty->end = empty->start;
  EXPECT_EQ(runTransitSiteSearch(requestFor(empty)), TransitSiteSearchResult{});
}

TEST(VisibleTrackPoints, SkipsRotorcraftBadValuesAndTimesOutsideTheHalfOpenPeriod) {
  // The first site has no observations and serves for its period: the times below are built on its
  // bounds before the real site is made.
  auto site = siteWith({});
  const double start = static_cast<double>(site->start.microsecondsSinceEpoch()) / 1e6;
  const double end = static_cast<double>(site->end.microsecondsSinceEpoch()) / 1e6;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  CorridorObservation rotor = observationAt("R", start + 10);
  rotor.rotorcraft = true;
  CorridorObservation plane = observationAt("P", start + 20);
  plane.rotorcraft = false;
  CorridorObservation badOffset = observationAt("O", start + 30);
  badOffset.offset = std::numeric_limits<double>::infinity();
  const common::GeoPoint here{kSite.latitude, kSite.longitude};
  const common::GeoPoint far = corridorDestinationPoint(500, kSite.latitude, kSite.longitude, 0);
  // S at the start is kept and E at the end is dropped, while B a tenth of a second earlier stays.
  // S leaves the rotorcraft flag at its default and P sets it to false; both pass, and R is
  // dropped. N, A and O carry a non-finite time, altitude and offset. F is 500 km away. The kept
  // points stay in input order.
  site = siteWith({{here, observationAt("S", start)}, {here, observationAt("E", end)}, {here, rotor}, {here, plane},
                   {here, observationAt("N", nan)}, {here, observationAt("A", start + 5, nan)}, {here, badOffset},
                   {far, observationAt("F", start + 40)}, {here, observationAt("B", end - 0.1)}});
  std::vector<std::string> ids;
  for (const FlightTrackPoint& point : visibleTrackPoints(*site, kSite, 10)) ids.push_back(point.flightId);
  EXPECT_EQ(ids, (std::vector<std::string>{"S", "P", "B"}));
}

TEST(CollectFlightSegments, OnePointPerTenthOfASecondTheFirstMetWins) {
  // In tenths of a second 100.01 and 100.04 are both 1000, so the second of them is dropped and x
  // stays 1. The point at 90 is listed last but comes out first, because a flight's points are put
  // in time order. B has a single point and still gets an entry.
  const std::vector<FlightTrackPoint> points{{"A", {{1, 0, 0}, 100.01}}, {"B", {{9, 0, 0}, 50}},
                                             {"A", {{2, 0, 0}, 100.04}}, {"A", {{3, 0, 0}, 90}}};
  const auto flights = collectFlightSegments(points);
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_EQ(flights[0].first, "A");
  ASSERT_EQ(flights[0].second.size(), 2u);
  EXPECT_EQ(flights[0].second[0].time, 90);
  EXPECT_EQ(flights[0].second[1].position.x, 1);
  EXPECT_EQ(flights[1].first, "B");
}

TEST(BuildFlightSegments, ThePairLimitsHoldOnBothSides) {
  struct Row {
    const char* what;
    double seconds;
    double km;
    bool kept;
  };
  // In each row one limit decides: 8 km in 40 s is 200 m/s, so distance counts there, while 4.5 km
  // in 10 s is well under 8 km, so speed does. 7.9999 keeps rounding in the vector distance from
  // tipping that row over the limit. Points closer than a metre give no segment.
  const Row rows[] = {{"90 s", 90, 1, true},           {"95 s", 95, 1, false},        {"8 km", 40, 7.9999, true},
                      {"8.001 km", 40, 8.001, false},          {"400 m/s", 10, 4, true},      {"450 m/s", 10, 4.5, false},
                      {"1 m", 10, 0.001, true},        {"half a metre", 10, 0.0005, false}};
  const VivizVector start = vivizVectorOf(47, 8, 10);
  const VivizVector east = horizontalAt(start, 90);
  for (const Row& row : rows) {
    const auto segments = buildFlightSegments({{"X", {{start, 1000}, {start + east * row.km, 1000 + row.seconds}}}},
                                              {2026, 6, 10}, nullptr);
    EXPECT_EQ(segments.size(), row.kept ? 1u : 0u) << row.what;
  }
}

TEST(BuildFlightSegments, ReplaysLocalClockTimesOnTheChosenDateAndMeasuresTurns) {
  const auto zone = testing::fixedZone(2 * 3600);
  const VivizVector a = vivizVectorOf(47, 8, 10);
  const VivizVector east = horizontalAt(a, 90);
  const VivizVector north = horizontalAt(a, 0);
  // Recorded 2026-06-03 23:30:00.250 local (21:30:00.250 UTC); the turn at the second point is 90 degrees.
  const double t = static_cast<double>(base::DateTime::utc(2026, 6, 3, 21, 30, 0, 250).microsecondsSinceEpoch()) / 1e6;
  // 23:30:00.250 local on 3 June becomes the same local time on 10 June, which at UTC+2 is
  // 21:30:00.250 UTC. Fractions survive in the lengths too: from 10 to 20.4 s is 10,400,000
  // microseconds.
  const auto segments = buildFlightSegments(
      {{"X", {{a, t}, {a + east * 2, t + 10}, {a + east * 2 + north * 2, t + 20.4}}}}, {2026, 6, 10}, zone);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].startUs, base::DateTime::utc(2026, 6, 10, 21, 30, 0, 250).microsecondsSinceEpoch());
  EXPECT_EQ(segments[0].endUs - segments[0].startUs, 10 * kSecondUs);
  EXPECT_EQ(segments[1].endUs - segments[1].startUs, 10'400'000);
  // The first segment has no earlier one to turn from, so its turn is 0; the second goes from east
  // to north.
  EXPECT_EQ(segments[0].turnDegrees, 0);
  EXPECT_NEAR(segments[1].turnDegrees, 90, 0.1);
  EXPECT_EQ(segmentTimeAt(segments[0], 0.5), segments[0].startUs + 5 * kSecondUs);
}

TEST(SegmentClosestApproach, TurningNeedsATurnOf8Degrees) {
  const VivizVector middle = onSightLine(kSite, kTransitUs, TransitBody::sun, 10);
  const VivizVector heading = horizontalAt(middle, 90);
  SiteSkyCache cache(kSite);
  // The geometry is the same at 7.9 and 8 degrees, so the turn decides, and 8 itself is enough.
  // The middle lies on the line to the Sun, hence fraction 0.5 and a crossed disc; towards the
  // Moon the same segment finds nothing.
  EXPECT_FALSE(segmentClosestApproach(segmentThrough("J", middle, heading, kTransitUs, 7.9), cache, TransitBody::sun,
                                      TransitSiteGoal::turning));
  const FlightSegment turning = segmentThrough("J", middle, heading, kTransitUs, 8);
  const auto transit = segmentClosestApproach(turning, cache, TransitBody::sun, TransitSiteGoal::turning);
  ASSERT_TRUE(transit);
  EXPECT_NEAR(transit->fraction, 0.5, 0.01);
  EXPECT_TRUE(transit->crossesDisc);
  EXPECT_GT(transit->halfDuration, 0);
  EXPECT_FALSE(segmentClosestApproach(turning, cache, TransitBody::moon, TransitSiteGoal::turning));
}

TEST(SegmentClosestApproach, HeadOnRejectsAFlight25DegreesOffTheLineTowardsTheObserver) {
  // 05:00 UTC: the Sun stands about 13 degrees high in the east-north-east.
  const std::int64_t morning = base::DateTime::utc(2026, 6, 10, 5).microsecondsSinceEpoch();
  // The Sun has to be low: a level flight can come no closer to the line of sight than roughly the
  // Sun's altitude, about 13 degrees here but about 63 at kTransitUs.
  const VivizVector middle = onSightLine(kSite, morning, TransitBody::sun, 10);
  // Adding 180 degrees to the Sun's azimuth sends the flight from the Sun's side towards the
  // observer; off then swings it aside by 0, 10 or 25 degrees.
  const double towardsObserver = sunAzimuthAt(kSite, morning) + 180;
  SiteSkyCache cache(kSite);
  for (const auto& [off, accepted] : {std::pair{0.0, true}, std::pair{10.0, true}, std::pair{25.0, false}}) {
    const FlightSegment s = segmentThrough("J", middle, horizontalAt(middle, towardsObserver + off), morning);
    EXPECT_EQ(segmentClosestApproach(s, cache, TransitBody::sun, TransitSiteGoal::headOn).has_value(), accepted)
        << off;
    // The other goals take the flight whatever its heading.
    EXPECT_TRUE(segmentClosestApproach(s, cache, TransitBody::sun, TransitSiteGoal::moreTransits)) << off;
  }
}

TEST(SegmentClosestApproach, AFlightBesideTheDiscIsRejectedUnlessTheGoalIsTheTwoDegreeFrame) {
  // 0.5 degree beside the Sun: outside its disc, inside the 2-degree frame.
  const std::int64_t instant = kTransitUs;
  const VivizVector o = siteVector(kSite);
  const VivizVector onLine = onSightLine(kSite, instant, TransitBody::sun, 10);
  const VivizVector side = horizontalAt(onLine, 0);
  // Distance times the tangent gives the sideways shift: with the Sun about 63 degrees high the
  // aircraft is some 10.8 km away, so half a degree is about 94 m. That clears the disc's radius
  // of about 0.27 degrees, so the frame goal returns a transit with crossesDisc false.
  const VivizVector beside = onLine + side * ((onLine - o).length() * std::tan(0.5 * kDeg));
  SiteSkyCache cache(kSite);
  const FlightSegment s = segmentThrough("J", beside, horizontalAt(beside, 90), instant);
  EXPECT_FALSE(segmentClosestApproach(s, cache, TransitBody::sun, TransitSiteGoal::moreTransits));
  const auto framed = segmentClosestApproach(s, cache, TransitBody::sun, TransitSiteGoal::doubleAircraft);
  ASSERT_TRUE(framed);
  EXPECT_FALSE(framed->crossesDisc);
}

// Two nearly still aircraft (10 and 11 km) on the Sun's line of sight at
// `meetUs`, on 90 s segments; the second transit comes `gap` seconds after the first.
struct PairFixture {
  FlightSegment first;
  FlightSegment second;
  std::vector<SegmentTransit> transits;
};

PairFixture pairFixture(double gap, const std::string& secondId, TransitBody secondBody = TransitBody::sun) {
  // A runs from 1 s before its transit to 89 s after it, the second from 89 s before its transit
  // to 1 s after. At a gap of 89 s they overlap for 89 s and at 91 s still for 87, so the gap
  // limit rejects the longer one, not a lack of shared time.
  const double ta = static_cast<double>(kTransitUs) / 1e6;
  const double tb = ta + gap;
  const double meet = (ta + tb) / 2;
  // Both aircraft are placed on the line of sight for the moment midway between the transits, so
  // at that moment they line up with the Sun together.
  const auto meetUs = static_cast<std::int64_t>(std::llround(meet * 1e6));
  PairFixture f;
  auto still = [&](const std::string& id, double altitude, double from) {
    const VivizVector p = onSightLine(kSite, meetUs, TransitBody::sun, altitude);
    // 0.6 m either way is 1.2 m of movement in 90 s: the aircraft hardly moves, yet the segment
    // has a length and a direction.
    const VivizVector drift = horizontalAt(p, 90) * 0.0006;
    FlightSegment s;
    s.flightId = id;
    s.earlier = {p - drift, from};
    s.later = {p + drift, from + 90};
    s.startUs = static_cast<std::int64_t>(std::llround(from * 1e6));
    s.endUs = s.startUs + 90 * kSecondUs;
    return s;
  };
  f.first = still("A", 10, ta - 1);
  f.second = still(secondId, 11, tb - 89);
  f.transits = {{&f.first, 1.0 / 90, 100, TransitBody::sun, true}, {&f.second, 89.0 / 90, 100, secondBody, true}};
  return f;
}

TEST(DoubleAircraftPairs, PairsOnlyDifferentFlightsOfOneBodyWithin90Seconds) {
  struct Row {
    const char* what;
    double gap;
    std::string secondId;
    TransitBody body;
    std::size_t pairs;
  };
  // The last two rows use a gap of 30 s, well inside the limit, so the shared flight id or the
  // differing body is what rejects them.
  const Row rows[] = {{"89 s apart", 89, "B", TransitBody::sun, 1},
                      {"91 s apart", 91, "B", TransitBody::sun, 0},
                      {"one flight", 30, "A", TransitBody::sun, 0},
                      {"two bodies", 30, "B", TransitBody::moon, 0}};
  for (const Row& row : rows) {
    PairFixture f = pairFixture(row.gap, row.secondId, row.body);
    SiteSkyCache cache(kSite);
    EXPECT_EQ(doubleAircraftPairs(f.transits, cache).size(), row.pairs) << row.what;
  }
  PairFixture f = pairFixture(30, "B");
  f.transits.push_back(f.transits[1]);  // the same pair again is kept once
  SiteSkyCache cache(kSite);
  const auto pairs = doubleAircraftPairs(f.transits, cache);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].first.segment, &f.first);
  const auto candidate =
      evaluateSiteTransits(f.transits, cache, TransitSiteGoal::doubleAircraft, 7, {2026, 6, 10}, nullptr);
  ASSERT_TRUE(candidate);
  EXPECT_EQ(candidate->transitCount, 1);
}

TEST(EvaluateSiteTransits, TransitsFallIntoTheFiveMinuteSlotsOfTheChosenDate) {
  const auto zone = testing::fixedZone(2 * 3600);
  // 06:04 and 06:07 local are 04:04 and 04:07 UTC.
  const std::int64_t at0604 = base::DateTime::utc(2026, 6, 10, 4, 4).microsecondsSinceEpoch();
  const std::int64_t at0607 = base::DateTime::utc(2026, 6, 10, 4, 7).microsecondsSinceEpoch();
  const VivizVector p = onSightLine(kSite, at0604, TransitBody::sun, 10);
  const FlightSegment a = segmentThrough("A", p, horizontalAt(p, 90), at0604);
  const FlightSegment b = segmentThrough("B", p, horizontalAt(p, 90), at0607);
  const FlightSegment again = segmentThrough("A", p, horizontalAt(p, 90), at0607);
  // The transits are handed over ready made at fraction 0.5. Their segments fly on 10 June, but
  // the windows land on 20 June by local clock time: 06:04 goes to the slot at 06:00 and 06:07 to
  // the one at 06:05. The second transit of A is not counted.
  const std::vector<SegmentTransit> transits{{&a, 0.5, 1, TransitBody::sun, true},
                                             {&b, 0.5, 1, TransitBody::sun, true},
                                             {&again, 0.5, 1, TransitBody::sun, true}};
  SiteSkyCache cache(kSite);
  const auto candidate = evaluateSiteTransits(transits, cache, TransitSiteGoal::moreTransits, 7, {2026, 6, 20}, zone);
  ASSERT_TRUE(candidate);
  EXPECT_EQ(candidate->transitCount, 2);  // the first per flight and body
  ASSERT_EQ(candidate->windows.size(), 2u);
  std::vector<std::int64_t> starts{candidate->windows[0].startMs, candidate->windows[1].startMs};
  std::sort(starts.begin(), starts.end());
  EXPECT_EQ(starts[0], base::DateTime::utc(2026, 6, 20, 4, 0).millisecondsSinceEpoch());
  EXPECT_EQ(starts[1], base::DateTime::utc(2026, 6, 20, 4, 5).millisecondsSinceEpoch());
  // Without transits there is no candidate at all, instead of one with a count of 0.
  EXPECT_FALSE(evaluateSiteTransits({}, cache, TransitSiteGoal::moreTransits, 7, {2026, 6, 20}, zone));
}

// Turns altitude and azimuth in degrees into a direction vector: the upward share is the sine of
// the altitude, the level share its cosine. The radius is stored in radians, the altitude in
// degrees.
SiteBodyDirection sunAt(const GroundSite& site, double altitude, double azimuth) {
  const VivizVector o = siteVector(site);
  const VivizVector up = o.unit();
  const VivizVector horizontal = horizontalAt(o, azimuth);
  return {up * std::sin(altitude * kDeg) + horizontal * std::cos(altitude * kDeg), 0.2666 * kDeg, altitude};
}

TEST(TransitLightingClass, DawnAndDuskSunlitAircraftLowSunAndTheRest) {
  const GroundSite ground{0, 0, 0};
  const VivizVector above = vivizVectorOf(0, 0, 10);  // 10,000 m over the site
  const common::GeoPoint east = corridorDestinationPoint(50, 0, 0, std::numbers::pi / 2);
  const VivizVector towardsSun = vivizVectorOf(east.latitude, east.longitude, 10);
  // 400 km towards a Sun 6 degrees down, the aircraft's horizon tilts 3.6 degrees its way.
  const common::GeoPoint farEast = corridorDestinationPoint(400, 0, 0, std::numbers::pi / 2);
  const VivizVector farTowardsSun = vivizVectorOf(farEast.latitude, farEast.longitude, 10);
  struct Row {
    const char* what;
    VivizVector aircraft;
    double sunAltitude;
    int lighting;
  };
  // From 10 km the horizon dips about 3.2 degrees. Above the site, a Sun at -3 reaches down to
  // -3.27 and is partly hidden: class 0. 50 km towards the Sun the horizon tilts 0.45 degrees, the
  // Sun stands at -2.55 and the whole disc shows: class 2. At 400 km a Sun at -6.1 would stand
  // near -2.5 and show as well, so the limit of -6 at the site is what gives 0.
  const Row rows[] = {{"Sun -3, disc seen", towardsSun, -3, 2},
                      {"Sun -3, part of the disc below the aircraft's horizon", above, -3, 0},
                      {"Sun -6", farTowardsSun, -6, 2},
                      {"Sun -6.1", farTowardsSun, -6.1, 0},
                      {"Sun 3", above, 3, 1},
                      {"Sun 0", above, 0, 1},
                      {"Sun 6", above, 6, 1},
                      {"Sun 7", above, 7, 0}};
  for (const Row& row : rows) {
    EXPECT_EQ(transitLightingClass(row.aircraft, sunAt(ground, row.sunAltitude, 90)), row.lighting) << row.what;
  }
  // Non-finite input answers false. At -50 m the horizon does not dip, and the lower edge of the
  // disc, at 0.3 - 0.27 = 0.03 degrees, is still above it.
  EXPECT_FALSE(aircraftSeesSun(std::numeric_limits<double>::quiet_NaN(), 5, 0.27));
  EXPECT_FALSE(aircraftSeesSun(1000, std::numeric_limits<double>::infinity(), 0.27));
  EXPECT_TRUE(aircraftSeesSun(-50, 0.3, 0.27));
}

TEST(TransitGroundPoint, TracesTheLineOfSightBackToTheGround) {
  const GroundSite ground{10, 20, 300};
  const VivizVector above = vivizVectorOf(10, 20, 10);
  // With the body overhead the line runs straight down, so the ground point keeps latitude and
  // longitude and takes the given height. A body at 0.9 degrees is too low to give a point, and an
  // aircraft at 100 m is already under ground that lies at 300 m.
  const auto under = transitGroundPoint(above, sunAt(ground, 90, 0), 300);
  ASSERT_TRUE(under);
  EXPECT_NEAR(under->latitude, 10, 1e-9);
  EXPECT_NEAR(under->longitude, 20, 1e-9);
  EXPECT_EQ(under->height, 300);
  EXPECT_FALSE(transitGroundPoint(above, sunAt(ground, 0.9, 0), 300));
  // Seen from below, the aircraft lies between the ground and a body straight up only from the ground under it.
  EXPECT_FALSE(transitGroundPoint(vivizVectorOf(10, 20, 0.1), sunAt(ground, 90, 0), 300));
}

TEST(BodyDirectionAt, AgreesWithErfaAndInterpolatesBetweenMinutes) {
  const GroundSite places[] = {{51.48, 0.0, 0}, {-33.9, 151.2, 40}, {64.8, -147.7, 130}};
  int sample = 0;
  for (std::int64_t day = 0; day < 3000; day += 211) {
    const GroundSite& site = places[sample++ % 3];
    // The hour moves with the day, modulo 24: day 211 is sampled at 19:00 UTC. The samples thus
    // differ in time of day as well as in season and place.
    const std::int64_t instant = base::DateTime::utc(2022, 1, 1).microsecondsSinceEpoch() + day * 86'400'000'000 +
                                 day * 3'600'000'000 % 86'400'000'000;
    for (const auto& [body, engineBody, toleranceArcsec] :
         {std::tuple{TransitBody::sun, astro::Body::Sun, 20.0}, std::tuple{TransitBody::moon, astro::Body::Moon, 60.0}}) {
      const SiteBodyDirection d = bodyDirectionAt(site, instant, body);
      const auto reference = astro::testing::erfaHorizon(
          engineBody, (static_cast<double>(instant) / 1000 - 946'728'000'000.0) / 86'400'000.0,
          {site.latitude, site.longitude, site.height});
      const SiteBodyDirection expected = sunAt(site, reference.altitude, reference.azimuth);
      EXPECT_LT(angleBetween(d.direction, expected.direction) / kDeg * 3600, toleranceArcsec);
      EXPECT_NEAR(d.altitude, reference.altitude, toleranceArcsec / 3600);
    }
  }
  SiteSkyCache cache(kSite);
  // Integer division drops the seconds, 10:02:30 to 10:02:00. Half a minute later lies midway
  // between two whole minutes, as far as possible from both, which makes it the hard case for
  // interpolation.
  const std::int64_t minute = kTransitUs / 60'000'000 * 60'000'000;
  const SiteBodyDirection between = cache.interpolatedBodyDirection(minute + 30'000'000, TransitBody::moon);
  const SiteBodyDirection exact = bodyDirectionAt(kSite, minute + 30'000'000, TransitBody::moon);
  EXPECT_LT(angleBetween(between.direction, exact.direction) / kDeg * 3600, 1);
  EXPECT_NEAR(between.radius, exact.radius, 1e-9);
}

TEST(RankTransitSiteCandidates, OrdersByLightThenRateThenDistanceAndKeeps100MetresApart) {
  auto candidateAt = [](double northKm, int twilight, int goodLight, double perDay) {
    const common::GeoPoint p = corridorDestinationPoint(northKm, kSite.latitude, kSite.longitude, 0);
    TransitSiteCandidate c;
    c.site = {p.latitude, p.longitude, kSite.height};
    c.twilightCount = twilight;
    c.goodLightCount = goodLight;
    c.transitsPerDay = perDay;
    return c;
  };
  // By light the 2 km site comes first and the 3 km site second. By rate the 2.05 km site would be
  // third with 9 per day, but the 2 km site is already kept. The sites at 1 and 4 km tie at 5 per
  // day and go by distance. 3.1001 km is 100.1 m from 3 km, so it survives, last with 1 per day.
  const auto ranked = rankTransitSiteCandidates({candidateAt(1, 0, 0, 5), candidateAt(2, 1, 1, 1),
                                                 candidateAt(3, 0, 2, 1), candidateAt(4, 0, 0, 5),
                                                 candidateAt(2.05, 0, 0, 9), candidateAt(3.1001, 0, 0, 1)},
                                                kSite);
  ASSERT_EQ(ranked.size(), 5u);
  EXPECT_EQ(ranked[0].twilightCount, 1);
  EXPECT_EQ(ranked[1].goodLightCount, 2);
  // 2.05 km lies 50 m from the better 2 km site and is dropped; 3.1001 km is kept beside 3 km.
  EXPECT_DOUBLE_EQ(ranked[2].transitsPerDay, 5);
  EXPECT_NEAR(corridorDistanceKm(ranked[2].site.latitude, ranked[2].site.longitude, kSite.latitude, kSite.longitude), 1,
              1e-6);
  EXPECT_NEAR(corridorDistanceKm(ranked[3].site.latitude, ranked[3].site.longitude, kSite.latitude, kSite.longitude), 4,
              1e-6);
  EXPECT_NEAR(corridorDistanceKm(ranked[4].site.latitude, ranked[4].site.longitude, kSite.latitude, kSite.longitude),
              3.1001, 1e-6);

  std::vector<TransitSiteCandidate> many;
  // Half a kilometre apart, these sites pass the 100 m rule, so the cap is what shortens the list.
  for (int i = 0; i < 20; ++i) many.push_back(candidateAt(i * 0.5, 0, 0, 1));
  EXPECT_EQ(rankTransitSiteCandidates(many, kSite).size(), kMaxTransitSiteCandidates);
}

}  // namespace
}  // namespace orvane::aerospace

namespace orvane::aerospace {
namespace {

// The synthetic week of the shared fixtures, searched around its centre.
TEST(RunTransitSiteSearch, TheSyntheticWeekGivesRankedCandidatesAndTheSecondPassAgrees) {
  auto site = std::make_shared<const CorridorSiteResult>(
      decodeCorridorSiteBytes(test::readCorridorFixture("site_week.json.gz")));
  TransitSiteSearchRequest request;
  request.siteResult = site;
  request.centre = {47.0, 8.0, 450};
  request.radiusKm = 25;
  request.date = {2026, 3, 20};
  request.timeZone = testing::fixedZone(3600);
  const TransitSiteSearchResult first = runTransitSiteSearch(request);
  EXPECT_GT(first.segmentCount, 0);
  ASSERT_FALSE(first.candidates.empty());
  EXPECT_LE(first.candidates.size(), kMaxTransitSiteCandidates);
  // Local midnight of 20 March at UTC+1 is 23:00 UTC on the 19th, the lower bound for window
  // starts.
  const std::int64_t dayStart = base::DateTime::utc(2026, 3, 19, 23).millisecondsSinceEpoch();
  for (std::size_t i = 0; i < first.candidates.size(); ++i) {
    const TransitSiteCandidate& c = first.candidates[i];
    EXPECT_DOUBLE_EQ(c.days, 7);
    EXPECT_DOUBLE_EQ(c.transitsPerDay, c.transitCount / 7.0);
    // A twilight transit counts as good light too, so the first count cannot exceed the second.
    EXPECT_LE(c.twilightCount, c.goodLightCount);
    for (const TransitTimeWindow& w : c.windows) {
      EXPECT_GE(w.startMs, dayStart);
      EXPECT_LT(w.startMs, dayStart + 86'400'000);
      EXPECT_EQ(w.startMs % 300'000, 0);
    }
    if (i > 0) {
      const TransitSiteCandidate& p = first.candidates[i - 1];
      // tie compares twilight counts first and good-light counts on a tie, in falling order; rate
      // and distance are not checked here.
      EXPECT_GE(std::tie(p.twilightCount, p.goodLightCount), std::tie(c.twilightCount, c.goodLightCount));
    }
  }

  std::vector<GroundSite> sites;
  for (const TransitSiteCandidate& c : first.candidates) sites.push_back(c.site);
  // The sites found by the first pass go back in as candidates. The same list must come out, with
  // equal counts, windows and order, so both passes have to judge a site alike.
  request.candidates = sites;
  const TransitSiteSearchResult second = runTransitSiteSearch(request);
  EXPECT_EQ(second.segmentCount, first.segmentCount);
  EXPECT_EQ(second.candidates, first.candidates);
}

}  // namespace
}  // namespace orvane::aerospace
