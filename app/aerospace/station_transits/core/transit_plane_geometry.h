#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "aerospace/satellites/core/lat_lng_pair.h"
#include "aerospace/satellites/core/transit_geodesy.h"
#include "aerospace/satellites/core/transit_target.h"
#include "aerospace/station_transits/core/station_search_context.h"
#include "aerospace/station_transits/core/track_segment_index.h"
#include "base/date_time.h"
#include "common/geo/plane_point.h"

namespace orvane::aerospace {

// The plane geometry of the common-window search, in the flat frame of a
// LocalTangentProjection (km east and north of its origin).

// x = (longitude − origin, brought into −180..180) × km per degree of
// longitude, y = (latitude − origin) × 111.195.
common::PlanePoint latLonToPlane(const LocalTangentProjection& projection, const LatLngPair& point);
// The inverse, the longitude brought into −180..180.
LatLngPair planeToLatLon(const LocalTangentProjection& projection, const common::PlanePoint& point);

// Where a station stands against the target's centre seen from a plane
// point: the station's unit direction in the target's own frame (x towards
// increasing azimuth, y upwards across the sky) and the sine of the
// target's angular radius.
struct TransitSkyOffset {
  double x = 0;
  double y = 0;
  double radius = 0;
  double length() const;
};

// The offset at the instant; none when the point lies at a pole, the
// station's look angles fail, the target or the station is not above the
// horizon, or the two directions are 90° or more apart.
std::optional<TransitSkyOffset> skyOffsetAt(StationSearchContext& context, TransitTarget target,
                                            const base::DateTime& instant, const LocalTangentProjection& projection,
                                            const common::PlanePoint& point);

// The zone model by Newton steps from the station's ground point: none
// without a ground point, for one more than limit + 1000 km from the origin,
// a singular derivative, a step over 500 km or no convergence in 12 steps.
std::optional<TransitZoneModel> transitZoneModel(StationSearchContext& context, TransitTarget target,
                                                 const base::DateTime& instant,
                                                 const LocalTangentProjection& projection,
                                                 std::optional<double> distanceLimitKm);

// How far apart the stations' zones lie against their widths: the largest,
// over every pair and 33 directions, of the centres' separation over the
// sum of the two support widths; +∞ when a zone model is missing.
double convexSeparationRatio(std::vector<StationSearchContext>& stations, TransitTarget target,
                             const base::DateTime& instant, const LocalTangentProjection& projection,
                             std::optional<double> distanceLimitKm);

// The part of the subject polygon inside the convex clip polygon (either
// orientation); empty when either has fewer than 3 vertices.
std::vector<common::PlanePoint> clipConvexPolygon(const std::vector<common::PlanePoint>& subject,
                                                  const std::vector<common::PlanePoint>& clip);

// Where two ground-track pieces cross in the plane, as the interpolated time
// (ms) on each; none for parallel pieces or a crossing outside either.
std::optional<std::pair<double, double>> segmentCrossing(const TrackSegment& first, const TrackSegment& second,
                                                         const LocalTangentProjection& projection);

// The two instants (whole ms, UTC) at which the first two stations' ground
// points meet, by up to 12 Newton steps from the crossing times; none when a
// ground point is missing, the motion is parallel or a time strays more than
// 30 s from its piece's midpoint.
std::optional<std::pair<base::DateTime, base::DateTime>> refineCrossingTimes(
    std::vector<StationSearchContext>& stations, TransitTarget target, const TrackSegment& first,
    const TrackSegment& second, std::pair<double, double> crossingTimes, const LocalTangentProjection& projection);

// The UTC instant of a real millisecond count, to the microsecond.
base::DateTime instantAtMs(double milliseconds);

}  // namespace orvane::aerospace
