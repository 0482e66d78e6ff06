/*
 * Searches a time span minute by minute for moments when the Sun's or Moon's disc touches a
 * corridor's outline in the sky, and joins neighbouring hit minutes into windows.
 * computeTransitWindows first prepares what does not depend on the body: hourly rates, corner
 * sights and sky caps. Then, per body and minute, it places the body, builds one BodyFrame and
 * tests the corridors against it. corridorHit goes from cheap to exact: corridor cap, pair cap,
 * hull. Rates, skies and open windows share the index of request.corridors, so their order must
 * stay the same.
 */
#include "aerospace/corridors/core/corridor_transit_windows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_hourly_passes.h"
#include "aerospace/corridors/core/corridor_sky_hull.h"
#include "aerospace/corridors/core/corridor_zone_clock.h"
#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body_vectors.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/spherical_coordinates.h"
#include "astronomy/engine/viviz_orientation.h"

namespace orvane::aerospace {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr std::int64_t kMicrosPerMinute = 60'000'000;
constexpr double kMaxPairKm = 8;
constexpr double kMinAltitude = 1;
constexpr double kJ2000UnixMilliseconds = 946'728'000'000.0;
constexpr double kMoonRadiusKm = 1737.4;
constexpr double kKmPerAu = 149'597'870.7;
constexpr double kSunRadiusAtOneAuDegrees = 0.2666;
// The closing step: a body far below the horizon ends every open window.
constexpr TransitBodySky kClosingSky{0, -90, 0.27};

// A direction in the observer's horizontal frame (east, north, up).
struct Horizontal {
  double e = 0;
  double n = 0;
  double u = 0;

  double dot(const Horizontal& o) const { return e * o.e + n * o.n + u * o.u; }
};

// Gives a unit vector, which the chord arithmetic of the caps relies on: bearing 90 at elevation 0
// becomes (1, 0, 0), due east.
Horizontal directionOf(const SectionCornerSight& corner) {
  const double b = corner.bearingDegrees * kDegree;
  return {std::cos(corner.elevation) * std::sin(b), std::cos(corner.elevation) * std::cos(b),
          std::sin(corner.elevation)};
}

// A cap of the sky holding a set of corner directions: its centre and the
// largest chord from the centre to one of them. A body whose disc keeps well
// clear of the cap cannot touch the hull of those corners, which spares the
// exact test for almost every corridor and minute.
struct SkyCap {
  Horizontal centre{};
  // Infinite until capOf sets it: the bound in clearOf is then infinite too, so a cap without a
  // usable centre never rules a corridor out.
  double chord = std::numeric_limits<double>::infinity();
};

SkyCap capOf(const std::vector<Horizontal>& directions) {
  Horizontal sum;
  for (const Horizontal& d : directions) sum = {sum.e + d.e, sum.n + d.n, sum.u + d.u};
  const double length = std::sqrt(sum.dot(sum));
  // The sum has no direction for an empty list or for directions that cancel out. The negated test
  // also catches NaN, and the default cap returned here leaves the decision to the later tests.
  if (!(length > 1e-9)) return {};
  SkyCap cap;
  cap.centre = {sum.e / length, sum.n / length, sum.u / length};
  cap.chord = 0;
  for (const Horizontal& d : directions) {
    const Horizontal gap{d.e - cap.centre.e, d.n - cap.centre.n, d.u - cap.centre.u};
    cap.chord = std::max(cap.chord, std::sqrt(gap.dot(gap)));
  }
  return cap;
}

// The body's frame: its direction and the two axes of the offsets.
struct BodyFrame {
  Horizontal toward{};
  Horizontal across{};
  Horizontal upward{};
  double tanRadius = 0;
  double slack = 0;

  // Builds three perpendicular unit vectors: across points to growing azimuth, upward to growing
  // altitude. At azimuth 0 and altitude 0 they are north, east and up.
  BodyFrame(const TransitBodySky& sky) {
    const double a = sky.azimuth * kDegree;
    const double h = sky.altitude * kDegree;
    toward = {std::cos(h) * std::sin(a), std::cos(h) * std::cos(a), std::sin(h)};
    across = {std::cos(a), -std::sin(a), 0};
    upward = {-std::sin(h) * std::sin(a), -std::sin(h) * std::cos(a), std::cos(h)};
    // The tiny addition to the radius widens the disc a little, so that rounding near the rim
    // leads to the exact test rather than to a wrong rejection.
    tanRadius = std::tan((sky.radius + 1e-6) * kDegree);
    slack = std::sqrt(1 + tanRadius * tanRadius);
  }

