/*
 * Builds the raster map's layer list, whose layers carry fetch functions that yield tile bytes on
 * the map's own grid. Where the source tiles lie on another grid, the fetch goes through
 * composeOverlayTile, which draws the covering tiles into one PNG. Nothing is fetched while the
 * list is built: the fetch lambdas capture copies of their sources and run later, when a tile is
 * asked for. The tracker callbacks hold a reference instead, guarded by a liveness flag and a
 * generation check.
 */
#include "map/surface/raster_tile_layers.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "map/engines/raster_tile_fetcher.h"
#include "map/surface/core/map_projection.h"
#include "map/surface/tracked_tile_fetch.h"

namespace orvane::map {
namespace {

std::string_view datumName(common::HomeMapTileCoordinateSystem datum) {
  switch (datum) {
    case common::HomeMapTileCoordinateSystem::gcj: return "gcj";
    case common::HomeMapTileCoordinateSystem::bd09: return "bd09";
    default: return "wgs";
  }
}

// The overlay's own WGS-84 tiles as bytes.
RasterTileFetch ownTiles(const TileOverlay& overlay) {
  // A provider wins over a URL template; with neither, the fetch answers none for each tile.
  if (overlay.provider) {
    return [provider = overlay.provider](int x, int y, int z) -> QCoro::Task<std::optional<std::string>> {
      const auto bytes = co_await provider(x, y, z);
      if (!bytes) co_return std::nullopt;
      co_return bytes->toStdString();
    };
  }
  if (overlay.urlTemplate) {
    TileSourceDefinition source{*overlay.urlTemplate, {}, overlay.maxNativeZoom, overlay.tileSize, std::nullopt, {}};
    return [source, id = overlay.id](int x, int y, int z) { return fetchTrackedTile(id, source, x, y, z, true, id); };
  }
  return [](int, int, int) -> QCoro::Task<std::optional<std::string>> { co_return std::nullopt; };
}

}  // namespace

QCoro::Task<std::optional<std::string>> composeOverlayTile(RasterTileFetch fetch, common::SourceTileRect bounds) {
  const double width = bounds.right - bounds.left;
  const double height = bounds.bottom - bounds.top;
  // Written as a negation so that a NaN size is turned away too.
  if (!(width > 0) || !(height > 0)) co_return std::nullopt;
  const int count = 1 << bounds.zoom;
  // The rectangle is in world pixels at bounds.zoom, 256 to a tile. With left 300 and right 556,
  // x0 is 1 and x1 is 2; a right edge of exactly 512 gives x1 = 1, because the 1e-9 keeps out a
  // tile that is only touched.
  const int x0 = static_cast<int>(std::floor(bounds.left / 256));
  const int x1 = static_cast<int>(std::floor((bounds.right - 1e-9) / 256));
  // Rows stop at the top and bottom of the world, while columns may run past its sides and are
  // wrapped when fetched.
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.top / 256)));
  const int y1 = std::min(count - 1, static_cast<int>(std::floor((bounds.bottom - 1e-9) / 256)));
  if (x1 - x0 > 3 || y1 - y0 > 3) co_return std::nullopt;  // a cut this coarse is not worth composing

  QImage tile(256, 256, QImage::Format_ARGB32_Premultiplied);
  tile.fill(Qt::transparent);
  bool any = false;
  {
    // The enclosing block ends the painter before tile is saved below.
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double sx = 256 / width;
    const double sy = 256 / height;
    for (int ty = y0; ty <= y1; ++ty) {
      for (int tx = x0; tx <= x1; ++tx) {
        // C++ remainders keep the sign, hence the added count: with 4 columns, tx -1 becomes 3.
        // Drawing still uses the unwrapped tx, so the tile lands next to its neighbour.
        const int wrapped = ((tx % count) + count) % count;
        const auto bytes = co_await fetch(wrapped, ty, bounds.zoom);
        if (!bytes) continue;
        QImage part;
        // A part that does not decode is skipped like a missing one and leaves a transparent gap;
        // the result is none only if no part was drawn.
        if (!part.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()))) continue;
        any = true;
        painter.drawImage(QRectF((tx * 256 - bounds.left) * sx, (ty * 256 - bounds.top) * sy, 256 * sx, 256 * sy), part);
      }
    }
  }
  if (!any) co_return std::nullopt;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  tile.save(&buffer, "PNG");
  co_return png.toStdString();
}

