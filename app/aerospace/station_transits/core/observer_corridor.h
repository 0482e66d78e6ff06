#pragma once

#include <optional>
#include <vector>

#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/core/transit_centre_point.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "aerospace/station_transits/core/transit_map_geometry.h"
#include "base/date_time.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// A point of a centre line at a distance (km) along it from its first point.
struct PathSample {
  double distanceKm = 0;
  TransitCentrePoint point;
};

// The centre-line point nearest a place: its distance along the line (km),
// the place's perpendicular distance from the line (km) and the point.
struct NearestPathPoint {
  double distanceKm = 0;
  double offsetKm = 0;
  TransitCentrePoint point;
};

// Where a place projects onto a segment: the fraction (0..1) along it and
// the place's distance from the projection (km).
struct SegmentProjection {
  double fraction = 0;
  double offsetKm = 0;
};

// The state of one corridor build that both walks along the centre line read.
struct ObserverCorridorWalk {
  SatelliteTracker& tracker;
  TransitTarget target;
  TransitCentrePoint start;
  common::GeoPoint observer;
  double spanKm = 0;
};

// The centre points 0.5 s apart from the walk's start into the past (−1) or
// the future (+1), without the start: at most 800, ending at the first
// instant without a centre point, or once the walked distance has gone at
// least `spanKm` beyond the point nearest the observer and at least `spanKm`
// in all.
std::vector<TransitCentrePoint> walkCentreLineNearObserver(const ObserverCorridorWalk& walk, int direction);

// The stretch of the transit's centre line within `windowKm` (clamped to
// 20..500) either side of the point nearest the place, with its edges and
// outline; none when there is no centre point at the instant or fewer than
// two points. Propagation errors reach the caller.
std::optional<TransitCorridorGeometry> buildObserverCorridor(SatelliteTracker& tracker, TransitTarget target,
                                                             const base::DateTime& instant, double latitude,
                                                             double longitude, double windowKm);

// The point `distanceKm` along the line of `points` with the cumulative
// distances `cumulative` (same length, at least one point); clamped to the
// ends. Throws std::invalid_argument for no points.
PathSample pathSampleAt(const std::vector<TransitCentrePoint>& points, const std::vector<double>& cumulative,
                        double distanceKm);

// The point at `fraction` (clamped to 0..1) between a and b: the instant to
// the whole millisecond, longitude and azimuth the short way round.
TransitCentrePoint interpolateCentrePoint(const TransitCentrePoint& a, const TransitCentrePoint& b, double fraction);

// The nearest point of the line to `place` (the first of equal offsets);
// none for fewer than two points or distances of another length.
std::optional<NearestPathPoint> nearestPathPoint(const std::vector<TransitCentrePoint>& points,
                                                 const std::vector<double>& cumulative, const common::GeoPoint& place);

// The place projected onto the segment a → b in a flat frame at a (111.19 km
// per degree).
SegmentProjection projectOnSegment(const common::GeoPoint& place, const common::GeoPoint& a, const common::GeoPoint& b);

// The map geometry of a transit at `instant` for the element set: the
// spacecraft's point and height, its ground track, the observer, and with a
// prediction the corridor near (latitude, longitude) of the prediction's
// target at its time. Propagation errors reach the caller.
TransitMapGeometry buildTransitMapGeometry(const std::optional<StationTransitPrediction>& prediction,
                                           const base::DateTime& instant, const TleRecord& elements, double latitude,
                                           double longitude, double windowKm);

}  // namespace orvane::aerospace
