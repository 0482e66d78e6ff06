/*
 * Looks for a tile in the shared memory cache, then in a file, then at the tile service, and puts
 * what it finds into the cache. A tile past zoom 8 takes the same path for its ancestor, which is
 * then cut and scaled. File and image work runs in the background in lambdas that own copies of
 * their data, while the cache, which has no lock, is left to the coroutines themselves. Callers of
 * lightPollutionTile see ordinary failures as an empty optional, not as an exception.
 */
#include "weather/night_sky/light_pollution_tile_store.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <chrono>
#include <exception>
#include <string>

#include "weather/night_sky/core/night_sky_tiles.h"
#include "weather/night_sky/night_sky_overlays.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "weather/cards/image_bytes_cache.h"

namespace orvane::weather {
namespace {

constexpr std::chrono::seconds kTileTimeout{6};

TileBytesCache& tileBytes() {
  static TileBytesCache cache;
  return cache;
}

// The cut-and-scale requests running, by tile key; each removes itself when
// it ends, however it ends.
weather::InFlightImageFetches& overzoomRequests() {
  static weather::InFlightImageFetches requests;
  return requests;
}

QString qtPath(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

QByteArray toBytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

std::optional<QByteArray> cachedTile(const std::string& key) {
  // The bytes are copied out at once, because the pointer from find() would not survive an
  // eviction during a caller's later co_await.
  if (const std::string* cached = tileBytes().find(key)) return toBytes(*cached);
  return std::nullopt;
}

// Empty when the file is missing or larger than a tile (logged): the tile is
// then fetched again and the file replaced.
QByteArray readTileFile(const std::filesystem::path& file) {
  QFile input(qtPath(file));
  if (!input.open(QIODevice::ReadOnly)) return {};
  // One byte past the limit tells a file over it, even one still growing.
  QByteArray bytes = input.read(static_cast<qint64>(kMaxLightPollutionTileBytes) + 1);
  if (static_cast<std::size_t>(bytes.size()) > kMaxLightPollutionTileBytes) {
    platform::logLine("[lightpollution] " + file.string() + " is larger than " +
                      std::to_string(kMaxLightPollutionTileBytes) + " bytes, too large for a tile: refused");
    return {};
  }
  return bytes;
}

void writeTileFile(const std::filesystem::path& file, const QByteArray& bytes) {
  // QSaveFile does not create missing folders, so the layer and zoom folders have to exist before
  // it opens.
  QDir().mkpath(qtPath(file.parent_path()));
  QSaveFile output(qtPath(file));
  // The data goes to a temporary file that only commit() moves into place, so a failed or short
  // write leaves an earlier tile file as it was. A failure is just logged, since the caller
  // already holds the bytes.
  if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() || !output.commit()) {
    platform::logLine("[lightpollution] cannot write " + file.filename().string() + ": " +
                      output.errorString().toStdString());
  }
}

QByteArray cutAndScale(const QByteArray& ancestor, const AncestorCrop& crop) {
  const QImage image = QImage::fromData(ancestor, "PNG");
  if (image.isNull()) return {};
  // At zoom 10 a 64-pixel square becomes 256, so each source pixel turns into a 4 × 4 block; at
  // zoom 16 a single pixel fills the tile. The fast transformation repeats pixels without
  // blending, so no colours appear that the atlas does not contain.
  const QImage tile = image.copy(QRect(crop.left, crop.top, crop.side, crop.side).intersected(image.rect()))
                          .scaled(256, 256, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!tile.save(&buffer, "PNG")) return {};
  return bytes;
}

}  // namespace

std::filesystem::path lightPollutionTileFile(const std::string& layer, int x, int y, int z) {
  return lightPollutionTileFile(platform::supportDirectory() / "user_data", layer, x, y, z);
}

void rememberTileBytes(const std::string& key, QByteArray bytes) { tileBytes().remember(key, bytes.toStdString()); }

// The layer is taken by value because the coroutine outlives the call: a reference could dangle
// after the first co_await.
QCoro::Task<std::optional<QByteArray>> fetchLightPollutionTile(std::string layer, int x, int y, int z) {
  const std::string key = lightPollutionTileKey(layer, x, y, z);
  if (std::optional<QByteArray> cached = cachedTile(key)) co_return cached;

  const std::filesystem::path file = lightPollutionTileFile(layer, x, y, z);
  auto read = [file] { return readTileFile(file); };
  QByteArray stored = co_await platform::runInBackground(std::move(read));
  // Empty stands for missing, unreadable, oversized and zero-length files alike, and all of them
  // go on to the download.
  if (!stored.isEmpty()) {
    rememberTileBytes(key, stored);
    co_return stored;
  }

  // This check comes after the memory and file lookups, so tiles already stored are still served
  // while no host is set.
  if (platform::Preferences::instance().getString(kLightPollutionHostKey).value_or("").empty()) {
    co_return std::nullopt;
  }
  platform::HttpResponse response;
  try {
    QCoro::Task<platform::HttpResponse> download = platform::HttpClient{}.send(
        {.url = lightPollutionTileUrl(layer, x, y, z), .timeout = kTileTimeout,
         .maxResponseBytes = kMaxLightPollutionTileBytes});
    response = co_await std::move(download);
  } catch (const platform::HttpError& error) {
    platform::logLine("[lightpollution] tile " + key + " not fetched: " + error.what());
    co_return std::nullopt;
  }
  // Nothing is remembered for a refused or empty answer, so a later request for the tile tries the
  // service again.
  if (response.status != 200 || response.body.empty()) co_return std::nullopt;
  QByteArray bytes = toBytes(response.body);
  // Caching before the write lets other requests find the tile while this one still waits for the
  // disk.
  rememberTileBytes(key, bytes);
  auto write = [file, bytes] { writeTileFile(file, bytes); };
  co_await platform::runInBackground(std::move(write));
  co_return bytes;
}

QCoro::Task<std::optional<QByteArray>> overzoomLightPollutionTile(std::string layer, int x, int y, int z,
                                                                  std::string key) {
  const AncestorCrop crop = ancestorCrop(x, y, z);
  // At zoom 17, 256 >> 9 is 0, so there is nothing to cut and the ancestor is not fetched at all.
  if (crop.side <= 0) co_return std::nullopt;
  QCoro::Task<std::optional<QByteArray>> fetch =
      fetchLightPollutionTile(layer, crop.ancestorX, crop.ancestorY, kLightPollutionNativeZoom);
  const std::optional<QByteArray> ancestor = co_await std::move(fetch);
  if (!ancestor) co_return std::nullopt;
  const QByteArray source = *ancestor;
  auto cut = [source, crop] { return cutAndScale(source, crop); };
  QByteArray tile = co_await platform::runInBackground(std::move(cut));
  if (tile.isEmpty()) co_return std::nullopt;
  // Cut tiles are kept in memory only; after eviction they are made again from the ancestor.
  rememberTileBytes(key, tile);
  co_return tile;
}

QCoro::Task<std::optional<QByteArray>> lightPollutionTile(std::string layer, int x, int y, int z) {
  const std::string key = lightPollutionTileKey(layer, x, y, z);
  if (std::optional<QByteArray> cached = cachedTile(key)) co_return cached;
  try {
    // The co_await has to stand inside the try: handing the task back unawaited would let its
    // exceptions miss the catch below.
    if (z <= kLightPollutionNativeZoom) co_return co_await fetchLightPollutionTile(layer, x, y, z);
    weather::InFlightImageFetches::StartFetch start = [layer, x, y, z, key]() -> QCoro::Task<QByteArray> {
      // The captures are read only before the first wait, and the inner coroutine gets its own
      // copies, so nothing after the co_await needs this lambda object.
      QCoro::Task<std::optional<QByteArray>> overzoom = overzoomLightPollutionTile(layer, x, y, z, key);
      std::optional<QByteArray> tile = co_await std::move(overzoom);
      co_return tile.value_or(QByteArray{});
    };
    QCoro::Task<QByteArray> joined = overzoomRequests().join(key, std::move(start));
    QByteArray bytes = co_await std::move(joined);
    // The shared request carries a plain QByteArray, so a missing tile travels through it as empty
    // bytes and becomes none again here.
    if (bytes.isEmpty()) co_return std::nullopt;
    co_return bytes;
  } catch (const std::exception& error) {
    platform::logLine("[lightpollution] tile " + key + " failed: " + error.what());
    co_return std::nullopt;
  }
}

}  // namespace orvane::weather
