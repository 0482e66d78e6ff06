#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/geo_shapes.h"

namespace orvane::common::inline geo {

// The computations around the home map's two pins: the camera pin (where the
// photographer stands) and the scene pin (what is photographed). The pin
// state itself belongs to the pin subsystem; these take its values.

// What the pin state holds about the camera and the scene.
struct PinReadings {
  double cameraDirection = 0;                    // degrees 0..360
  double halfHorizontalViewAngle = 0;            // degrees
  double cameraPitch = 0;                        // degrees -90..90
  double cameraEyeElevation = 0;                 // metres above the ground
  std::optional<double> cameraGroundElevation{}; // metres
  std::optional<double> sceneGroundElevation{};  // metres, the user's override
  std::optional<double> sceneHeight{};           // metres
};

// How the camera stands towards the scene, recorded before the camera moves so
// that its aim can be restored relative to the scene.
struct CameraSceneRelation {
  GeoPoint camera;
  GeoPoint scene;
  std::optional<double> sceneOffset;  // bearing to the scene minus the camera direction, -180..180
  double cameraPitch = 0;
  double cameraEyeElevation = 0;
  std::optional<double> cameraGroundElevation;
  std::optional<double> sceneGroundElevation;
  double sceneHeight = 0;  // at least 0
};

// The relation of the camera to the scene; no scene offset when the scene lies
// outside the camera's horizontal field of view.
CameraSceneRelation cameraSceneRelation(const GeoPoint& camera, const GeoPoint& scene, const PinReadings& readings);

// Whether `point` is the camera pin: at most 1 m away on the ellipsoid.
bool isAtCameraPin(const std::optional<GeoPoint>& cameraPin, const GeoPoint& point);

// Whether `point` is less than 1 m from the camera pin on the mean sphere
// (haversine, diameter 12,742 km): a rooftop height applies only while it is.
bool isWithinMetreOfCameraPin(const std::optional<GeoPoint>& cameraPin, const GeoPoint& point);

// Whether a pin dragged to `to` really moved: 0.01 m or more.
bool pinDropMoves(const GeoPoint& from, const GeoPoint& to);

// "camLat,camLng|sceneLat,sceneLng|ground or -,eye|sceneGround or -,height or -",
// six decimals each: the line-of-sight layer recomputes only when it changes.
std::string sightLineKey(const GeoPoint& camera, const GeoPoint& scene, const PinReadings& readings);

// What a line-of-sight colouring needs from the elevation cells: the samples
// along the line (round(d / 90) within 2..24) and the degree cells to read.
struct SightLinePlan {
  double distance = 0;  // metres
  int samples = 0;
  std::vector<DegreeCell> cells;
};

// The plan for a line of sight, or none when the distance is not within
// 0 < d <= 200 km or the line needs no cell or more than 12.
std::optional<SightLinePlan> planSightLine(const GeoPoint& camera, const GeoPoint& scene);

// The box (south, west, north, east) of about 1 km around `point` in which
// backend building markers are looked for.
struct MarkerSearchBox {
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;
};
MarkerSearchBox buildingMarkerSearchBox(const GeoPoint& point);

// Building markers have icon ids 200 to 299.
inline bool isBuildingMarkerIcon(int iconId) { return iconId >= 200 && iconId <= 299; }

// The Sun's angular radius (degrees): the given one, 0.2665 when not above 0.
double sunDiscRadius(double angularRadius);
// The Moon's angular radius (degrees): from its distance (km) when above 0,
// else the given one when above 0, else 0.26.
double moonDiscRadius(double distanceKm, double angularRadius);

}  // namespace orvane::common::geo
