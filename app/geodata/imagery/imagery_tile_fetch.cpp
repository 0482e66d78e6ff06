/*
 * Gets one imagery tile from the source's local store or over HTTP and turns its bytes into an
 * image. Stored and downloaded bytes go through the same decoding, and a download is written to
 * the store only after it has decoded, so an error page sent with status 200 is not kept. Failures
 * come back as an empty answer whose flag tells the mosaic build whether to count them towards
 * aborting a pass.
 */
#include "geodata/imagery/imagery_tile_fetch.h"

#include <exception>
#include <limits>
#include <string>

#include "common/net/online_flag.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::geodata {
namespace {

// A download that got no answer at all: timed out, or no connection.
bool isNetworkFailure(platform::HttpErrorKind kind) {
  using K = platform::HttpErrorKind;
  return kind == K::timeout || kind == K::unreachable || kind == K::offline || kind == K::badData;
}

std::string tileLabel(const TerrainImagery& imagery, int x, int y, int zoom) {
  return imagery.name + " tile " + std::to_string(zoom) + "/" + std::to_string(x) + "/" + std::to_string(y);
}

}  // namespace

std::optional<QImage> decodeImageryTile(std::string_view bytes, std::string_view source) {
  QImage image;
  // loadFromData is given the length as an int, so a size beyond that range is refused before the
  // cast.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())) ||
      image.isNull()) {
    platform::logLine("[imagery] " + std::string(source) + ": the answer (" + std::to_string(bytes.size()) +
                      " bytes) is no image");
    return std::nullopt;
  }
  return image;
}

QCoro::Task<ImageryTileFetch> fetchImageryTile(int x, int y, int zoom, TerrainImagery imagery) {
  const std::string label = tileLabel(imagery, x, y, zoom);
  try {
    // Without a store the tile is downloaded on each call and written nowhere.
    MbtilesStore* store = imageryStoreFor(imagery.cacheId);
    // The store functions take the zoom before x and y, unlike this function and the URL builder.
    std::optional<std::string> bytes = store ? readMbtilesTile(*store, zoom, x, y) : std::nullopt;
    const bool cached = bytes.has_value();
    if (!cached) {
      // Offline: no download, and the miss is not remembered anywhere.
      if (!common::onlineFlag().value()) co_return ImageryTileFetch{};
      const std::string url = imagery.urlBuilder ? imagery.urlBuilder(x, y, zoom) : std::string();
      if (url.empty()) co_return ImageryTileFetch{};
      const platform::HttpClient client;
      auto getting = client.get(url, {}, imagery.timeout);
      platform::HttpResponse response = co_await std::move(getting);
      // The service did answer here, so networkFailure stays false and the worker's run of
      // failures starts again from zero.
      if (response.status != 200 || response.body.empty()) {
        platform::logLine("[imagery] " + label + ": HTTP " + std::to_string(response.status) +
                          (response.body.empty() ? " without a body" : ""));
        co_return ImageryTileFetch{};
      }
      bytes = std::move(response.body);
    }
    std::optional<QImage> image = decodeImageryTile(*bytes, label);
    if (!image) co_return ImageryTileFetch{};
    if (store && !cached) writeMbtilesTile(*store, zoom, x, y, *bytes);
    co_return ImageryTileFetch{.image = std::move(image), .networkFailure = false};
  } catch (const platform::HttpError& error) {
    platform::logLine("[imagery] " + label + " failed: " + error.what());
    // Only this exception type carries a kind to classify, so its handler stands before the
    // catch-all.
    co_return ImageryTileFetch{.image = std::nullopt, .networkFailure = isNetworkFailure(error.kind())};
  } catch (...) {
    platform::logLine("[imagery] " + label + " failed: " + platform::describeError(std::current_exception()));
  }
  // Reached only from the catch-all handler; such an error does not count as a network failure.
  co_return ImageryTileFetch{};
}

// Nothing is awaited inside, so the flag is read directly after the refresh call returns.
QCoro::Task<bool> checkNetworkOnline() {
  common::refreshOnlineFlag();
  co_return common::onlineFlag().value();
}

}  // namespace orvane::geodata
