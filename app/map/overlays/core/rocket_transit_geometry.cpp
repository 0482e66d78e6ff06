/*
 * Computes the geometry of the rocket overlays: headings for icons and track ends, the ring that
 * sees the rocket at 15°, merged NOTAM areas, and label and grid positions. The functions keep no
 * state between calls and take latitudes and longitudes in degrees. fifteenDegreeRingDashes relies
 * on the point order that fifteenDegreeRing produces, and placeAltitudeLabels measures its spacing
 * with flatDistanceKm.
 */
#include "map/overlays/core/rocket_transit_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_set>

#include "base/angle_math.h"
#include "common/geo/geodesy.h"

namespace orvane::map {

using common::GeoPoint;

namespace {

constexpr double kEarthRadiusKm = 6371.0;
constexpr double kLabelSpacingKm = 250.0;

// Into −180 <= lng < 180: a half turn east comes out as −180.
double wrapLongitude(double longitude) { return base::floorModulo(longitude + 180, 360) - 180; }

}  // namespace

// Rounding comes before the wrap, so 358 becomes 360 and then 0, and -3 becomes -5 and then 355. A
// heading that is not finite has no nearest multiple and falls into bucket 0.
int headingBucket(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  const long bucket = std::lround(degrees / 5.0) * 5;
  return static_cast<int>(base::floorModulo(static_cast<double>(bucket), 360.0));
}

double trackStartHeading(const std::vector<GeoPoint>& points) {
  if (points.size() < 2) return 0;
  return common::initialBearing(points[0].latitude, points[0].longitude, points[1].latitude, points[1].longitude);
}

double trackEndHeading(const std::vector<GeoPoint>& points) {
  if (points.size() < 2) return 0;
  const GeoPoint& a = points[points.size() - 2];
  const GeoPoint& b = points.back();
  return common::initialBearing(a.latitude, a.longitude, b.latitude, b.longitude);
}

std::vector<GeoPoint> fifteenDegreeRing(double latitude, double longitude, double altitudeKm) {
  std::vector<GeoPoint> ring;
  if (!std::isfinite(altitudeKm) || !(altitudeKm > 0)) return ring;
  // The Earth-centred angle between the rocket's ground point and a place that sees it at elevation 15°.
  const double rho =
      std::acos(kEarthRadiusKm / (kEarthRadiusKm + altitudeKm) * base::cosDegrees(15.0)) - base::toRadians(15.0);
  // At 400 km the angle is acos(0.9409 × 0.9659) − 15° = 24.65° − 15° = 9.65°, about 1,073 km on
  // the ground. The negated test also turns away NaN.
  if (!(rho > 0)) return ring;
  const double phi1 = base::toRadians(latitude);
  const double lambda1 = base::toRadians(longitude);
  ring.reserve(121);
  // Step 120 is bearing 360°, which repeats the first point and closes the ring.
  for (int k = 0; k <= 120; ++k) {
    const double bearing = base::toRadians(k * 3.0);
    const double phi2 = std::asin(std::sin(phi1) * std::cos(rho) + std::cos(phi1) * std::sin(rho) * std::cos(bearing));
    const double lambda2 = lambda1 + std::atan2(std::sin(bearing) * std::sin(rho) * std::cos(phi1),
                                                std::cos(rho) - std::sin(phi1) * std::sin(phi2));
    ring.push_back({base::toDegrees(phi2), wrapLongitude(base::toDegrees(lambda2))});
  }
  return ring;
}

std::vector<MapPolyline> fifteenDegreeRingDashes(const std::vector<GeoPoint>& ring, std::uint32_t colour) {
  std::vector<MapPolyline> dashes;
  // Steps of two leave every other segment undrawn: 121 points give at most 60 dashes of 3° with
  // gaps of 3°.
  for (std::size_t j = 0; j + 1 < ring.size(); j += 2) {
    // Neighbours on either side of the antimeridian differ by nearly 360° after the wrap, and such
    // a dash could be drawn right across the map. Ids keep j, so a dropped dash leaves a gap in
    // the numbering.
    if (std::abs(ring[j].longitude - ring[j + 1].longitude) >= 180) continue;
    MapPolyline dash;
    dash.id = "rocket_15_" + std::to_string(j);
    dash.points = {ring[j], ring[j + 1]};
    dash.colour = colour;
    dash.width = 2;
    dash.drawingOrder = 3;
    dashes.push_back(std::move(dash));
  }
  return dashes;
}

std::vector<NotamArea> mergeNotamAreas(const std::vector<NotamArea>& stored, const std::vector<NotamArea>& cached) {
  std::vector<NotamArea> areas = stored;
  std::unordered_set<std::string> ids;
  for (const NotamArea& area : stored) ids.insert(area.id);
  for (const NotamArea& area : cached) {
    // insert reports false for an id already seen, so the stored area wins and a repeat within the
    // cached list is dropped too.
    if (ids.insert(area.id).second) areas.push_back(area);
  }
  return areas;
}

std::vector<GeoPoint> notamFramePoints(const std::vector<NotamArea>& areas) {
  std::vector<GeoPoint> points;
  for (const NotamArea& area : areas) points.insert(points.end(), area.points.begin(), area.points.end());
  return points;
}

GeoPoint areaCentre(const NotamArea& area) {
  if (area.points.empty()) return {};
  double latitude = 0;
  double longitude = 0;
  for (const GeoPoint& p : area.points) {
    latitude += p.latitude;
    longitude += p.longitude;
  }
  const double n = static_cast<double>(area.points.size());
  return {latitude / n, longitude / n};
}

double flatDistanceKm(const GeoPoint& a, const GeoPoint& b) {
  const double north = (b.latitude - a.latitude) * 111.2;
  // Normalising the difference puts 179.9 and −179.9 only 0.2° apart instead of 359.8°.
  const double east = base::normalizeDegreesSigned(b.longitude - a.longitude) * 111.2 *
                      base::cosDegrees((a.latitude + b.latitude) / 2);
  return std::hypot(north, east);
}

std::vector<PlacedAltitudeLabel> placeAltitudeLabels(const std::vector<AltitudeContour>& contours) {
  // Descending keys give the highest altitude first pick of the positions. Indexes are kept
  // because the result names contours by their place in the input.
  std::map<double, std::vector<std::size_t>, std::greater<>> byAltitude;
  for (std::size_t i = 0; i < contours.size(); ++i) {
    if (contours[i].points.size() >= 4) byAltitude[contours[i].altitudeKm].push_back(i);
  }
  std::vector<PlacedAltitudeLabel> placed;
  std::vector<GeoPoint> placedPoints;
  // With nothing placed yet the distance is infinite, so the first label takes the middle of its
  // contour, such as index 5 of 10 points.
  const auto nearestPlaced = [&](const GeoPoint& p) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const GeoPoint& q : placedPoints) nearest = std::min(nearest, flatDistanceKm(p, q));
    return nearest;
  };
  for (auto& [altitude, indexes] : byAltitude) {
    // Contours with equally many points stay in input order, which keeps the choice of two
    // repeatable.
    std::stable_sort(indexes.begin(), indexes.end(), [&](std::size_t a, std::size_t b) {
      return contours[a].points.size() > contours[b].points.size();
    });
    for (std::size_t k = 0; k < std::min<std::size_t>(2, indexes.size()); ++k) {
      const auto& points = contours[indexes[k]].points;
      const std::size_t middle = points.size() / 2;
      std::optional<std::size_t> best;
      for (std::size_t j = 0; j < points.size(); ++j) {
        if (nearestPlaced(points[j]) < kLabelSpacingKm) continue;
        const auto distance = [&](std::size_t i) { return i > middle ? i - middle : middle - i; };
        // The strict comparison keeps the lower index on a tie: with middle 5 too close to a label
        // and 4 and 6 both free, 4 wins.
        if (!best || distance(j) < distance(*best)) best = j;
      }
      if (!best) {
        // Starting below zero lets even a distance of 0 win, so best is set before it is read
        // below.
        double farthest = -1;
        for (std::size_t j = 0; j < points.size(); ++j) {
          const double d = nearestPlaced(points[j]);
          if (d > farthest) {
            farthest = d;
            best = j;
          }
        }
      }
      placed.push_back({indexes[k], *best});
      placedPoints.push_back(points[*best]);
    }
  }
  return placed;
}

// The origin is the centre of cell (0, 0), hence the half cell: with origin latitude 10 and cell
// size 2, row 0 gives 9 and row 1 gives 11.
GeoPoint plumeGridCorner(double originLatitude, double originLongitude, double cellSize, int row, int column) {
  return {originLatitude + (row - 0.5) * cellSize, wrapLongitude(originLongitude + (column - 0.5) * cellSize)};
}

}  // namespace orvane::map