RasterTileLayer overlayTileLayer(const TileOverlay& overlay, common::HomeMapTileCoordinateSystem datum,
                                 int overlayGeneration) {
  using D = common::HomeMapTileCoordinateSystem;
  RasterTileLayer layer;
  // Generation and datum are part of the key, so a change of either gives the layer a new one.
  layer.key = "overlay_" + overlay.id + "_" + std::to_string(overlayGeneration) + "_" + std::string(datumName(datum));
  layer.opacity = std::clamp(overlay.opacity, 0.0, 1.0);
  layer.zIndex = overlay.zIndex;
  layer.useCache = true;
  const int maxNative = overlay.maxNativeZoom;
  const RasterTileFetch own = ownTiles(overlay);
  switch (datum) {
    case D::wgs:
      layer.maxNativeZoom = maxNative;
      layer.fetch = own;
      break;
    case D::gcj:
      layer.maxNativeZoom = maxNative;
      layer.fetch = [own](int x, int y, int z) -> QCoro::Task<std::optional<std::string>> {
        // An unshifted tile passes its original bytes through, which spares a decode and a
        // re-encode.
        if (common::gcjTileIsUnshifted(x, y, z)) co_return co_await own(x, y, z);
        co_return co_await composeOverlayTile(own, common::gcjTileSource(x, y, z));
      };
      break;
    case D::bd09:
      layer.maxNativeZoom = common::bd09OverlayMaxZoom(maxNative);
      layer.fetch = [own, maxNative](int x, int y, int z) {
        return composeOverlayTile(own, common::bd09TileSource(x, y, z, maxNative, &bd09MercatorToLatLng));
      };
      break;
  }
  return layer;
}

std::vector<RasterTileLayer> buildRasterTileLayers(const std::vector<RasterBaseLayer>& baseLayers,
                                                   RasterLoadTracker& tracker,
                                                   const std::map<std::string, TileOverlay>& overlays,
                                                   HomeMapStyle style, int overlayGeneration,
                                                   std::weak_ptr<bool> trackerAlive) {
  std::vector<RasterTileLayer> layers;
  for (std::size_t i = 0; i < baseLayers.size(); ++i) {
    const auto& base = baseLayers[i];
    RasterTileLayer layer;
    layer.key = base.id + "_" + std::to_string(tracker.generation()) + (base.wgsOnGcjGrid ? "_wgs" : "");
    layer.maxNativeZoom = base.source.definition.maxZoom;
    layer.zIndex = base.zIndex;
    layer.useCache = base.source.useCache;
    RasterTileFetch own = [source = base.source](int x, int y, int z) {
      return RasterTileFetcher::instance().fetchRasterTile(source.definition, x, y, z, source.useCache, source.cacheId);
    };
    if (base.wgsOnGcjGrid) {
      layer.fetch = [own](int x, int y, int z) -> QCoro::Task<std::optional<std::string>> {
        if (common::gcjTileIsUnshifted(x, y, z)) co_return co_await own(x, y, z);
        co_return co_await composeOverlayTile(own, common::gcjTileSource(x, y, z));
      };
    } else {
      layer.fetch = std::move(own);
    }
    if (i == 0) {
      // Only the first base layer decides whether the style loads, so a
      // missing labels layer cannot fail it.
      const int generation = tracker.generation();
      // The liveness flag is tested first because tracker may be gone by then; the generation
      // check then drops reports from tiles of an earlier set of layers.
      const auto current = [trackerAlive, &tracker, generation] {
        const auto alive = trackerAlive.lock();
        return alive && *alive && tracker.generation() == generation;
      };
      layer.onLoaded = [current, &tracker] {
        if (current()) tracker.onTileLoaded();
      };
      layer.onError = [current, &tracker] {
        if (current()) tracker.onTileError();
      };
    }
    layers.push_back(std::move(layer));
  }
  const auto datum = styleCoordinateSystem(style);
  for (const auto& [id, overlay] : overlays) layers.push_back(overlayTileLayer(overlay, datum, overlayGeneration));
  // The stable sort keeps insertion order for equal z-indexes: base layers first in their given
  // order, then overlays by id.
  std::stable_sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a.zIndex < b.zIndex; });
  return layers;
}

}  // namespace orvane::map
