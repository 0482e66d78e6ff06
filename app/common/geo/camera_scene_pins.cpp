#include "common/geo/camera_scene_pins.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"
#include "base/number_text.h"
#include "common/geo/geodesy.h"

namespace orvane::common::inline geo {

namespace {

constexpr double kMeanEarthDiameter = 1.2742e7;
constexpr double kMaxSightLine = 200000;
constexpr int kMaxSightLineCells = 12;
constexpr double kMoonRadiusKm = 1737.4;
// 1000 m in degrees of latitude at 111,320 m per degree.
constexpr double kKilometreOfLatitude = 0.008983111749910169;

std::string sixDecimals(double value) { return base::fixedTextTiesEven(value, 6); }

std::string sixDecimalsOrDash(const std::optional<double>& value) { return value ? sixDecimals(*value) : "-"; }

}  // namespace

CameraSceneRelation cameraSceneRelation(const GeoPoint& camera, const GeoPoint& scene, const PinReadings& readings) {
  std::optional<double> offset;
  if (isSceneInCameraView(camera, scene, readings.cameraDirection, readings.halfHorizontalViewAngle)) {
    offset = base::normalizeDegreesSigned(vincentyBearing(camera, scene) - readings.cameraDirection);
  }
  return {camera,
          scene,
          offset,
          readings.cameraPitch,
          readings.cameraEyeElevation,
          readings.cameraGroundElevation,
          readings.sceneGroundElevation,
          std::max(0.0, readings.sceneHeight.value_or(0.0))};
}

bool isAtCameraPin(const std::optional<GeoPoint>& cameraPin, const GeoPoint& point) {
  return cameraPin && distanceBetween(point, *cameraPin) <= 1.0;
}

bool isWithinMetreOfCameraPin(const std::optional<GeoPoint>& cameraPin, const GeoPoint& point) {
  return cameraPin && haversineDistance(cameraPin->latitude, cameraPin->longitude, point.latitude, point.longitude,
                                        kMeanEarthDiameter) < 1.0;
}

bool pinDropMoves(const GeoPoint& from, const GeoPoint& to) { return distanceBetween(from, to) >= 0.01; }

std::string sightLineKey(const GeoPoint& camera, const GeoPoint& scene, const PinReadings& readings) {
  return sixDecimals(camera.latitude) + "," + sixDecimals(camera.longitude) + "|" + sixDecimals(scene.latitude) + "," +
         sixDecimals(scene.longitude) + "|" + sixDecimalsOrDash(readings.cameraGroundElevation) + "," +
         sixDecimals(readings.cameraEyeElevation) + "|" + sixDecimalsOrDash(readings.sceneGroundElevation) + "," +
         sixDecimalsOrDash(readings.sceneHeight);
}

std::optional<SightLinePlan> planSightLine(const GeoPoint& camera, const GeoPoint& scene) {
  const double d = geodesicDistance(camera, scene);
  if (!std::isfinite(d) || d <= 0 || d > kMaxSightLine) return std::nullopt;
  auto cells = degreeCellsInBox(std::max(camera.latitude, scene.latitude), std::max(camera.longitude, scene.longitude),
                                std::min(camera.latitude, scene.latitude), std::min(camera.longitude, scene.longitude));
  if (cells.empty() || cells.size() > kMaxSightLineCells) return std::nullopt;
  const int samples = static_cast<int>(std::clamp(std::round(d / 90), 2.0, 24.0));
  return SightLinePlan{d, samples, std::move(cells)};
}

MarkerSearchBox buildingMarkerSearchBox(const GeoPoint& point) {
  const double c = std::clamp(std::abs(std::cos(base::toRadians(point.latitude))), 0.001, 1.0);
  const double e = std::abs(point.latitude) >= 89.9 ? 0.001 : 1.0;
  const double dLng = 1000 / (e * 111320 * c);
  return {point.latitude - kKilometreOfLatitude, point.longitude - dLng, point.latitude + kKilometreOfLatitude,
          point.longitude + dLng};
}

double sunDiscRadius(double angularRadius) { return angularRadius > 0 ? angularRadius : 0.2665; }

double moonDiscRadius(double distanceKm, double angularRadius) {
  if (distanceKm > 0) return base::toDegrees(std::atan(kMoonRadiusKm / distanceKm));
  return angularRadius > 0 ? angularRadius : 0.26;
}

}  // namespace orvane::common::geo
