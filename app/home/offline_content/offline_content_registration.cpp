/*
 * Connects the offline flow's content port to the light-pollution tile store, the online marker
 * query and the offline marker store. Two of the callbacks download, one tile or one cell of
 * markers at a time, and the other three answer questions about what exists online or is already
 * kept. The callbacks hold no state: layer, year and markers are looked up at each call.
 */
#include "home/offline_content/offline_content_registration.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/context/planning_context.h"
#include "common/markers/online_marker_query.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/core/light_pollution_years.h"
#include "user_data/offline_markers/offline_marker_store.h"
#include "user_data/offline_regions/ports.h"
#include "weather/night_sky/light_pollution_tile_store.h"

namespace orvane::home {
namespace {

// Shared by the download and the cached check, which must name the same tile: with two zooms the
// check would look for files the download never asked for.
constexpr int kLightPollutionZoom = 8;
// The backend is asked for at most this many public markers of one cell.
constexpr int kMarkersPerCell = 4000;

std::vector<common::GeoPoint> pointsOf(const std::vector<common::OnlineMarker>& markers) {
  std::vector<common::GeoPoint> points;
  points.reserve(markers.size());
  for (const common::OnlineMarker& marker : markers) points.push_back({marker.latitude, marker.longitude});
  return points;
}

// The light-pollution layer of the current data year ("SB_" and the year).
std::string lightPollutionLayer() {
  // Read at each call, so a change of the planning time or of the year setting applies to the next
  // tile without registering again.
  const int planningYear = static_cast<int>(common::PlanningContext::instance().currentPlanningTime().year());
  return "SB_" + std::to_string(map::lightPollutionDataYear(map::homeMapLayerFlags().lightPollutionYear.value(), planningYear));
}

}  // namespace

void registerOfflineContent() {
  // Works on a copy of the port and puts it back whole, so members not assigned here keep the
  // value they had.
  user_data::OfflineRegionsContentPort content = user_data::offlineRegionsContentPort.get();
  content.downloadLightPollutionTile = [](int x, int y) -> QCoro::Task<> {
    co_await weather::fetchLightPollutionTile(lightPollutionLayer(), x, y, kLightPollutionZoom);
  };
  content.downloadMarkersOfCell = [](common::GeoBox cell) -> QCoro::Task<> {
    const std::vector<common::OnlineMarker> markers = co_await common::fetchOnlineMarkersInBounds(cell, kMarkersPerCell);
    user_data::OfflineMarkerStore::instance().upsertOfflineMarkers(markers);
  };
  content.onlineMarkersInBox = [](common::GeoBox box, int limit) -> QCoro::Task<std::vector<common::GeoPoint>> {
    co_return pointsOf(co_await common::fetchOnlineMarkersInBounds(box, limit));
  };
  content.offlineMarkerCountInBox = [](common::GeoBox box, int limit) -> QCoro::Task<int> {
    co_return static_cast<int>(user_data::OfflineMarkerStore::instance().queryOfflineMarkersInBox(box, limit).size());
  };
  content.lightPollutionTileCached = [](int x, int y) {
    // With an error code, a file system failure gives false, a tile not cached, instead of an
    // exception.
    std::error_code error;
    return std::filesystem::exists(weather::lightPollutionTileFile(lightPollutionLayer(), x, y, kLightPollutionZoom), error);
  };
  user_data::offlineRegionsContentPort.fill(std::move(content));
}

}  // namespace orvane::home
