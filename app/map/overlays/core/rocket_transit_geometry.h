#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// The overlay owner of the dashed ring from which the current rocket stands
// 15° above the horizon.
inline constexpr const char* kRocketFifteenRingOwner = "rocket_transit_current_15";

// The key of a rotated rocket icon: the heading (degrees) rounded to the
// nearest multiple of 5, in 0..355.
int headingBucket(double degrees);

// The initial great-circle bearing from the first to the second point of a
// track, and from its second-to-last to its last point; 0 for fewer than two.
double trackStartHeading(const std::vector<common::GeoPoint>& points);
double trackEndHeading(const std::vector<common::GeoPoint>& points);

// The ground ring (121 points, every 3° of azimuth) from which a rocket at
// `altitudeKm` over (latitude, longitude) stands 15° above the horizon;
// empty for an altitude that is not finite or not above 0.
std::vector<common::GeoPoint> fifteenDegreeRing(double latitude, double longitude, double altitudeKm);

// The ring's dashes: points j to j + 1 for even j, ids "rocket_15_" + j,
// width 2, drawing order 3; a dash that would cross the antimeridian is left out.
std::vector<MapPolyline> fifteenDegreeRingDashes(const std::vector<common::GeoPoint>& ring, std::uint32_t colour);

// An airspace warning (NOTAM) area of a launch.
struct NotamArea {
  std::string id;
  std::vector<common::GeoPoint> points;
  bool operator==(const NotamArea&) const = default;
};

// The stored areas followed by the cached hazard areas whose ids are not
// among the stored ones.
std::vector<NotamArea> mergeNotamAreas(const std::vector<NotamArea>& stored, const std::vector<NotamArea>& cached);

// Every point of every area, for framing the camera over them.
std::vector<common::GeoPoint> notamFramePoints(const std::vector<NotamArea>& areas);

// The mean latitude and the mean longitude of the area's points (0, 0 for none).
common::GeoPoint areaCentre(const NotamArea& area);

// An altitude contour of the ascent (km) with its points.
struct AltitudeContour {
  double altitudeKm = 0;
  std::vector<common::GeoPoint> points;
};

// Where one altitude label goes: the contour and the point on it.
struct PlacedAltitudeLabel {
  std::size_t contour = 0;
  std::size_t point = 0;
  bool operator==(const PlacedAltitudeLabel&) const = default;
};

// Spreads altitude labels over the contours: per altitude, highest first,
// the two contours with most points (of at least four) get a label at the
// point nearest their middle that lies 250 km from every label placed so
// far, or else at the point farthest from the placed labels.
std::vector<PlacedAltitudeLabel> placeAltitudeLabels(const std::vector<AltitudeContour>& contours);

// The flat distance (km) used for label spacing: 111.2 km per degree, east-
// west scaled by the cosine of the mean latitude.
double flatDistanceKm(const common::GeoPoint& a, const common::GeoPoint& b);

// The corner (row, column) of the plume cell grid with its origin and cell
// size (degrees), the longitude in −180..180.
common::GeoPoint plumeGridCorner(double originLatitude, double originLongitude, double cellSize, int row, int column);

}  // namespace orvane::map
