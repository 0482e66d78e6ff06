/*
 * Searches the day after a fixed start for ground zones from which two stations cross the Sun,
 * with element sets held in the source so that results repeat. The search helper builds its own
 * station contexts and passes them to findCommonTransitWindows; the one-hour result is kept in a
 * static and serves as the yardstick for the narrower window and the distance limit. A window of
 * zero is compared with a direct call to sameInstantWindows. The last test skips the day search
 * and asks commonTransitZone for a single instant, with two spacecraft flying close together.
 */
#include "aerospace/station_transits/core/common_window_search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/core/transit_plane_geometry.h"

namespace orvane::aerospace {
namespace {

const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";
const char* kCss =
    "CSS (TIANHE)\n"
    "1 48274U 21035A   24122.50000000  .00020000  00000-0  23000-3 0  9991\n"
    "2 48274  41.4700 100.0000 0005000  90.0000 270.0000 15.60000000 12345\n";

// Builds new contexts on each call, so one search cannot influence the next. The order matters:
// the tests expect prediction 0 to be the ISS and prediction 1 the CSS.
std::vector<StationSearchContext> issAndCss() {
  std::vector<StationSearchContext> stations;
  stations.push_back(makeStationSearchContext("ISS", parseTle(kIss), 0.109, std::nullopt));
  stations.push_back(makeStationSearchContext("CSS", parseTle(kCss), 0.055, std::nullopt));
  return stations;
}

const base::DateTime kStart = base::DateTime::utc(2024, 5, 1, 12);

// The default place is just a position to pass on. It starts to matter when a test also gives a
// limit in kilometres.
std::vector<CommonTransitWindow> search(base::Duration window, std::optional<double> limit = std::nullopt,
                                        double latitude = 35, double longitude = 139,
                                        std::vector<TransitTarget> targets = {TransitTarget::sun}) {
  auto stations = issAndCss();
  return findCommonTransitWindows(1, window, limit, stations, "TLE", kStart, latitude, longitude, targets);
}

// One day of ISS and CSS crossings of the Sun anywhere, searched once.
const std::vector<CommonTransitWindow>& hourWindows() {
  // The static is filled on the first call and lives until the program ends, so tests may keep
  // references into it. Whichever test runs first pays for the search.
  static const auto windows = search(base::Duration::minutes(60));
  return windows;
}

// Milliseconds between the earliest and the latest station time, in whatever order the stations
// come. The list must not be empty, since front() seeds both bounds.
std::int64_t spreadMs(const CommonTransitWindow& window) {
  std::int64_t lo = window.predictions.front().time.millisecondsSinceEpoch();
  std::int64_t hi = lo;
  for (const auto& p : window.predictions) {
    lo = std::min(lo, p.time.millisecondsSinceEpoch());
    hi = std::max(hi, p.time.millisecondsSinceEpoch());
  }
  return hi - lo;
}

TEST(CommonWindowSearchTest, BadInputGivesNoWindows) {
  auto one = issAndCss();
  // With a single station left there is nothing to have in common.
  one.pop_back();
  EXPECT_TRUE(findCommonTransitWindows(1, base::Duration::minutes(60), std::nullopt, one, "TLE", kStart, 0, 0,
                                       {TransitTarget::sun})
                  .empty());
  auto twins = issAndCss();
  // Name and context differ but the elements are those of the ISS, so stations must be told apart
  // by catalogue number and not by name.
  twins[1] = makeStationSearchContext("ISS again", parseTle(kIss), 0.109, std::nullopt);
  EXPECT_TRUE(findCommonTransitWindows(1, base::Duration::minutes(60), std::nullopt, twins, "TLE", kStart, 0, 0,
                                       {TransitTarget::sun})
                  .empty())
      << "the same catalogue number twice";
  auto both = issAndCss();
  // A search of zero days covers no time.
  EXPECT_TRUE(findCommonTransitWindows(0, base::Duration::minutes(60), std::nullopt, both, "TLE", kStart, 0, 0,
                                       {TransitTarget::sun})
                  .empty());
  // A negative window is refused, unlike a window of zero, which has a meaning of its own and is
  // tested below.
  EXPECT_TRUE(findCommonTransitWindows(1, base::Duration::minutes(-1), std::nullopt, both, "TLE", kStart, 0, 0,
                                       {TransitTarget::sun})
                  .empty());
}

TEST(CommonWindowSearchTest, EveryWindowSeesEachStationOnTheDiscFromItsCentre) {
  const auto& windows = hourWindows();
  // Without this the loops below would pass on an empty result and prove nothing.
  ASSERT_FALSE(windows.empty());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const CommonTransitWindow& window = windows[i];
    // Equal base times would pass here; the minimum gap is checked separately after the loop.
    if (i > 0) EXPECT_FALSE(window.baseTime.isBefore(windows[i - 1].baseTime)) << "by base time";
    EXPECT_EQ(window.sourceLabel, "TLE");
    EXPECT_EQ(window.target, TransitTarget::sun);
    EXPECT_TRUE(window.perStationTimes);
    EXPECT_EQ(window.windowMinutes, 60);
    // The stations cross at different times, so there is no shared instant whose length could be
    // given. Zones at one instant carry a positive duration instead.
    EXPECT_EQ(window.duration, 0);
    EXPECT_GE(window.outline.size(), 3u);
    ASSERT_EQ(window.predictions.size(), 2u);
    ASSERT_EQ(window.elementSets.size(), 2u);
    EXPECT_EQ(window.predictions[0].name, "ISS");
    EXPECT_EQ(window.predictions[1].name, "CSS");
    for (const StationTransitPrediction& p : window.predictions) {
      // A separation below the body's angular radius puts the station in front of the disc and not
      // merely near it.
      EXPECT_LT(p.separationDeg, p.bodyRadiusDeg) << p.name << " at " << p.time.toIso8601String();
      EXPECT_EQ(p.observerLat, window.centreLatitude);
      // The base time is not a strict lower bound: a station's own time may lie up to 5 s before
      // it.
      EXPECT_FALSE(p.time.isBefore(window.baseTime.subtract(base::Duration::seconds(5))));
    }
    // 60 minutes are 3,600,000 ms, and 10 s of slack are allowed on top, so a spread of 3,610,000
    // ms still passes.
    EXPECT_LE(spreadMs(window), 60 * 60'000 + 10'000);
  }
  // No crossing is reported twice.
  for (std::size_t i = 1; i < windows.size(); ++i) {
    EXPECT_GE(windows[i].baseTime.difference(windows[i - 1].baseTime), base::Duration::seconds(30));
  }
}

TEST(CommonWindowSearchTest, ANarrowerWindowKeepsOnlyCrossingsCloseEnoughInTime) {
  const auto narrow = search(base::Duration::minutes(40));
  ASSERT_FALSE(narrow.empty());
  // Strictly fewer: the fixed day must hold at least one pair of crossings more than 40 but at
  // most about 60 minutes apart, or the narrower window would filter nothing.
  EXPECT_LT(narrow.size(), hourWindows().size());
  for (const CommonTransitWindow& window : narrow) {
    EXPECT_EQ(window.windowMinutes, 40);
    EXPECT_LE(spreadMs(window), 40 * 60'000 + 10'000);
    // Each narrow window must also be among the hour's windows. Base times are matched to within a
    // second, so the two searches need not agree to the millisecond.
    const bool inHour = std::any_of(hourWindows().begin(), hourWindows().end(), [&](const CommonTransitWindow& w) {
      return std::llabs(w.baseTime.difference(window.baseTime).inMilliseconds()) < 1000;
    });
    EXPECT_TRUE(inHour) << window.baseTime.toIso8601String();
  }
}

TEST(CommonWindowSearchTest, ADistanceLimitKeepsTheZoneInsideTheCircleAroundTheObserver) {
  const CommonTransitWindow& found = hourWindows().front();
  // An observer 20 km north of a zone's centre, 50 km around.
  const double latitude = found.centreLatitude + 20 / 111.195;
  // 20 km are about 0.18° of latitude, so this zone's centre lies well inside the 50 km circle and
  // the search has something to find.
  const auto near = search(base::Duration::minutes(60), 50.0, latitude, found.centreLongitude);
  ASSERT_FALSE(near.empty());
  for (const CommonTransitWindow& window : near) {
    EXPECT_LE(haversineDistanceKm(latitude, found.centreLongitude, window.centreLatitude, window.centreLongitude), 50);
    for (const LatLngPair& vertex : window.outline) {
      // Outline corners get 0.5 km of slack that the centre above does not get.
      EXPECT_LE(haversineDistanceKm(latitude, found.centreLongitude, vertex[0], vertex[1]), 50.5);
    }
  }
  EXPECT_TRUE(search(base::Duration::minutes(60), 50.0, 75, 0).empty()) << "no zone reaches 75° north";
}

TEST(CommonWindowSearchTest, AWindowOfZeroSearchesOneCommonInstant) {
  auto stations = issAndCss();
  // A default Duration is zero, which selects the search for one shared instant. Two targets are
  // passed so that the comparison covers the Moon as well.
  const auto windows = findCommonTransitWindows(1, base::Duration(), std::nullopt, stations, "OEM", kStart, 0, 0,
                                                {TransitTarget::sun, TransitTarget::moon});
  auto again = issAndCss();
  const auto direct = sameInstantWindows(1, std::nullopt, again, "OEM", kStart,
                                         {TransitTarget::sun, TransitTarget::moon}, 0, 0);
  // Sizes must agree before the loop, because it indexes both lists with the same i.
  ASSERT_EQ(windows.size(), direct.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    EXPECT_EQ(windows[i].baseTime, direct[i].baseTime);
    EXPECT_FALSE(windows[i].perStationTimes);
    // Reported as 60 although the window asked for was zero, so this field cannot be used to
    // recognise a same-instant result; perStationTimes can.
    EXPECT_EQ(windows[i].windowMinutes, 60);
    EXPECT_GT(windows[i].duration, 0);
    for (const auto& p : windows[i].predictions) EXPECT_EQ(p.time, windows[i].baseTime);
  }
}

// A second spacecraft 0.01° behind the ISS on the same orbit (about 1 km):
// at one instant both cross the Sun from almost the same ground.
std::vector<StationSearchContext> issAndFollower() {
  std::string follower = kIss;
  // The number stands in both element lines, so the search repeats until none is left. It ends
  // because "99001" does not contain "25544", and equal lengths keep the fixed columns in place.
  for (std::size_t at = follower.find("25544"); at != std::string::npos; at = follower.find("25544")) {
    follower.replace(at, 5, "99001");
  }
  // This is the mean anomaly, lowered by 0.01°. Both texts have eight characters, so later columns
  // do not shift.
  follower.replace(follower.find("325.0288"), 8, "325.0188");
  std::vector<StationSearchContext> stations;
  stations.push_back(makeStationSearchContext("ISS", parseTle(kIss), 0.109, std::nullopt));
  stations.push_back(makeStationSearchContext("Follower", parseTle(follower), 0.01, std::nullopt));
  return stations;
}

TEST(CommonWindowSearchTest, AZoneAtOneInstantIsTheOverlapOfTheStationsZonesWithItsDuration) {
  auto stations = issAndFollower();
  std::optional<base::DateTime> day;
  std::optional<LatLngPair> ground;
  // Two hours cover more than one ISS orbit of about 93 minutes. The loop stops at the first
  // minute with a ground point, and day keeps that minute for the calls below.
  for (int minute = 0; minute < 120 && !ground; ++minute) {
    day = kStart.add(base::Duration::minutes(minute));
    ground = cachedGroundPoint(stations[0], TransitTarget::sun, *day);
  }
  ASSERT_TRUE(ground);
  LocalTangentProjection projection;
  // The flat plane is centred on the ground point just found, so the zones lie near its origin,
  // where distortion is least.
  initLocalTangentProjection(projection, (*ground)[0], (*ground)[1]);
  const auto zone = commonTransitZone(stations, TransitTarget::sun, *day, projection, std::nullopt, "OEM");
  ASSERT_TRUE(zone);
  EXPECT_FALSE(zone->perStationTimes);
  EXPECT_EQ(zone->windowMinutes, 60);
  EXPECT_EQ(zone->sourceLabel, "OEM");
  EXPECT_GT(zone->duration, 0);
  EXPECT_LT(zone->duration, 5) << "an ISS crossing of the Sun lasts under a second or so";
  // The overlap of two convex outlines has at most as many corners as both together, here 128.
  EXPECT_LE(zone->outline.size(), 64u + 64u);
  for (const auto& p : zone->predictions) {
    EXPECT_EQ(p.time, *day) << "one shared instant is described as it stands";
    EXPECT_LT(p.separationDeg, p.bodyRadiusDeg);
  }
  // The ISS and the Chinese station at one instant lie far apart: no zone.
  auto apart = issAndCss();
  EXPECT_FALSE(commonTransitZone(apart, TransitTarget::sun, *day, projection, std::nullopt, "TLE"));
  // The ratio gives the other side of the same answer: clearly above 1 where commonTransitZone
  // finds no overlap.
  EXPECT_GT(convexSeparationRatio(apart, TransitTarget::sun, *day, projection, std::nullopt), 1.01);
}

}  // namespace
}  // namespace orvane::aerospace
