/*
 * Decides which flight segments pass the Sun or the Moon for a site and sums them into one
 * candidate for that site. segmentClosestApproach turns one segment into at most one
 * SegmentTransit; evaluateSiteTransits takes the list of them, reduces it to one per flight and
 * body, or to pairs through doubleAircraftPairs, and sorts what is left into lighting classes and
 * 5-minute slots. The SiteSkyCache passed along supplies the observer as well as the sky, so the
 * same site's cache has to be used from start to end. Transits point to their segments, which must
 * outlive them.
 */
#include "aerospace/corridors/core/segment_transits.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "aerospace/corridors/core/corridor_zone_clock.h"

namespace orvane::aerospace {
namespace {

// Radians. This slack and the margin for the goal are added to the quick rejection's bound;
// together they must not fall below the limit tested at the end, or segments that would pass are
// dropped early.
constexpr double kProbeSlack = 0.00017453292519943296;  // 0.01 degree
constexpr double kQuickMarginDouble = 0.017453292519943295;
constexpr double kQuickMarginSingle = 0.004886921905584123;  // 0.28 degree
constexpr double kHeadOnLimit = 0.3490658503988659;          // 20 degrees
// Each round keeps two thirds of the interval, so 22 rounds leave about 0.00013 of the segment:
// some 8 ms of a 60-second one.
constexpr int kSearchRounds = 22;
constexpr double kMaxPairSeconds = 90;
constexpr double kMinTransitAltitude = 1;
constexpr std::int64_t kMicrosPerMinute = 60'000'000;
constexpr int kSlotMinutes = 5;

VivizVector siteVector(const GroundSite& site) {
  return vivizVectorOf(site.latitude, site.longitude, site.height / 1000.0);
}

// fractionAtTime divides by this span, so a segment needs a later point that is truly later.
double segmentSeconds(const FlightSegment& segment) { return segment.later.time - segment.earlier.time; }

// Seconds since the epoch of the transit's closest approach.
double transitTime(const SegmentTransit& transit) {
  return transit.segment->earlier.time + segmentSeconds(*transit.segment) * transit.fraction;
}

// Inverse of transitTime: for a segment from 100 s to 160 s, time 115 gives 0.25. Nothing is
// clamped, so the time must lie within the segment for a fraction from 0 to 1.
double fractionAtTime(const FlightSegment& segment, double time) {
  return (time - segment.earlier.time) / segmentSeconds(segment);
}

// The accepted transits of a site with what their lighting is decided from.
struct AcceptedTransit {
  // `partner` is the second aircraft's position at the shared instant, set for doubleAircraft
  // pairs alone.
  SegmentTransit transit{};
  std::optional<VivizVector> partner{};
};

}  // namespace

// The search probes the cheap interpolated sky; the engine's exact position is asked for once, at
// the fraction found, and the altitude and limit tests rest on that one.
std::optional<SegmentTransit> segmentClosestApproach(const FlightSegment& segment, SiteSkyCache& cache,
                                                     TransitBody body, TransitSiteGoal goal) {
  if (goal == TransitSiteGoal::turning && segment.turnDegrees < kMinTurningDegrees) return std::nullopt;
  const VivizVector observer = siteVector(cache.site());
  auto offAxis = [&](double x) {
    return angleBetween(segmentPointAt(segment, x) - observer,
                        cache.interpolatedBodyDirection(segmentTimeAt(segment, x), body).direction);
  };

  const double chord = (segment.later.position - segment.earlier.position).length();
  const VivizVector middle = segmentPointAt(segment, 0.5) - observer;
  // Points within half a chord of the middle are seen at most asin(half chord / distance) away
  // from it. With a 10 km chord whose middle is 20 km off that is 14.48 degrees, so 14.77 with the
  // 0.28 margin and the slack. An observer within half a chord of the middle has no such bound,
  // and the test is skipped.
  if (middle.length() > chord / 2) {
    const double margin = goal == TransitSiteGoal::doubleAircraft ? kQuickMarginDouble : kQuickMarginSingle;
    const double reach = std::asin(std::clamp(chord / 2 / middle.length(), 0.0, 1.0)) + margin + kProbeSlack;
    // Written as a negated comparison so that a NaN angle is rejected; the tests below do the
    // same.
    if (!(offAxis(0.5) <= reach)) return std::nullopt;
  }

  double lo = 0;
  double hi = 1;
  for (int round = 0; round < kSearchRounds; ++round) {
    const double third = (hi - lo) / 3;
    const double u = lo + third;
    const double w = hi - third;
    const double fu = offAxis(u);
    const double fw = offAxis(w);
    // The smaller angle marks the side to keep, which finds the minimum as long as the angle falls
    // and then rises along the segment. Ties and NaN move `lo`, so the interval shrinks in every
    // round.
    if (std::isnan(fu) || std::isnan(fw) || fu >= fw) {
      lo = u;
    } else {
      hi = w;
    }
  }
  const double t = (lo + hi) / 2;

  const SiteBodyDirection exact = bodyDirectionAt(cache.site(), segmentTimeAt(segment, t), body);
  if (!(exact.altitude >= kMinTransitAltitude)) return std::nullopt;
  const VivizVector sight = segmentPointAt(segment, t) - observer;
  const double v = angleBetween(sight, exact.direction);
  const double limit = goal == TransitSiteGoal::doubleAircraft ? kDoubleAircraftHalfFrame : exact.radius;
  if (!(v <= limit)) return std::nullopt;
  // The angle between the flight direction and the line from the aircraft to the site: 0 is flying
  // straight at the observer, 180 straight away, so receding flights fail too.
  if (goal == TransitSiteGoal::headOn &&
      angleBetween(segment.later.position - segment.earlier.position, observer - segmentPointAt(segment, t)) >
          kHeadOnLimit) {
    return std::nullopt;
  }

  const double seconds = segmentSeconds(segment);
  const double rate = angleBetween(segmentPointAt(segment, std::max(t - 0.01, 0.0)) - observer,
                                   segmentPointAt(segment, std::min(t + 0.01, 1.0)) - observer) /
                      (0.02 * seconds);
  // Half the chord that a straight path cuts through a circle of radius `limit` when it misses the
  // centre by `v`. In degrees, limit 0.27 and miss 0.162 give 0.216, which at 0.5 degrees per
  // second lasts 0.432 s. An almost motionless aircraft gets the segment's whole duration instead
  // of a division by nearly zero.
  const double half = rate > 1e-8 ? std::sqrt(std::max(limit * limit - v * v, 0.0)) / rate : seconds;
  // The disc test uses the body's radius even when the limit was the wider frame, since
  // doubleAircraftPairs needs to know which transits really cross.
  return SegmentTransit{&segment, t, half, body, v <= exact.radius};
}

std::vector<TransitPair> doubleAircraftPairs(const std::vector<SegmentTransit>& transits, SiteSkyCache& cache) {
  std::vector<SegmentTransit> sorted = transits;
  // Time order lets the inner loop stop at the first partner that is too late, and makes `first`
  // of each pair the one with the earlier closest approach.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const SegmentTransit& a, const SegmentTransit& b) { return transitTime(a) < transitTime(b); });
  const VivizVector observer = siteVector(cache.site());
  std::set<std::tuple<std::string, std::string, TransitBody>> paired;
  std::vector<TransitPair> pairs;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const SegmentTransit& a = sorted[i];
    const FlightSegment& sa = *a.segment;
    const double ta = transitTime(a);
    for (std::size_t j = i + 1; j < sorted.size(); ++j) {
      const SegmentTransit& b = sorted[j];
      const FlightSegment& sb = *b.segment;
      const double tb = transitTime(b);
      if (tb - ta > kMaxPairSeconds) break;
      if (a.body != b.body || sa.flightId == sb.flightId || !(a.crossesDisc || b.crossesDisc)) continue;
      // Ordering the two ids makes A with B and B with A the same key. It is stored only once a
      // pair succeeds, so a failed attempt leaves other segments of the same flights free to
      // match.
      const auto key = std::make_tuple(std::min(sa.flightId, sb.flightId), std::max(sa.flightId, sb.flightId), a.body);
      if (paired.contains(key)) continue;
      // Intersects both stays within the limit with both segments' own spans, which keeps the
      // fractions below between 0 and 1. Closest approaches at 100 s and 103 s with half durations
      // 4 and 2 share 101 to 104.
      const double from = std::max({ta - a.halfDuration, tb - b.halfDuration, sb.earlier.time, sa.earlier.time});
      const double to = std::min({ta + a.halfDuration, tb + b.halfDuration, sb.later.time, sa.later.time});
      if (from > to) continue;

      std::vector<double> instants;
      // The first instant that passes wins, so the order is a preference: the middle, both closest
      // approaches, then the ends. Equal instants are skipped to save engine calls.
      for (const double tau : {(from + to) / 2, std::clamp(ta, from, to), std::clamp(tb, from, to), from, to}) {
        if (std::find(instants.begin(), instants.end(), tau) == instants.end()) instants.push_back(tau);
      }
      for (const double tau : instants) {
        const double fa = fractionAtTime(sa, tau);
        const SiteBodyDirection e = bodyDirectionAt(cache.site(), segmentTimeAt(sa, fa), a.body);
        if (!(e.altitude >= kMinTransitAltitude)) continue;
        const VivizVector pb = segmentPointAt(sb, fractionAtTime(sb, tau));
        const double offA = angleBetween(segmentPointAt(sa, fa) - observer, e.direction);
        const double offB = angleBetween(pb - observer, e.direction);
        if (!(offA <= kDoubleAircraftHalfFrame) || !(offB <= kDoubleAircraftHalfFrame)) continue;
        // Both aircraft are in the frame by now; the nearer one must also be on the disc.
        if (std::min(offA, offB) > e.radius) continue;
        paired.insert(key);
        pairs.push_back({a, b, tau, pb});
        break;
      }
    }
  }
  return pairs;
}

