#include "user_data/threed_tiles/ui/threed_tiles_registration.h"

#include <optional>

#include "common/terrain/three_d_tiles_ground.h"
#include "map/engines/providers/three_d_tiles_provider.h"
#include "map/pins/ports.h"
#include "user_data/camera_elevation/ports.h"
#include "user_data/offline_regions/ui/ground_surfaces_sheet.h"

namespace orvane::user_data {

void registerThreeDTiles() {
  // The camera pin's ground falls back on the 3D tiles when the setting is on.
  cameraGroundHooksPort.fill(
      {.autoGroundLookup = [](common::GeoPoint point) { return common::threeDTilesGroundAt(point); }});

  map::cameraHeightEditorsPort.fill({
      .isThreeDTilesAvailable = [] { return map::isThreeDTilesAvailable(); },
      .pickThreeDTilesGround = [](const QWidget* context, common::GeoPoint camera,
                                  double startGroundM) -> QCoro::Task<std::optional<map::ThreeDTilesPick>> {
        const auto row = co_await pickGroundSurface(context, camera, startGroundM);
        if (!row) co_return std::nullopt;
        co_return map::ThreeDTilesPick{.groundElevationM = row->groundHeight, .surfaceHeightM = row->heightAboveGround};
      },
  });
}

}  // namespace orvane::user_data
