#include "common/terrain/sight_line_colours.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "common/geo/geo_box.h"
#include "common/terrain/ports.h"
#include "platform/core/log.h"

namespace orvane::common::inline terrain {
QCoro::Task<std::optional<std::vector<QColor>>> sightLineColours(GeoPoint camera, GeoPoint scene,
                                                                 PinReadings readings) {
  const std::optional<SightLinePlan> plan = planSightLine(camera, scene);
  if (!plan) co_return std::nullopt;
  // Copies: the ports may be filled again while this runs.
  const SightLineElevationAccess access = sightLineElevationAccessPort.get();
  const auto loadCells = terrainLoadersPort.get().elevationCells;
  if (!access.hasElevationTile || !access.sampleColours || !loadCells) {
    platform::logLine("[sight line] offline elevation cells are not available");
    co_return std::nullopt;
  }
  // Only stored cells: the line is redrawn on every pin move and must not download.
  for (const DegreeCell& cell : plan->cells) {
    const bool stored = co_await access.hasElevationTile(cell.latCell, cell.lngCell);
    if (!stored) co_return std::nullopt;
  }
  const GeoBox box{std::min(camera.latitude, scene.latitude), std::min(camera.longitude, scene.longitude),
                   std::max(camera.latitude, scene.latitude), std::max(camera.longitude, scene.longitude)};
  const std::shared_ptr<const ElevationGrid> cells = co_await loadCells(box);
  if (!cells) co_return std::nullopt;
  const std::optional<double> cameraGround = readings.cameraGroundElevation
                                                 ? readings.cameraGroundElevation
                                                 : cells->elevationAt(camera.latitude, camera.longitude);
  const std::optional<double> sceneGround = readings.sceneGroundElevation
                                                ? readings.sceneGroundElevation
                                                : cells->elevationAt(scene.latitude, scene.longitude);
  if (!cameraGround || !sceneGround) co_return std::nullopt;
  const double eye = *cameraGround + readings.cameraEyeElevation;
  const double top = *sceneGround + std::max(0.0, readings.sceneHeight.value_or(0.0));
  co_return access.sampleColours(camera, plan->samples, *cells, scene, eye, top);
}

}  // namespace orvane::common::terrain
