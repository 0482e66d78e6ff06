/*
 * Runs a camera spot search as a coroutine and reports the outcome through the page's callbacks.
 * It first checks whether the given terrain covers the search circle and awaits an elevation grid
 * if not, then solves synchronously and either shows a failure message or applies a move. The page
 * may leave sky-drag mode during the wait, so that is asked again before it is touched.
 */
#include "viewfinder/overlays/camera_spot_search_run.h"

#include <exception>
#include <utility>

#include "base/angle_math.h"
#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "common/sky/ports.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::viewfinder {
namespace {

// Stops at the first circle point without a height; one gap is enough to need the grid.
bool needsTerrain(const CameraSpotRequest& request, const std::function<std::optional<double>(const GeoPoint&)>& terrain) {
  for (const GeoPoint& point : cameraSpotCircle(request.target, request.distance)) {
    if (!terrain(point)) return true;
  }
  return false;
}

}  // namespace

QCoro::Task<> runCameraSpotSearch(CameraSpotSearchPage page, CameraSpotRequest request,
                                  std::function<std::optional<double>(const GeoPoint&)> terrain) {
  page.setSearching(true);
  std::shared_ptr<const common::ElevationGrid> grid;
  if (needsTerrain(request, terrain)) {
    const auto& load = common::skyGeodataPort.get().loadElevationGrid;
    // Without the area the solver answers noTerrain, which the page words.
    if (load) {
      try {
        grid = co_await load(cameraSpotTerrainBox(request.target, request.distance));
      } catch (...) {
        // The grid stays null here, so the search still runs on the given terrain alone.
        platform::logLine("[sky-drag] elevation load for the camera spot failed: " +
                          platform::describeError(std::current_exception()));
      }
    }
    if (!page.inSkyDrag()) co_return;
  }
  const auto elevationAt = [&terrain, &grid](const GeoPoint& point) -> std::optional<double> {
    // The given terrain wins; the grid only fills its gaps.
    if (std::optional<double> height = terrain(point)) return height;
    if (grid) return grid->elevationAt(point.latitude, point.longitude);
    return std::nullopt;
  };
  const SkyDragTimeResult result = searchCameraSpot(request, elevationAt);
  if (!page.inSkyDrag()) co_return;
  page.setSearching(false);

  const l10n::viviz::Messages messages(*page.localizations);
  if (!result.spot) {
    // Reading the failure relies on the search setting it whenever it returns no spot.
    const std::optional<std::string> text = page.failureMessage(*result.failure);
    page.showMessage(text.value_or(messages.vrSkyDragNoGround()));
    co_return;
  }
  CameraSpotMove move;
  move.spot = result.spot->spot;
  move.timeMicros = result.spot->timeMicros;
  move.distanceMoved = common::geodesicDistance(request.camera, move.spot);
  move.altitudeChange = result.spot->elevationDegrees - request.draggedAltitude;
  // Wrapped so a step across north stays small: bearing 5 less dragged 355 is -350, which becomes
  // 10.
  move.azimuthChange = base::normalizeDegreesSigned(result.spot->bearingDegrees - request.draggedAzimuth);
  move.message = messages.vrSkyDragMovedTime(page.formatTime(move.timeMicros),
                                             common::formatDistanceMeters(move.distanceMoved));
  page.applyMove(move);
}

}  // namespace orvane::viewfinder
