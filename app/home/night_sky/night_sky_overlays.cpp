/*
 * Keeps two tile overlays in step with the home map's layer flags: the aurora, drawn locally from
 * a loaded grid, and one night-sky atlas fetched by year. For each of the two a file-wide slot
 * holds the id of the overlay now on the map, and the refresh functions remove by that id before
 * they add a new one. Flag listeners always rebuild, while the planning-clock listeners first
 * compare ids and rebuild only when the id has changed. Aurora tiles go from grid to whole-degree
 * cells to pixels to PNG, and a new grid revision makes the map ask for them again.
 */
#include "home/night_sky/night_sky_overlays.h"

#include <QBuffer>
#include <QImage>
#include <array>
#include <vector>

#include "common/context/planning_context.h"
#include "home/night_sky/core/aurora_tile.h"
#include "home/night_sky/core/night_sky_tiles.h"
#include "home/night_sky/light_pollution_tile_store.h"
#include "home/sky_records/aurora_records.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/core/light_pollution_years.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

std::string setting(const char* key) { return platform::Preferences::instance().getString(key).value_or(""); }

// The one slot for the aurora overlay's id; empty means none is installed. refreshAuroraOverlay is
// its only writer and must change it together with the map items, or a later removal would name
// the wrong overlay.
std::optional<std::string>& installedAurora() {
  static std::optional<std::string> id;
  return id;
}

std::optional<std::string>& installedNightSky() {
  static std::optional<std::string> id;
  return id;
}

// Shared builder of both atlases. The resolved data year ends both the overlay id and the layer
// name, so 2020 with the light-pollution prefixes gives "light_pollution_2020" and "SB_2020". A
// change of data year therefore shows up as a change of id, which is what
// onPlanningTimeChangedForNightSky tests.
map::TileOverlay atlasOverlay(std::string idPrefix, std::string layerPrefix, std::optional<int> chosenYear) {
  const int planningYear = static_cast<int>(common::PlanningContext::instance().currentPlanningTime().year());
  const std::string year = std::to_string(map::lightPollutionDataYear(chosenYear, planningYear));
  std::string layer = layerPrefix + year;
  map::TileOverlay overlay{.id = idPrefix + year};
  overlay.urlTemplate = lightPollutionTileUrl(layer, "{x}", "{y}", "{z}");
  // The layer name is captured by copy because the provider is called after this function has
  // returned.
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
  // Kept between calls, since tiles of one grid share the same cells. The returned pointer leads
  // into this cache and a rebuild destroys the old cells, so a caller must not hold it across a
  // co_await.
  static Cached cached;
  const std::optional<AuroraGrid>& grid = loadedAuroraGrid();
  if (!grid) return nullptr;
  // The revision starts at -1 with no cells; testing the cells as well forces the first build
  // whatever the revision counter then holds.
  if (cached.revision != auroraGridRevision().value() || !cached.cells) {
    std::vector<std::array<double, 3>> points;
    points.reserve(grid->size());
    // Longitude comes first in each triple, then latitude, then the value.
    for (const AuroraGridPoint& point : *grid) points.push_back({point.longitude, point.latitude, point.value});
    cached.cells.emplace(points);
    cached.revision = auroraGridRevision().value();
  }
  return &*cached.cells;
}

}  // namespace

base::DateTime auroraOverlayTime() { return common::PlanningContext::instance().currentPlanningTime().toUtc(); }

// The data key takes the overlay time in milliseconds but the current time in microseconds; the
// two units must not be swapped or aligned.
std::string currentAuroraOverlayId() {
  const base::DateTime now = base::DateTime::now();
  return "aurora_" + auroraDataKey(auroraOverlayTime().millisecondsSinceEpoch(), now.microsecondsSinceEpoch());
}

map::TileOverlay buildAuroraOverlay() {
  const base::DateTime time = auroraOverlayTime();
  // Started without waiting, so the overlay can be installed at once. Each tile awaits the grid
  // for itself in renderAuroraTile.
  platform::runDetached(refreshAuroraGrid(time));
  return map::TileOverlay{.id = currentAuroraOverlayId(),
                          .provider = renderAuroraTile,
                          .maxNativeZoom = 18,
                          .tileSize = 256,
                          .opacity = 1 - 0.5,
                          .zIndex = -8};
}

