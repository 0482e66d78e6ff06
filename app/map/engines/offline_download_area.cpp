/*
 * Draws the box of a running download through the shared home map items and answers whether map
 * tiles may be cleared now. That answer joins three sources: the in-flight flag of the offline
 * flow, the published download job and a maintenance flag kept here.
 */
#include "map/engines/offline_download_area.h"

#include "map/engines/offline_download_controller.h"
#include "map/state/home_map_items.h"
#include "user_data/offline_regions/offline_flow_state.h"

namespace orvane::map {
namespace {

constexpr std::uint32_t kDownloadGreen = 0xFF43A047u;
// The same green at opacity 0.18 (alpha round(0.18 x 255) = 46).
constexpr std::uint32_t kDownloadGreenFill = 0x2E43A047u;
constexpr int kDownloadAreaDrawingOrder = 906;

// The getter and the setter share this one flag, which starts out false.
bool& maintenanceFlag() {
  static bool running = false;
  return running;
}

}  // namespace

void showDownloadArea(const common::GeoBox& box) {
  // The ring names each corner once, clockwise from the north-west, and does not repeat the first.
  MapPolygon outline{.id = "offline_downloading",
                     .outerRing = {{box.north, box.west}, {box.north, box.east}, {box.south, box.east},
                                   {box.south, box.west}},
                     .strokeColour = kDownloadGreen,
                     .strokeWidth = 4,
                     .fillColour = kDownloadGreenFill,
                     .drawingOrder = kDownloadAreaDrawingOrder,
                     .holes = {}};
  homeMapItems().setOverlayShapes(kOfflineDownloadingOverlayOwner, {}, {std::move(outline)});
}

void hideDownloadArea() { homeMapItems().removeOverlayShapes(kOfflineDownloadingOverlayOwner); }

bool mapCacheMaintenanceRunning() { return maintenanceFlag(); }

void setMapCacheMaintenanceRunning(bool running) { maintenanceFlag() = running; }

bool isOfflineDownloadActive() {
  if (user_data::OfflineFlowState::instance().offlineDownloadInFlight()) return true;
  const std::optional<OfflineDownloadJob>& job = offlineDownloadJob().value();
  // A published job that is not complete still blocks clearing when the in-flight flag is already
  // off.
  return job.has_value() && !job->complete();
}

void ensureNoDownloadForClearing() {
  if (isOfflineDownloadActive() || mapCacheMaintenanceRunning()) throw OfflineClearingBlockedError();
}

}  // namespace orvane::map