  // A corner k has offsets atan(k.across / k.toward) and atan(k.upward /
  // k.toward); the hull can reach the disc only when both ranges reach
  // within the radius of 0. Over a cap, k.axis differs from centre.axis by at
  // most the chord times the axis' length.
  bool clearOf(const SkyCap& cap) const {
    // A corner misses the disc sideways when its across part exceeds tanRadius times its toward
    // part. That difference is a product with a vector of length slack, so within the cap it
    // varies by at most chord times slack. With the body due north on the horizon, a cap centred
    // due east with chord 0.1 gives 1 - 0 > 0.1 and is clear; one centred on the body gives a
    // negative left side and is not.
    const double bound = cap.chord * (1 + 1e-9) * slack + 1e-12;
    const double near = tanRadius * cap.centre.dot(toward);
    return std::abs(cap.centre.dot(across)) - near > bound || std::abs(cap.centre.dot(upward)) - near > bound;
  }
};

struct PairSky {
  std::array<SectionCornerSight, 8> corners{};
  SkyCap cap{};
};

struct CorridorSky {
  std::vector<PairSky> pairs{};
  SkyCap cap{};
};

CorridorSky corridorSkyOf(const CorridorResult& corridor, const TransitWindowRequest& request) {
  CorridorSky sky;
  std::vector<Horizontal> all;
  for (const CorridorSectionPair pair : corridorSectionPairs(corridor)) {
    // Pairs more than 8 km apart are left out, so no hull spans a long gap between sections;
    // exactly 8 km still counts.
    if (corridorDistanceKm(pair.earlier.latitude, pair.earlier.longitude, pair.later.latitude,
                           pair.later.longitude) > kMaxPairKm) {
      continue;
    }
    PairSky pairSky;
    std::size_t i = 0;
    std::vector<Horizontal> directions;
    for (const CorridorSection* section : {&pair.earlier, &pair.later}) {
      for (const SectionCornerSight& corner : sectionCornerSights(*section, request.observerLatitude,
                                                                  request.observerLongitude,
                                                                  request.groundElevationM)) {
        // The index stays below 8 because each of the two sections yields four sights.
        pairSky.corners[i++] = corner;
        directions.push_back(directionOf(corner));
      }
    }
    pairSky.cap = capOf(directions);
    all.insert(all.end(), directions.begin(), directions.end());
    sky.pairs.push_back(pairSky);
  }
  // This cap is built from the corners of the kept pairs together, so clearing it clears each of
  // them at once.
  sky.cap = capOf(all);
  return sky;
}

bool corridorHit(const CorridorSky& corridor, const TransitBodySky& sky, const BodyFrame& frame) {
  if (corridor.pairs.empty() || frame.clearOf(corridor.cap)) return false;
  for (const PairSky& pair : corridor.pairs) {
    if (frame.clearOf(pair.cap)) continue;
    std::vector<CorridorSkyOffset> offsets;
    for (const SectionCornerSight& corner : pair.corners) {
      if (auto offset = skyOffsetOf(corner, sky.azimuth, sky.altitude)) offsets.push_back(*offset);
    }
    // All eight corners must lie within 90 degrees of the body. If one was dropped, the hull of
    // the rest would not be the pair's outline, so the pair gives no hit.
    if (offsets.size() == pair.corners.size() && discTouchesHull(std::move(offsets), sky.radius)) return true;
  }
  return false;
}

int hourAt(const std::shared_ptr<const base::IanaZone>& zone, std::int64_t utcMicroseconds) {
  return static_cast<int>(wallClockInZone(zone, utcMicroseconds).hour);
}

}  // namespace

TransitBodySky engineTransitBodySky(TransitBody body, std::int64_t utcMilliseconds,
                                    const TransitWindowRequest& request) {
  // The engine time is in days from J2000: an instant 43,200,000 ms after the constant becomes
  // 0.5.
  const astro::AstroTime time((static_cast<double>(utcMilliseconds) - kJ2000UnixMilliseconds) / 86'400'000.0);
  const astro::Observer observer{request.observerLatitude, request.observerLongitude, request.groundElevationM};
  const astro::Body engineBody = body == TransitBody::moon ? astro::Body::Moon : astro::Body::Sun;
  // Taking the observer's own position off the geocentric vector matters most for the Moon, whose
  // place shifts by up to about a degree between observers, several times its radius.
  const astro::AstroVector topocentric = astro::geoVector(engineBody, time, astro::Aberration::Corrected) -
                                         astro::observerVectorJ2000(time, observer);
  const astro::EquatorialCoordinates ofDate =
      astro::equatorialFromVector(astro::gyrate(topocentric, astro::PrecessDirection::From2000));
  // Refraction stays off because the corner elevations are purely geometric too; bending only one
  // side would shift the disc against the hull.
  const astro::HorizontalCoordinates horizon =
      astro::computeHorizon(time, observer, ofDate.ra, ofDate.dec, astro::Refraction::None);
  // The distance is in AU, hence the conversion to km for the Moon. At 384,400 km the arcsine
  // gives about 0.259 degrees; the Sun at 0.983 AU gets about 0.271.
  const double radius = body == TransitBody::moon ? std::asin(kMoonRadiusKm / (ofDate.dist * kKmPerAu)) / kDegree
                                                  : kSunRadiusAtOneAuDegrees / ofDate.dist;
  return {horizon.azimuth, horizon.altitude, radius};
}

