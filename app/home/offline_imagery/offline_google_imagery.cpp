/*
 * Answers tile requests from downloaded map packs and makes a finer tile out of a coarser one
 * where the exact tile is absent. The labels and satellite readers open their packs on first use
 * and hand them to readOfflineTileWithFallback, which tries the tile cache, the remembered misses,
 * the packs at the asked level and then the coarser levels. Both readers share one cache and one
 * set of misses, kept apart by the cache name in the key.
 */
#include "home/offline_imagery/offline_google_imagery.h"

#include <QBuffer>
#include <QImage>
#include <utility>

#include "common/l10n/locale_helpers.h"
#include "geodata/offline_packs/mbtiles_store.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/core/tile_urls.h"
#include "platform/core/async.h"

namespace orvane::home {
namespace {

constexpr const char* kSatellitePackNames[] = {"googleSatelliteImagery", "googleChinaHybrid", "googleOfficialHybrid"};

// Tile x 5, y 2 at zoom 3 of "satellite" gets the key "satellite:3:5:2": the zoom comes first,
// unlike in the parameters.
std::string tileKey(const std::string& cacheName, int x, int y, int z) {
  return cacheName + ":" + std::to_string(z) + ":" + std::to_string(x) + ":" + std::to_string(y);
}

std::optional<QByteArray> readPackTile(geodata::MbtilesStore* pack, int x, int y, int z) {
  const auto bytes = geodata::readMbtilesTile(*pack, z, x, y);
  if (!bytes) return std::nullopt;
  return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

}  // namespace

std::optional<QByteArray> cutChildTile(const QByteArray& parent, int x, int y, int levelsUp, bool transparent) {
  QImage image;
  if (!image.loadFromData(parent)) return std::nullopt;
  // The parent is taken as a 256-unit tile whatever its pixel size.
  const double unit = image.width() / 256.0;
  // Each level up halves the side of the square, and the low bits of x and y give its place in the
  // parent. For x 13, y 6 and two levels up, size is 64, column 13 - 12 = 1 and row 6 - 4 = 2; a
  // parent 512 pixels wide has unit 2, so the square starts at (128, 256) and is 128 wide. The
  // minimum of 1 keeps a very small parent from giving an empty square.
  const int size = 256 >> levelsUp;
  const int column = x - ((x >> levelsUp) << levelsUp);
  const int row = y - ((y >> levelsUp) << levelsUp);
  const QRect square(qRound(size * column * unit), qRound(size * row * unit), qMax(1, qRound(size * unit)),
                     qMax(1, qRound(size * unit)));
  const QImage child =
      image.copy(square).scaled(256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  const bool written = transparent ? child.save(&buffer, "PNG") : child.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 85);
  if (!written) return std::nullopt;
  return encoded;
}

OfflineGoogleImagery& OfflineGoogleImagery::instance() {
  static OfflineGoogleImagery imagery(geodata::openOfflineMapPack, [] { return common::platformLanguageTag(); });
  return imagery;
}

OfflineGoogleImagery::OfflineGoogleImagery(PackOpener opener, std::function<std::string()> languageTag)
    : opener_(std::move(opener)), languageTag_(std::move(languageTag)) {}

void OfflineGoogleImagery::cacheTile(const std::string& key, const QByteArray& bytes) {
  misses_.erase(key);
  // An entry already there is taken out first, so a key has one node in the list and the new one
  // stands at the most recently used end.
  if (const auto found = cacheIndex_.find(key); found != cacheIndex_.end()) {
    cache_.erase(found->second);
    cacheIndex_.erase(found);
  }
  cache_.emplace_back(key, bytes);
  cacheIndex_[key] = std::prev(cache_.end());
  while (cache_.size() > kTileCacheLimit) {
    // The index entry goes first, because its key is read from the node that pop_front destroys.
    cacheIndex_.erase(cache_.front().first);
    cache_.pop_front();
  }
}

void OfflineGoogleImagery::rememberMiss(const std::string& key) {
  // A key already remembered keeps its place in the order; past the limit the oldest is forgotten,
  // and its next request reads the packs again.
  if (!misses_.insert(key).second) return;
  missOrder_.push_back(key);
  while (missOrder_.size() > kMissLimit) {
    misses_.erase(missOrder_.front());
    missOrder_.pop_front();
  }
}

QCoro::Task<std::optional<QByteArray>> OfflineGoogleImagery::readOfflineGoogleLabelsTile(int x, int y, int z) {
  const std::string layerId = map::googleLabelsLayerId(languageTag_());
  auto found = labelsPacks_.find(layerId);
  // A null pack is stored too, so a language without labels does not ask the opener again. If
  // another request stored the same layer during the wait, emplace leaves that entry in place and
  // returns it.
  if (found == labelsPacks_.end()) found = labelsPacks_.emplace(layerId, co_await opener_(layerId)).first;
  if (found->second == nullptr) co_return std::nullopt;
  std::vector<geodata::MbtilesStore*> packs{found->second};
  co_return co_await readOfflineTileWithFallback(std::move(packs), x, y, z, layerId, true);
}

QCoro::Task<std::optional<QByteArray>> OfflineGoogleImagery::readOfflineGoogleSatelliteTile(int x, int y, int z) {
  // An empty optional means the packs were not opened yet; an empty vector means they were and
  // none was found. The list is gathered locally and stored only when complete, so a request
  // running meanwhile does not see half of it.
  if (!satellitePacks_) {
    std::vector<geodata::MbtilesStore*> packs;
    for (const char* name : kSatellitePackNames) {
      if (auto* pack = co_await opener_(name)) packs.push_back(pack);
    }
    satellitePacks_ = std::move(packs);
  }
  co_return co_await readOfflineTileWithFallback(*satellitePacks_, x, y, z, "satellite", false);
}

QCoro::Task<std::optional<QByteArray>> OfflineGoogleImagery::readOfflineTileWithFallback(
    std::vector<geodata::MbtilesStore*> packs, int x, int y, int z, std::string cacheName, bool transparent) {
  if (packs.empty()) co_return std::nullopt;
  const std::string key = tileKey(cacheName, x, y, z);
  if (const auto hit = cacheIndex_.find(key); hit != cacheIndex_.end()) {
    // Moves the node to the recently used end; splice keeps list iterators valid, so the index
    // needs no update.
    cache_.splice(cache_.end(), cache_, hit->second);
    co_return std::as_const(hit->second->second);
  }
  if (misses_.contains(key)) co_return std::nullopt;
  for (auto* pack : packs) {
    if (auto bytes = readPackTile(pack, x, y, z)) {
      cacheTile(key, *bytes);
      co_return bytes;
    }
  }
  // Nearer levels win over pack order: a parent one level up in the last pack is taken before one
  // two levels up in the first. Zoom 10 tries 9 down to 4, zoom 3 tries 2 down to 0.
  for (int levelsUp = 1; levelsUp <= kFallbackLevels && z - levelsUp >= 0; ++levelsUp) {
    for (auto* pack : packs) {
      const auto parent = readPackTile(pack, x >> levelsUp, y >> levelsUp, z - levelsUp);
      if (!parent) continue;
      // Made before it is awaited: GCC 12 mishandles a capturing lambda inside co_await.
      auto cutting = platform::runInBackground(
          [bytes = *parent, x, y, levelsUp, transparent] { return cutChildTile(bytes, x, y, levelsUp, transparent); });
      auto child = co_await std::move(cutting);
      // The first parent found decides the answer: if it does not decode, the result is none and
      // no miss is remembered, so a later request tries again.
      if (child) cacheTile(key, *child);
      co_return child;
    }
  }
  rememberMiss(key);
  co_return std::nullopt;
}

}  // namespace orvane::home
