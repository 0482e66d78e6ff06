/*
 * Builds the skyglow dome of a place and keeps finished domes in memory by place key. Building
 * finds usable dates, gathers lit pixels from the surrounding median tiles, obtains the terrain
 * horizon and computes the grid on a background thread. getSkyglowAt puts validation and the
 * memory in front of that, and refreshSkyglowAt publishes its result to the shared layer state.
 * There pendingKey names the latest place asked for, so a slower, older load cannot overwrite a
 * newer one.
 */
#include "planning/skyglow/skyglow_dome_source.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>
#include <utility>

#include "base/number_text.h"
#include "planning/skyglow/core/night_light_tiles.h"
#include "planning/skyglow/core/skyglow_dome_grid.h"
#include "planning/skyglow/night_light_source.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "planning/skyglow/skyglow_tile_cache.h"
#include "planning/skyglow/terrain_horizon_source.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

// The map is allocated once and not destroyed at exit, so no static destructor can run while
// something still uses it.
std::map<std::string, SkyglowDome>& domeMemory() {
  static auto* memory = new std::map<std::string, SkyglowDome>();
  return *memory;
}

void bumpRevision(SkyglowLayerState& layer) { layer.revision.setValue(layer.revision.value() + 1); }

}  // namespace

QCoro::Task<SkyglowDome> computeSkyglowDome(bool force, double latitude, double longitude) {
  // The dates are chosen by the place's own tile and reused for the neighbours, which may lack
  // some of them.
  const common::SourceResult<std::vector<base::CalendarDate>> found =
      co_await listRecentNightLightDates(latitude, longitude);
  if (!found) throw NightLightError(found.error());
  const std::vector<base::CalendarDate>& dates = *found;
  const int column = nightLightTileColumn(longitude);
  const int row = nightLightTileRow(latitude);
  std::vector<LightSource> sources;
  int tilesRead = 0;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      // Wraps across the antimeridian: at column 0 the western neighbour is -1, which becomes 127.
      // Rows have no such neighbour past the grid's edge and are skipped below.
      const int tileColumn =
          ((column + dx) % kNightLightTilesPerSide + kNightLightTilesPerSide) % kNightLightTilesPerSide;
      const int tileRow = row + dy;
      if (tileRow < 0 || tileRow >= kNightLightTilesPerSide) continue;
      // Tiles are awaited one at a time, which limits the requests in flight to the dates of a
      // single tile. An unreadable tile is passed over, leaving its lights out of the dome.
      if (const auto tile = co_await medianNightLightTile(dates, tileColumn, tileRow)) {
        addLitPixels(*tile, tileColumn, tileRow, sources, latitude, longitude);
        ++tilesRead;
      }
    }
  }
  // Without a single tile the dome would read as a dark sky made of nothing.
  if (tilesRead == 0) {
    throw NightLightError({.kind = common::SourceErrorKind::badReply,
                           .source = kNightLightSource,
                           .detail = "no night-light tile could be read as an image"});
  }
  std::vector<double> horizon = co_await computeHorizonProfile(force, latitude, longitude);
  // The sources and the horizon move into the closure, so the worker owns what it reads.
  co_return co_await platform::runInBackground(
      [sources = std::move(sources), horizon = std::move(horizon)] { return computeDomeGrid(sources, horizon); });
}

QCoro::Task<SkyglowDome> getSkyglowAt(double latitude, double longitude, bool force) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90 || std::abs(longitude) > 180) {
    throw std::invalid_argument("Invalid skyglow coordinates: " + base::shortestDoubleText(latitude) + "," +
                                base::shortestDoubleText(longitude));
  }
  // This comes after validation and before the memory, so places beyond the limit cause no
  // requests and leave no entry.
  if (std::abs(latitude) > kMercatorLatitudeLimit) co_return emptySkyglowDome();
  const std::string key = skyglowPlaceKey(latitude, longitude);
  if (!force) {
    if (const auto found = domeMemory().find(key); found != domeMemory().end()) co_return std::as_const(found->second);
  } else {
    forgetElevationTileSet(latitude, longitude);
  }
  SkyglowDome dome = co_await computeSkyglowDome(force, latitude, longitude);
  // Stored only after success: a failed forced call leaves an older remembered dome in place,
  // unless the caller evicted it beforehand.
  domeMemory()[key] = dome;
  co_return dome;
}

void evictSkyglowPlace(double latitude, double longitude) {
  domeMemory().erase(skyglowPlaceKey(latitude, longitude));
  forgetElevationTileSet(latitude, longitude);
}

QCoro::Task<> refreshSkyglowAt(double latitude, double longitude) {
  SkyglowLayerState& layer = SkyglowLayerState::instance();
  const std::string key = skyglowPlaceKey(latitude, longitude);
  if ((layer.currentKey == key && layer.currentDome) || layer.pendingKey == key) co_return;
  // Marks this call as the latest. If B is asked for while A loads, the key becomes B; A's dome is
  // then remembered but not published, and B's is.
  layer.pendingKey = key;
  // The revision changes only if there was something to clear, which spares followers an update
  // without effect.
  if (layer.currentDome || layer.currentKey) {
    layer.currentDome.reset();
    layer.currentKey.reset();
    bumpRevision(layer);
  }
  try {
    SkyglowDome dome = co_await getSkyglowAt(latitude, longitude, false);
    if (layer.pendingKey == key) {
      layer.currentDome = std::move(dome);
      layer.currentKey = key;
      bumpRevision(layer);
    }
  } catch (const std::exception& error) {
    // No tile, a network failure or bad data: the place stays without a dome.
    platform::logLine(std::string("[skyglow] no dome for ") + key + ": " + error.what());
  }
  // The comparison keeps an overtaken load from clearing the mark of the newer one. Clearing it
  // after a failure is what lets the same place be tried again.
  if (layer.pendingKey == key) layer.pendingKey.reset();
}

void forgetSkyglowMemories() {
  domeMemory().clear();
  forgetElevationTiles();
  skyglowTileCache().forgetFolder();
}

}  // namespace orvane::planning
