#pragma once

#include <optional>
#include <vector>

#include "aerospace/corridors/core/flight_segments.h"
#include "aerospace/corridors/core/site_sky_cache.h"

namespace orvane::aerospace {

// A flight segment passing in front of (or, for doubleAircraft, within 1
// degree of) the body for a site: the fraction of its closest approach, half
// the time it stays within the limit (seconds) and whether it crosses the disc.
struct SegmentTransit {
  const FlightSegment* segment = nullptr;
  double fraction = 0;
  double halfDuration = 0;
  TransitBody body = TransitBody::sun;
  bool crossesDisc = false;
};

// The turn a segment needs for the turning goal, degrees.
inline constexpr double kMinTurningDegrees = 8;
// The frame of the doubleAircraft goal: 2 degrees wide, radians.
inline constexpr double kDoubleAircraftHalfFrame = 0.017453292519943295;

// The segment's closest approach to the body seen from the site (cache of
// that site), when it is a transit for the goal: a ternary search over the
// fraction after a quick rejection, then the exact body position; none when
// the body stands below 1 degree, the aircraft stays outside the disc (the
// 1-degree frame for doubleAircraft), for headOn the flight is more than 20
// degrees off the line towards the site, or for turning its turn is below 8
// degrees.
std::optional<SegmentTransit> segmentClosestApproach(const FlightSegment& segment, SiteSkyCache& cache,
                                                     TransitBody body, TransitSiteGoal goal);

// A transit of the doubleAircraft goal: transit `first` at the instant
// `time` (seconds) when `second`'s aircraft, at `secondPosition`, shares the
// frame with it.
struct TransitPair {
  SegmentTransit first{};
  SegmentTransit second{};
  double time = 0;
  VivizVector secondPosition{};
};

// The pairs of transits of different flights against one body within 90 s
// of each other, at least one crossing the disc, that share the 2-degree
// frame at one instant with the nearer aircraft on the disc; once per
// unordered pair of flight ids and body.
std::vector<TransitPair> doubleAircraftPairs(const std::vector<SegmentTransit>& transits, SiteSkyCache& cache);

// The candidate of a site from its transits (segment order, Sun before Moon
// per segment), or none without an accepted transit. `days` is the analysed
// period; windows are the 5-minute slots of `date` in `zone`.
std::optional<TransitSiteCandidate> evaluateSiteTransits(const std::vector<SegmentTransit>& transits,
                                                         SiteSkyCache& cache, TransitSiteGoal goal, double days,
                                                         const base::CalendarDate& date,
                                                         const std::shared_ptr<const base::IanaZone>& zone);

}  // namespace orvane::aerospace