std::vector<std::array<double, 24>> corridorHourlyRates(const TransitWindowRequest& request) {
  std::array<double, 24> exposure{};
  const std::int64_t end = request.periodEnd.microsecondsSinceEpoch();
  // Stepping through real minutes and asking the zone for each one makes clock changes count
  // correctly: an hour skipped in spring gains no exposure that day, and one repeated in autumn
  // gains double.
  for (std::int64_t minute = request.periodStart.microsecondsSinceEpoch(); minute < end; minute += kMicrosPerMinute) {
    exposure[hourAt(request.timeZone, minute)] += 1.0 / 60.0;
  }
  std::vector<std::array<double, 24>> rates;
  rates.reserve(request.corridors.size());
  for (const CorridorResult& corridor : request.corridors) {
    std::array<double, 24> rate{};
    if (!request.truncated) {
      const std::array<int, 24> counts = corridorHourlyPassCounts(corridor, request.timeZone);
      // With 30 hours of exposure at some local hour, 60 passes give a rate of 2 per hour. An hour
      // the period never touched keeps 0 instead of dividing by zero.
      for (int hour = 0; hour < 24; ++hour) rate[hour] = exposure[hour] > 0 ? counts[hour] / exposure[hour] : 0;
    }
    rates.push_back(rate);
  }
  return rates;
}

std::vector<CorridorTransitWindow> computeTransitWindows(const TransitWindowRequest& request,
                                                         const TransitBodySkyFunction& sky) {
  const std::vector<std::array<double, 24>> rates = corridorHourlyRates(request);
  const std::int64_t start = request.windowStart.microsecondsSinceEpoch();
  // Only whole minutes are searched. An end at or before the start gives 0, which leaves just the
  // closing step and no windows.
  const std::int64_t minutes =
      std::max<std::int64_t>(0, (request.windowEnd.microsecondsSinceEpoch() - start) / kMicrosPerMinute);
  std::vector<int> minuteHours(static_cast<std::size_t>(minutes) + 1);
  for (std::int64_t l = 0; l <= minutes; ++l) minuteHours[l] = hourAt(request.timeZone, start + l * kMicrosPerMinute);

  // Hours in which no corridor has passes cannot hold a hit, so the body is not placed then.
  std::array<bool, 24> anyRate{};
  for (const auto& rate : rates) {
    for (int hour = 0; hour < 24; ++hour) anyRate[hour] = anyRate[hour] || rate[hour] > 0;
  }

  std::vector<CorridorSky> corridors;
  corridors.reserve(request.corridors.size());
  for (const CorridorResult& corridor : request.corridors) corridors.push_back(corridorSkyOf(corridor, request));

  struct OpenWindow {
    std::int64_t minute = 0;
    double peak = 0;
  };
  std::vector<CorridorTransitWindow> windows;
  for (const TransitBody body : {TransitBody::sun, TransitBody::moon}) {
    // Starts empty for each body, so a Sun window can never run on into a Moon window.
    std::vector<std::optional<OpenWindow>> open(corridors.size());
    // The extra step at j == minutes has rate 0 and so closes what is still open. In a
    // three-minute span with hits at minutes 1 and 2, the window runs from minute 1 to minute 3.
    for (std::int64_t j = 0; j <= minutes; ++j) {
      const std::int64_t instant = start + j * kMicrosPerMinute;
      const TransitBodySky here =
          j < minutes && anyRate[minuteHours[j]] ? sky(body, instant / 1000, request) : kClosingSky;
      const BodyFrame frame(here);
      for (std::size_t c = 0; c < corridors.size(); ++c) {
        const double rate = j < minutes ? rates[c][minuteHours[j]] : 0;
        // The cheap rate and altitude tests come first, so the hull work is done only for a
        // corridor with traffic at that hour and a body high enough.
        if (rate > 0 && here.altitude >= kMinAltitude && corridorHit(corridors[c], here, frame)) {
          if (!open[c]) open[c] = OpenWindow{j, 0};
          // A window may cross an hour boundary: hits at 9:59 with rate 2 and at 10:00 with rate 3
          // form one window with peak 3.
          open[c]->peak = std::max(open[c]->peak, rate);
        } else if (open[c]) {
          windows.push_back({static_cast<int>(c), body == TransitBody::moon,
                             instantInZone(request.timeZone, start + open[c]->minute * kMicrosPerMinute),
                             instantInZone(request.timeZone, instant), open[c]->peak});
          open[c].reset();
        }
      }
    }
  }
  // Being stable, the sort keeps the Sun before the Moon when both rate and start are equal.
  std::stable_sort(windows.begin(), windows.end(), [](const CorridorTransitWindow& a, const CorridorTransitWindow& b) {
    if (a.peakRate != b.peakRate) return a.peakRate > b.peakRate;
    return a.start.microsecondsSinceEpoch() < b.start.microsecondsSinceEpoch();
  });
  return windows;
}

}  // namespace orvane::aerospace