QCoro::Task<std::optional<QByteArray>> renderAuroraTile(int x, int y, int zoom) {
  co_await refreshAuroraGrid(auroraOverlayTime());
  // Fetched only after the await, and used without another suspension, so the cells cannot be
  // rebuilt while the pixels are computed.
  const AuroraCells* cells = auroraCells();
  if (cells == nullptr) co_return std::nullopt;
  std::optional<std::vector<std::uint32_t>> pixels = auroraTilePixels(*cells, x, y, zoom);
  if (!pixels) co_return std::nullopt;
  // QImage wraps the pixel buffer without copying it, so `pixels` has to stay alive and unchanged
  // until the image is saved. A row is 256 pixels of 4 bytes, 1024 bytes, and the buffer must hold
  // 256 rows.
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
  // Drops one trailing slash, so the host setting gives the same address with or without it.
  if (host.ends_with('/')) host.pop_back();
  return host + lightPollutionTilePath(layer, x, y, z) + "?flipY=true&key=" + setting(kLightPollutionAccessKeyKey);
}

std::string lightPollutionTileUrl(std::string_view layer, int x, int y, int z) {
  // The temporary strings live until the end of the full expression, which covers the whole call
  // that views them.
  return lightPollutionTileUrl(layer, std::to_string(x), std::to_string(y), std::to_string(z));
}

map::TileOverlay lightPollutionOverlay(std::optional<int> chosenYear) {
  return atlasOverlay("light_pollution_", "SB_", chosenYear);
}

map::TileOverlay nightLightsOverlay(std::optional<int> chosenYear) {
  return atlasOverlay("visible_infrared_", "VIIRS_", chosenYear);
}

void refreshAuroraOverlayIfStale() {
  if (!map::homeMapLayerFlags().aurora.value()) return;
  // An empty slot compares unequal to any id, so an overlay that is switched on but not yet
  // installed is also installed here.
  if (currentAuroraOverlayId() != installedAurora()) refreshAuroraOverlay();
}

// Removal comes before the switch is tested, so the same function serves as the listener for
// switching off: it takes the old overlay away and stops.
void refreshAuroraOverlay() {
  if (installedAurora()) {
    map::homeMapItems().removeTileOverlay(*installedAurora());
    installedAurora().reset();
  }
  if (!map::homeMapLayerFlags().aurora.value()) return;
  map::TileOverlay overlay = buildAuroraOverlay();
  // The id is copied out before the overlay is moved into the map items.
  installedAurora() = overlay.id;
  map::homeMapItems().addTileOverlay(std::move(overlay));
}

const std::optional<std::string>& installedAuroraOverlayId() { return installedAurora(); }

void onAuroraDataChanged() {
  // Taking the overlay off and putting it back within one turn reaches the map
  // as no change at all, so its drawn tiles would stay: the view is asked to
  // fetch them again instead.
  if (!installedAurora() || !map::homeMapLayerFlags().aurora.value()) return;
  map::homeMapCamera().refreshTileSource(*installedAurora());
}

std::optional<map::TileOverlay> currentNightSkyOverlay() {
  const map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
  const std::optional<int> year = flags.lightPollutionYear.value();
  // Tested first, so night lights win when both switches are on; the map never holds both atlases
  // through this path.
  if (flags.visibleInfrared.value()) return nightLightsOverlay(year);
  if (flags.lightPollution.value()) return lightPollutionOverlay(year);
  return std::nullopt;
}

// Clears the slot before asking for the current overlay, so with both switches off the map and the
// slot both end up empty.
void refreshTileOverlay() {
  if (installedNightSky()) {
    map::homeMapItems().removeTileOverlay(*installedNightSky());
    installedNightSky().reset();
  }
  std::optional<map::TileOverlay> overlay = currentNightSkyOverlay();
  if (!overlay) return;
  installedNightSky() = overlay->id;
  map::homeMapItems().addTileOverlay(std::move(*overlay));
}

void onPlanningTimeChangedForNightSky() {
  const std::optional<map::TileOverlay> overlay = currentNightSkyOverlay();
  // Comparing ids avoids taking the atlas off and on for each clock change within one data year.
  // With no overlay wanted nothing is done here, because the switch listeners have already removed
  // it.
  if (overlay && overlay->id != installedNightSky()) refreshTileOverlay();
}

const std::optional<std::string>& installedNightSkyOverlayId() { return installedNightSky(); }

void followNightSkySwitches() {
  // Guards against registering the listeners twice, which would make each flag change rebuild the
  // overlays twice.
  static bool following = false;
  if (following) return;
  following = true;
  map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
  flags.aurora.addListener(refreshAuroraOverlay).release();
  // All three sources share one handler, because the choice of atlas depends on both switches and
  // the year together.
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &flags.lightPollution, &flags.visibleInfrared, &flags.lightPollutionYear}) {
    source->addListener(refreshTileOverlay).release();
  }
  auroraGridRevision().addListener(onAuroraDataChanged).release();
  // The listeners are there for later changes; these two calls apply the flags as they stand now.
  refreshAuroraOverlay();
  refreshTileOverlay();
}

}  // namespace orvane::home