std::optional<TransitSiteCandidate> evaluateSiteTransits(const std::vector<SegmentTransit>& transits,
                                                         SiteSkyCache& cache, TransitSiteGoal goal, double days,
                                                         const base::CalendarDate& date,
                                                         const std::shared_ptr<const base::IanaZone>& zone) {
  std::vector<AcceptedTransit> accepted;
  if (goal == TransitSiteGoal::doubleAircraft) {
    for (const TransitPair& pair : doubleAircraftPairs(transits, cache)) {
      SegmentTransit first = pair.first;
      // Moves the transit from its own closest approach to the shared instant, so that slot and
      // lighting describe the moment both aircraft are in the frame.
      first.fraction = fractionAtTime(*first.segment, pair.time);
      accepted.push_back({first, pair.secondPosition});
    }
  } else {
    std::set<std::pair<std::string, TransitBody>> seen;
    for (const SegmentTransit& transit : transits) {
      // The first transit in input order stands for its flight and body; a flight that crosses
      // both the Sun and the Moon counts twice.
      if (seen.emplace(transit.segment->flightId, transit.body).second) accepted.push_back({transit, std::nullopt});
    }
  }
  if (accepted.empty()) return std::nullopt;

  struct WindowCounts {
    int transits = 0;
    int twilight = 0;
    int goodLight = 0;
  };
  // Ordered by body, Sun first, then by slot; the stable sort of the windows keeps this order
  // among equal counts.
  std::map<std::pair<TransitBody, int>, WindowCounts> slots;
  TransitSiteCandidate candidate;
  candidate.site = cache.site();
  for (const AcceptedTransit& each : accepted) {
    const SegmentTransit& transit = each.transit;
    const std::int64_t instant = segmentTimeAt(*transit.segment, transit.fraction);
    const SiteBodyDirection sun = bodyDirectionAt(cache.site(), instant, TransitBody::sun);
    int lighting = transitLightingClass(segmentPointAt(*transit.segment, transit.fraction), sun);
    // A pair is only as well lit as its worse-lit aircraft.
    if (each.partner) lighting = std::min(lighting, transitLightingClass(*each.partner, sun));

    const base::WallClock clock = wallClockInZone(zone, instant);
    // 14:37 falls into slot 14 * 12 + 7 = 175, which becomes 875 minutes, or 14:35, when the
    // window is built.
    WindowCounts& counts =
        slots[{transit.body, static_cast<int>(clock.hour * 12 + clock.minute / kSlotMinutes)}];
    ++counts.transits;
    // Class 2 also passes the next test, so the good-light counts include the twilight ones.
    if (lighting == 2) {
      ++counts.twilight;
      ++candidate.twilightCount;
    }
    if (lighting >= 1) {
      ++counts.goodLight;
      ++candidate.goodLightCount;
    }
  }

  for (const auto& [key, counts] : slots) {
    const int minutes = key.second * kSlotMinutes;
    const std::int64_t start =
        utcOfWallClock(zone, base::WallClock{date.year, date.month, date.day, minutes / 60, minutes % 60});
    TransitTimeWindow window;
    window.startMs = start / 1000;
    window.endMs = (start + kSlotMinutes * kMicrosPerMinute) / 1000;
    window.moon = key.first == TransitBody::moon;
    window.transitCount = counts.transits;
    window.twilightCount = counts.twilight;
    window.goodLightCount = counts.goodLight;
    candidate.windows.push_back(window);
  }
  std::stable_sort(candidate.windows.begin(), candidate.windows.end(),
                   [](const TransitTimeWindow& a, const TransitTimeWindow& b) {
                     // Greater-than on the tuples puts the largest counts first.
                     return std::tie(a.twilightCount, a.goodLightCount, a.transitCount) >
                            std::tie(b.twilightCount, b.goodLightCount, b.transitCount);
                   });
  candidate.transitCount = static_cast<int>(accepted.size());
  candidate.days = days;
  // `days` must be above 0; runTransitSiteSearch checks this before it gets here.
  candidate.transitsPerDay = candidate.transitCount / days;
  return candidate;
}

}  // namespace orvane::aerospace
