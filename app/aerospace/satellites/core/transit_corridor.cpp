/*
 * Builds the strip of ground from which a transit can be seen. buildTransitCorridor finds the
 * centre point, walks the centre line both ways from it and joins the halves in time order.
 * corridorEdgesOf then steps sideways from every point of that line by a half width and closes the
 * two edges into one ring. It relies on the time order, because a point's bearing and apparent
 * motion come from its neighbour.
 */
#include "aerospace/satellites/core/transit_corridor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_coordinates.h"
#include "aerospace/satellites/core/transit_centre_line.h"
#include "aerospace/satellites/core/transit_geodesy.h"
#include "base/angle_math.h"

namespace orvane::aerospace {

std::optional<CorridorEdges> corridorEdgesOf(SatelliteTracker& tracker, TransitTarget target,
                                             const std::vector<TransitCentrePoint>& centreLine) {
  if (centreLine.size() < 2) return std::nullopt;
  CorridorEdges edges;
  for (std::size_t i = 0; i < centreLine.size(); ++i) {
    const TransitCentrePoint& c = centreLine[i];
    const bool last = i + 1 == centreLine.size();
    // The last point has no successor and borrows the segment that leads to it: with points 0, 1,
    // 2 the pairs are 0-1, 1-2 and again 1-2.
    const TransitCentrePoint& earlier = last ? centreLine[i - 1] : c;
    const TransitCentrePoint& later = last ? c : centreLine[i + 1];
    const double bearing = initialBearingDeg(earlier.point, later.point);
    const ObserverSite site = siteAt(c.point.latitude, c.point.longitude);
    const SatelliteLookAngles here = satelliteLookAngles(tracker, c.time, site);
    // Both directions are seen from the same site, so the tilt describes the motion across this
    // observer's sky and not the observer's own move along the line.
    const SatelliteLookAngles from = satelliteLookAngles(tracker, earlier.time, site);
    const SatelliteLookAngles to = satelliteLookAngles(tracker, later.time, site);
    const double tilt = apparentMotionTiltDeg(from.azimuthDeg, from.elevationDeg, to.azimuthDeg, to.elevationDeg);
    // The argument of value_or is evaluated even when the measured width exists, so the analytic
    // width is computed at every point. The width measured to the right serves for both sides.
    const double w = corridorHalfWidthKm(tracker, target, c, bearing + 90)
                         .value_or(analyticHalfWidthKm(c.bodyAzimuthDeg, c.bodyAltitudeDeg, c.bodyRadiusDeg,
                                                       bearing, here.rangeKm, tilt));
    const common::GeoPoint right =
        destinationPointKm(c.point.latitude, c.point.longitude, base::normalizeDegrees(bearing + 90), w);
    // Both forms point left and avoid a negative bearing: 30 gives 300, 200 gives 110.
    const common::GeoPoint left =
        destinationPointKm(c.point.latitude, c.point.longitude, bearing <= 90 ? bearing + 270 : bearing - 90, w);
    edges.rightEdge.push_back({right.latitude, right.longitude});
    edges.leftEdge.push_back({left.latitude, left.longitude});
  }
  edges.outline = edges.rightEdge;
  // The left edge runs backwards so that the ring goes up one side and down the other. In the same
  // order as the right edge, it would cross itself.
  edges.outline.insert(edges.outline.end(), edges.leftEdge.rbegin(), edges.leftEdge.rend());
  return edges;
}

double analyticHalfWidthKm(double targetAzimuthDeg, double targetAltitudeDeg, double targetRadiusDeg,
                           double pathBearingDeg, double rangeKm, double motionTiltDeg) {
  const double tilt = base::toRadians(motionTiltDeg), radius = base::toRadians(targetRadiusDeg);
  const double across = base::toRadians(pathBearingDeg - 90);
  const double azimuth = base::toRadians(targetAzimuthDeg);
  double w = 0;
  // The limit is a tilt of about 72.5 degrees. Beyond it the division by the cosine would blow up,
  // so the other branch divides by the sine.
  if (std::cos(tilt) > 0.3) {
    // A mostly level motion: the disc's height projected down the line of sight.
    w = rangeKm * std::tan(radius / std::cos(tilt)) / std::sin(base::toRadians(targetAltitudeDeg)) *
        std::cos(azimuth - across);
  } else {
    w = rangeKm * std::tan(radius / std::sin(tilt)) * std::cos(azimuth + std::numbers::pi / 2 - across);
  }
  // A target at altitude 0 divides by zero above, and that ends here as a width of 0.
  if (!std::isfinite(w)) return 0;
  return std::abs(w);
}

std::optional<TransitCorridor> buildTransitCorridor(SatelliteTracker& tracker, TransitTarget target,
                                                    const base::DateTime& instant) {
  const auto centre = transitCentrePointAt(tracker, target, instant);
  if (!centre) return std::nullopt;
  std::vector<TransitCentrePoint> line = walkCentreLine(tracker, target, *centre, -1);
  // The backward walk is turned round so that the joined line runs from earliest to latest, as
  // corridorEdgesOf needs.
  std::reverse(line.begin(), line.end());
  line.push_back(*centre);
  for (TransitCentrePoint& c : walkCentreLine(tracker, target, *centre, +1)) line.push_back(std::move(c));
  const auto edges = corridorEdgesOf(tracker, target, line);
  // When both walks come back empty the line holds just the centre point, which has no direction
  // and so no edges.
  if (!edges) return std::nullopt;
  TransitCorridor corridor;
  for (const TransitCentrePoint& c : line) corridor.centreLine.push_back({c.point.latitude, c.point.longitude});
  corridor.outline = edges->outline;
  return corridor;
}

}  // namespace orvane::aerospace
