/*
 * Turns a camera point and a target point, each with a height above its ground, into a sight line
 * between two absolute elevations. Each ground is taken from the first source that has it: the
 * query, then the map pins if the query allows them, then one terrain load that is awaited only
 * while a ground is still missing. The view check at the end runs its own query through the same
 * computation and compares the resulting angle with half the camera's vertical view.
 */
#include "planning/alignment/alignment_sight_line.h"

#include <algorithm>
#include <cmath>

#include "common/geo/geodesy.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "map/pins/camera_height_state.h"
#include "map/state/home_map_camera_state.h"
#include "planning/alignment/ports.h"

namespace orvane::planning {

namespace {

// The terrain box around both points is widened by this much on each side.
constexpr double kTerrainMarginDegrees = 0.02;
// Turns the margin into metres: 0.02 degrees add about 2,226 m to the load radius.
constexpr double kMetresPerDegree = 111'320.0;

// NaN and infinite values count as missing, so the next source is tried instead of the bad number
// spoiling the sums.
std::optional<double> finite(std::optional<double> value) {
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

// The terrain values around both points, loaded once for whichever ground is missing.
QCoro::Task<std::optional<ElevationValueGrid>> loadTerrainBetween(const common::GeoPoint& a,
                                                                  const common::GeoPoint& b) {
  const auto& load = alignmentServicesPort.get().loadElevationGrid;
  if (!load) co_return std::nullopt;
  const common::GeoPoint centre{(a.latitude + b.latitude) / 2, (a.longitude + b.longitude) / 2};
  // Half the distance reaches both points from the centre. Points 10 km apart give 5,000 + 2,226 =
  // 7,226 m.
  const double radius = common::distanceBetween(a, b) / 2 + kTerrainMarginDegrees * kMetresPerDegree;
  QCoro::Task<std::optional<ElevationValueGrid>> loading = load(centre, radius);
  co_return co_await std::move(loading);
}

}  // namespace

QCoro::Task<SightLineOutcome> computeSightLine(SightLineQuery query) {
  std::optional<double> cameraGround = finite(query.cameraGround);
  std::optional<double> targetGround = finite(query.targetGround);
  if (query.groundsFromPins) {
    if (!cameraGround) cameraGround = finite(map::cameraGroundElevation());
    if (!targetGround) targetGround = finite(map::sceneGroundElevation().value());
  }
  if (!cameraGround || !targetGround) {
    QCoro::Task<std::optional<ElevationValueGrid>> loading = loadTerrainBetween(query.camera, query.target);
    const std::optional<ElevationValueGrid> grid = co_await std::move(loading);
    if (grid) {
      if (!cameraGround) cameraGround = grid->elevationAt(query.camera.latitude, query.camera.longitude);
      if (!targetGround) targetGround = grid->elevationAt(query.target.latitude, query.target.longitude);
    }
  }
  // Both grounds are checked before returning, so the caller learns of both points at once.
  if (!cameraGround || !targetGround) {
    SightLineOutcome missing;
    if (!cameraGround) missing.groundless.push_back(query.camera);
    if (!targetGround) missing.groundless.push_back(query.target);
    co_return missing;
  }
  // A given eye elevation overrides the query's camera height: 520 m over a ground of 500 m gives
  // 20 m, and adding the ground below restores 520 m.
  const double cameraHeight = query.cameraEyeElevation ? *query.cameraEyeElevation - *cameraGround : query.cameraHeight;
  co_return SightLineOutcome{.line = alignSightLine(query.camera, *cameraGround + cameraHeight, query.target,
                                                    *targetGround + query.targetHeight)};
}

double halfVerticalViewAngle() {
  const auto& camera = map::homeMapCameraState();
  const common::CameraSensor sensor = common::selectedCameraNotifier().value().value_or(common::fallbackCameraBody());
  const double longSide = std::max(sensor.widthMm, sensor.heightMm);
  const double shortSide = std::min(sensor.widthMm, sensor.heightMm);
  const double side = camera.cameraPortrait.value() ? longSide : shortSide;
  // The clamp applies to the full angle, so the returned half lies between 0.15 and 85 degrees.
  return std::clamp(common::angleOfViewDegrees(camera.cameraFocalMm.value(), side), 0.3, 170.0) / 2;
}

QCoro::Task<std::optional<double>> verticalOffsetWithinView(common::CameraSceneRelation aim) {
  SightLineQuery query;
  query.camera = aim.camera;
  query.target = aim.scene;
  query.cameraHeight = aim.cameraEyeElevation;
  query.targetHeight = aim.sceneHeight;
  query.cameraGround = aim.cameraGroundElevation;
  query.targetGround = aim.sceneGroundElevation;
  // The pins may stand elsewhere than the points of this relation, so a missing ground goes
  // straight to the terrain.
  query.groundsFromPins = false;
  QCoro::Task<SightLineOutcome> computing = computeSightLine(query);
  const std::optional<AlignSightLine> line = (co_await std::move(computing)).line;
  if (!line) co_return std::nullopt;
  co_return verticalOffsetInFrame(line->elevation, aim.cameraPitch, halfVerticalViewAngle());
}

}  // namespace orvane::planning
