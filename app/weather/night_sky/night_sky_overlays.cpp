/*
 * Builds the overlay descriptions that the map layers install and draws the aurora tiles. An
 * overlay's id encodes what it shows, the atlas year or the aurora data key, so the layers can
 * tell by comparing ids whether to replace it. Atlas tiles are delegated to the tile store. Aurora
 * tiles wait for their grid, take it as whole-degree cells from a cache shared by all tiles, and
 * are encoded as PNG.
 */
#include "weather/night_sky/night_sky_overlays.h"

#include <QBuffer>
#include <QImage>
#include <array>
#include <vector>

#include "common/context/planning_context.h"
#include "weather/night_sky/core/aurora_tile.h"
#include "weather/night_sky/core/night_sky_tiles.h"
#include "weather/night_sky/light_pollution_tile_store.h"
#include "weather/night_sky/aurora_records.h"
#include "map/surface/core/light_pollution_years.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::weather {
namespace {

std::string setting(const char* key) { return platform::Preferences::instance().getString(key).value_or(""); }

map::TileOverlay atlasOverlay(std::string idPrefix, std::string layerPrefix, std::optional<int> chosenYear,
                              int planningYear) {
  // The year is resolved once for both names: if it comes out as 2020, the prefixes
  // "light_pollution_" and "SB_" give the id "light_pollution_2020" and the layer "SB_2020".
  const std::string year = std::to_string(map::lightPollutionDataYear(chosenYear, planningYear));
  std::string layer = layerPrefix + year;
  map::TileOverlay overlay{.id = idPrefix + year};
  overlay.urlTemplate = lightPollutionTileUrl(layer, "{x}", "{y}", "{z}");
  // The provider is called long after this function has returned, so it holds its own copy of the
  // layer name.
  overlay.provider = [layer](int x, int y, int z) { return lightPollutionTile(layer, x, y, z); };
  overlay.maxNativeZoom = kLightPollutionNativeZoom;
  overlay.tileSize = 256;
  overlay.opacity = 1 - 0.45;
  overlay.zIndex = -9;
  return overlay;
}

// The grid as whole-degree cells, rebuilt when a new grid is loaded.
const AuroraCells* auroraCells() {
  struct Cached {
    int revision = -1;
    std::optional<AuroraCells> cells;
  };
  static Cached cached;
  const std::optional<AuroraGrid>& grid = loadedAuroraGrid();
  // This test comes before the cache, so cells left from an earlier grid are not served when no
  // grid is loaded.
  if (!grid) return nullptr;
  // Without the revision check every tile would convert the whole grid again.
  if (cached.revision != auroraGridRevision().value() || !cached.cells) {
    std::vector<std::array<double, 3>> points;
    points.reserve(grid->size());
    for (const AuroraGridPoint& point : *grid) points.push_back({point.longitude, point.latitude, point.value});
    cached.cells.emplace(points);
    // The revision is stored last, so a rebuild that throws is not taken for a finished one.
    cached.revision = auroraGridRevision().value();
  }
  // The pointer stays good until the next rebuild, so a caller must not hold it across a co_await.
  return &*cached.cells;
}

}  // namespace

base::DateTime auroraOverlayTime() { return common::PlanningContext::instance().currentPlanningTime().toUtc(); }

std::string auroraOverlayId(const base::DateTime& time) {
  const base::DateTime now = base::DateTime::now();
  // The id depends on the clock as well as on `time`: for 23:00 it starts with "aurora_arc_" at
  // 22:00, but with "aurora_live_" at 22:20, when only 40 minutes remain.
  return "aurora_" + auroraDataKey(time.toUtc().millisecondsSinceEpoch(), now.microsecondsSinceEpoch());
}

map::TileOverlay buildAuroraOverlay(const base::DateTime& time) {
  // This gives the load a head start; the tiles do not depend on it, since each one awaits the
  // refresh itself.
  platform::runDetached(refreshAuroraGrid(time.toUtc()));
  // The tiles draw the grid of the overlay's own time, whatever the planning time is by then.
  return map::TileOverlay{.id = auroraOverlayId(time),
                          .provider = [time = time.toUtc()](int x, int y, int zoom) {
                            return renderAuroraTile(time, x, y, zoom);
                          },
                          .maxNativeZoom = 18,
                          .tileSize = 256,
                          .opacity = 1 - 0.5,
                          .zIndex = -8};
}

QCoro::Task<std::optional<QByteArray>> renderAuroraTile(base::DateTime time, int x, int y, int zoom) {
  co_await refreshAuroraGrid(time);
  // The cells are fetched after the wait and used without another one, so no new grid can replace
  // them in between.
  const AuroraCells* cells = auroraCells();
  if (cells == nullptr) co_return std::nullopt;
  std::optional<std::vector<std::uint32_t>> pixels = auroraTilePixels(*cells, x, y, zoom);
  if (!pixels) co_return std::nullopt;
  // QImage wraps the pixel buffer without copying it, so `pixels` must live until save() is done.
  // A row takes 256 * 4 = 1024 bytes, and the 32-bit ARGB format reads each value as a native
  // integer, matching 0xAARRGGBB.
  const QImage image(reinterpret_cast<const uchar*>(pixels->data()), 256, 256, 256 * 4,
                     QImage::Format_ARGB32_Premultiplied);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    platform::logLine("[aurora] could not encode tile " + std::to_string(zoom) + "/" + std::to_string(x) + "/" +
                      std::to_string(y));
    co_return std::nullopt;
  }
  co_return bytes;
}

std::string lightPollutionTileUrl(std::string_view layer, std::string_view x, std::string_view y,
                                  std::string_view z) {
  std::string host = setting(kLightPollutionHostKey);
  // The path brings its own leading slash, so one at the end of the host would be doubled.
  if (host.ends_with('/')) host.pop_back();
  return host + lightPollutionTilePath(layer, x, y, z) + "?flipY=true&key=" + setting(kLightPollutionAccessKeyKey);
}

std::string lightPollutionTileUrl(std::string_view layer, int x, int y, int z) {
  return lightPollutionTileUrl(layer, std::to_string(x), std::to_string(y), std::to_string(z));
}

map::TileOverlay lightPollutionOverlay(std::optional<int> chosenYear, int planningYear) {
  return atlasOverlay("light_pollution_", "SB_", chosenYear, planningYear);
}

map::TileOverlay nightLightsOverlay(std::optional<int> chosenYear, int planningYear) {
  return atlasOverlay("visible_infrared_", "VIIRS_", chosenYear, planningYear);
}

std::optional<map::TileOverlay> nightSkyOverlay(bool lightPollution, bool nightLights, std::optional<int> chosenYear,
                                                int planningYear) {
  // With this switch on, the light-pollution switch does not alter the id, so flipping it leaves
  // the overlay on the map untouched.
  if (nightLights) return nightLightsOverlay(chosenYear, planningYear);
  if (lightPollution) return lightPollutionOverlay(chosenYear, planningYear);
  return std::nullopt;
}

}  // namespace orvane::weather
