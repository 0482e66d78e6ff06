/*
 * Performs an offline download as one coroutine and reports how it ended. runOfflineDownload()
 * first waits out an earlier run, adds up all items for the progress total, then awaits the
 * marker, elevation, light-pollution and map phases in turn. Before each item or pack,
 * beforeNextItem() applies pauses, network waits and stop requests; a stop travels up as a thrown
 * Cancelled. Failures in the first three phases are logged and passed over, while a failed map
 * pack ends the run. The flow state is reset before the run is marked as ended.
 */
#include "user_data/offline_regions/ui/offline_download_run.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <memory>

#include "common/geo/geo_shapes.h"
#include "common/net/online_flag.h"
#include "geodata/elevation/core/hgt_tiles.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "map/engines/core/offline_download_counts.h"
#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/offline_download_area.h"
#include "map/engines/offline_download_controller.h"
#include "map/engines/offline_map_download.h"
#include "map/engines/offline_style_tiles.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/offline_regions/offline_flow_state.h"
#include "user_data/offline_regions/ports.h"
#include "user_data/offline_regions/ui/offline_download_control.h"
#include "user_data/offline_regions/ui/ports.h"

namespace orvane::user_data {
namespace {

// A run that was asked to stop.
struct Cancelled {};

common::GeoBox boxOf(const OfflineRegion& region) { return {region.south, region.west, region.north, region.east}; }

// Splits the 360 degrees into 256 columns: longitude 10 gives 190 / 360 * 256 = 135.1, so column
// 135. Longitude 180 would give 256 and is clamped to 255, the last column.
int lightPollutionColumn(double longitude) {
  return std::clamp(static_cast<int>(std::floor((longitude + 180) / 360 * 256)), 0, 255);
}

// Waits while paused or without network; throws Cancelled once a stop was asked for.
QCoro::Task<> beforeNextItem() {
  OfflineFlowState& state = OfflineFlowState::instance();
  if (state.offlineStopRequested) throw Cancelled{};
  co_await state.awaitNetwork();
  // A loop, because a new pause may be set between the signal and the moment this coroutine goes
  // on.
  while (state.offlineDownloadPaused.value()) {
    if (!state.offlineResumeSignal) state.offlineResumeSignal = platform::Completer<void>();
    // The copy lives in this coroutine's frame, so the shared optional can be reset or replaced
    // while the wait lasts.
    platform::Completer<void> signal = *state.offlineResumeSignal;
    co_await signal;
    if (state.offlineStopRequested) throw Cancelled{};
  }
  if (state.offlineStopRequested) throw Cancelled{};
}

CoalescedRefresh& mapCoverageRefresh(std::optional<map::HomeMapStyle> style) {
  // Being static, the style outlives the call: the refresh below is built once, on the first call,
  // and each run of it reads the style set last.
  static std::optional<map::HomeMapStyle> refreshed;
  refreshed = style;
  static CoalescedRefresh refresh([]() -> QCoro::Task<> {
    const auto& port = offlineRegionsCoveragePort.get();
    if (port.refreshOfflineMapCoverage) co_await port.refreshOfflineMapCoverage(refreshed);
  });
  return refresh;
}

CoalescedRefresh& elevationCoverageRefresh() {
  static CoalescedRefresh refresh([]() -> QCoro::Task<> {
    const auto& port = offlineRegionsCoveragePort.get();
    if (port.refreshOfflineElevationCoverage) co_await port.refreshOfflineElevationCoverage();
  });
  return refresh;
}

QCoro::Task<> fetchMarkers(map::OfflineDownloadController& controller, const OfflineRegion& region) {
  controller.setPhase(map::OfflineDownloadPhase::markers);
  const auto& port = offlineRegionsContentPort.get();
  // The total was counted with the same grid function, so every cell has to report one item, even
  // when its fetch failed or no port function is set.
  for (const common::GeoBox& cell : map::markerGridCells(region.north, region.east, region.south, region.west)) {
    co_await beforeNextItem();
    if (port.downloadMarkersOfCell) {
      try {
        co_await port.downloadMarkersOfCell(cell);
      } catch (const std::exception& error) {
        platform::logLine(std::string("[offline] markers of a cell not fetched: ") + error.what());
      }
    }
    controller.onTileDone(true);
  }
}

QCoro::Task<> fetchElevation(map::OfflineDownloadController& controller, const OfflineRegion& region) {
  controller.setPhase(map::OfflineDownloadPhase::elevation);
  for (const common::DegreeCell& cell : common::degreeCellsInBox(region.north, region.east, region.south, region.west)) {
    co_await beforeNextItem();
    try {
      // A tile already present is not fetched again but still counts as one item.
      if (!co_await geodata::hasElevationTile(cell.latCell, cell.lngCell)) {
        co_await geodata::fetchHgtTileBytes(geodata::formatHgtTileName(cell.latCell, cell.lngCell));
      }
    } catch (const std::exception& error) {
      platform::logLine(std::string("[offline] elevation tile not fetched: ") + error.what());
    }
    controller.onTileDone(true);
    platform::runDetached(refreshElevationCoverageCoalesced());
  }
}

QCoro::Task<> fetchLightPollution(map::OfflineDownloadController& controller, const OfflineRegion& region) {
  controller.setPhase(map::OfflineDownloadPhase::lightPollution);
  const auto& port = offlineRegionsContentPort.get();
  // Both ends are inclusive, so a region inside one column still yields it; west 10 and east 12
  // give columns 135 and 136. Row numbers grow southwards, hence the inner loop from north to
  // south.
  for (int x = lightPollutionColumn(region.west); x <= lightPollutionColumn(region.east); ++x) {
    for (int y = map::tileRowAt(region.north); y <= map::tileRowAt(region.south); ++y) {
      co_await beforeNextItem();
      if (port.downloadLightPollutionTile) {
        try {
          co_await port.downloadLightPollutionTile(x, y);
        } catch (const std::exception& error) {
          platform::logLine(std::string("[offline] light-pollution tile not fetched: ") + error.what());
        }
      }
      controller.onTileDone(true);
    }
  }
}

// The map packs, one pack after the other so that a pause holds between two.
QCoro::Task<std::string> fetchMaps(map::OfflineDownloadController& controller, std::vector<map::OfflinePackJob> jobs,
                                   std::optional<map::HomeMapStyle> style) {
  controller.setPhase(map::OfflineDownloadPhase::maps);
  OfflineFlowState& state = OfflineFlowState::instance();
  std::string lastPack;
  for (map::OfflinePackJob& job : jobs) {
    co_await beforeNextItem();
    map::OfflineMapDownload::Options options;
    // Offline, the tiles would only fail one after the other: the pack holds until the network is back.
    options.beforeTile = [] { return OfflineFlowState::instance().awaitNetwork(); };
    // The controller is captured by reference; it stays valid because run() is awaited below,
    // while runOfflineDownload() still owns the controller.
    options.onTileDone = [&controller, style](bool ok) {
      controller.onTileDone(ok);
      platform::runDetached(refreshMapCoverageCoalesced(style));
    };
    options.onJobStart = [](const map::OfflinePackJob& started) {
      if (OfflineFlowState::instance().offlineFlowStep.value() != OfflineFlowStep::none) map::showDownloadArea(started.box);
    };
    auto download = std::make_shared<map::OfflineMapDownload>(std::vector<map::OfflinePackJob>{std::move(job)}, options);
    // The weak pointer keeps the registered callback from prolonging the download's life; called
    // after the download is gone, it does nothing.
    const int client = state.addDownloadClient([weak = std::weak_ptr<map::OfflineMapDownload>(download)] {
      if (const auto running = weak.lock()) running->cancel();
    });
    const map::OfflineDownloadProgress end = co_await download->run();
    state.removeDownloadClient(client);
    if (!download->lastPackPath().empty()) lastPack = download->lastPackPath();
    // The flag is tested as well, because a stop may arrive just as the pack ends; after the last
    // pack no beforeNextItem() call would notice it.
    if (end.state == map::OfflineDownloadState::cancelled || state.offlineStopRequested) throw Cancelled{};
    if (end.state == map::OfflineDownloadState::failed) throw std::runtime_error(end.error);
  }
  co_return lastPack;
}

}  // namespace

std::optional<map::HomeMapStyle> offlineSatelliteStyle() {
  // The keyless satellite styles decide the choice, so the catalogue needs no user keys here.
  const auto styles = map::availableMapStyles(map::TileCatalogueInputs{});
  return map::defaultSatelliteStyle(styles, map::homeMapCamera().currentCameraTarget());
}

QCoro::Task<> refreshMapCoverageCoalesced(std::optional<map::HomeMapStyle> style) {
  // The final refresh in runOfflineDownload() calls the port directly, so a closed flow misses
  // only the interim updates.
  if (OfflineFlowState::instance().offlineFlowStep.value() == OfflineFlowStep::none || !style) co_return;
  co_await mapCoverageRefresh(style).run();
}

QCoro::Task<> refreshElevationCoverageCoalesced() {
  if (OfflineFlowState::instance().offlineFlowStep.value() == OfflineFlowStep::none) co_return;
  co_await elevationCoverageRefresh().run();
}

QCoro::Task<OfflineDownloadOutcome> runOfflineDownload(OfflineRegion region, map::OfflineDownloadRequest request,
                                                       bool elevation, bool lightPollution, bool markers) {
  co_await awaitOfflineDownloadStopped();
  // Tested after the wait, since maintenance may have begun meanwhile. No co_await lies between
  // here and beginDownloadInFlight(), so no other coroutine of this thread slips in between.
  if (map::mapCacheMaintenanceRunning()) co_return OfflineDownloadOutcome{OfflineDownloadOutcome::Kind::cancelled};
  OfflineFlowState& state = OfflineFlowState::instance();
  // A stopped run leaves the flag set. Clearing it only after that run has ended keeps the old run
  // cancelled; left set, it would make the new one throw at its first item.
  state.offlineStopRequested = false;
  state.beginDownloadInFlight();
  const std::optional<map::HomeMapStyle> style = offlineSatelliteStyle();
  const common::GeoBox box = boxOf(region);
  OfflineDownloadOutcome outcome;
  std::unique_ptr<map::OfflineDownloadController> controller;
  try {
    std::vector<map::OfflinePackJob> jobs = co_await map::offlineJobsForStyle(style, box, request);
    // For example, packs of 600 and 400 tiles with 4 elevation cells, 2 marker cells and 6
    // light-pollution tiles give 1012 items.
    std::int64_t total = 0;
    for (const map::OfflinePackJob& job : jobs) total += static_cast<std::int64_t>(job.tiles.size());
    if (elevation) total += map::elevationCellCount(box);
    if (markers) total += static_cast<std::int64_t>(map::markerGridCells(region.north, region.east, region.south, region.west).size());
    if (lightPollution) total += map::lightPollutionTileCount(region.north, region.east, region.south, region.west);
    controller = std::make_unique<map::OfflineDownloadController>(std::chrono::system_clock::now(), total);
    controller->publishProgress();
    if (markers) co_await fetchMarkers(*controller, region);
    if (elevation) co_await fetchElevation(*controller, region);
    if (lightPollution) co_await fetchLightPollution(*controller, region);
    const std::string lastPack = co_await fetchMaps(*controller, std::move(jobs), style);
    controller->flushProgress();
    controller->finishProgress(lastPack.empty() ? "offline" : lastPack);
  } catch (const Cancelled&) {
    outcome.kind = OfflineDownloadOutcome::Kind::cancelled;
    if (controller) {
      controller->flushProgress();
      controller->stopAndClearProgress();
    }
  } catch (const std::exception& error) {
    outcome = {OfflineDownloadOutcome::Kind::failed, error.what(), !common::onlineFlag().value()};
    platform::logLine(std::string("[offline] download failed: ") + error.what());
    // Null when collecting the packs threw, before any progress was published.
    if (controller) {
      controller->flushProgress();
      controller->stopProgress();
    }
  }
  // A finished, a cancelled and a failed run all pass here. A pause left set would hold the next
  // run at its first item.
  state.offlineDownloadPaused.setValue(false);
  state.offlineResumeSignal.reset();
  state.wakeNetworkWaiters();
  map::hideDownloadArea();
  // This comes after the resets, because it may release a run waiting in
  // awaitOfflineDownloadStopped(), which must find the state clear.
  state.endDownloadInFlight();
  // The coverage overlays show what the download left on disk.
  const auto& port = offlineRegionsCoveragePort.get();
  if (port.refreshOfflineMapCoverage) platform::runDetached(port.refreshOfflineMapCoverage(style));
  if (port.refreshOfflineElevationCoverage) platform::runDetached(port.refreshOfflineElevationCoverage());
  co_return outcome;
}

}  // namespace orvane::user_data
