/*
 * Turns a place into a finished scene together with the reason a page can show for it. The stored
 * elevation tile comes from the cache, else from its file; without a place, a tile or a successful
 * read, the generated scene takes over. A failed read is logged and reported through the source
 * value.
 */
#include "viewfinder/painter/scene_preview_loading.h"

#include <cmath>
#include <exception>
#include <string>

#include "geodata/elevation/hgt_tile_loading.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "platform/core/log.h"

namespace orvane::viewfinder {

QCoro::Task<LoadedScenePreview> loadScenePreviewAt(std::optional<common::GeoPoint> place, bool withPreviewProps) {
  if (!place) co_return LoadedScenePreview{std::make_shared<ScenePreview>(buildGeneratedScenePreview()),
                                           ScenePreviewSource::generatedNoPlace};
  // Floor, not a plain cast, as a cast rounds towards zero: latitude -33.4 must give -34, not -33.
  const int latitude = static_cast<int>(std::floor(place->latitude));
  const int longitude = static_cast<int>(std::floor(place->longitude));
  const std::string name = geodata::formatHgtTileName(latitude, longitude);
  std::shared_ptr<const geodata::HgtTile> tile;
  bool failed = false;
  try {
    const auto cached = geodata::cachedHgtTile(name);
    if (cached && *cached) {
      tile = *cached;
    } else if (co_await geodata::findHgtFile(name)) {
      tile = co_await geodata::loadHgtTile(latitude, longitude);
      // A file that was found but gave no tile counts as a failed load, not as missing data.
      failed = !tile;
    }
  } catch (const std::exception& error) {
    platform::logLine("Viewfinder scene could not read the elevation tile " + name + ": " + error.what());
    failed = true;
  }
  if (tile) {
    co_return LoadedScenePreview{std::make_shared<ScenePreview>(buildElevationScenePreview(*place, tile, withPreviewProps)),
                                 ScenePreviewSource::elevation};
  }
  co_return LoadedScenePreview{std::make_shared<ScenePreview>(buildGeneratedScenePreview()),
                               failed ? ScenePreviewSource::generatedLoadFailed : ScenePreviewSource::generatedNoData};
}

}  // namespace orvane::viewfinder
