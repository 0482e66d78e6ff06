#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvane::geodata {
class MbtilesStore;
}

namespace orvane::home {

// The tiles of the offline Google imagery overlays ("offline_satellite" and
// "offline_labels") that the home map shows instead of online imagery while the
// app is offline: read from the downloaded map packs, and, where a pack lacks a
// tile, cut from the nearest coarser level of the same pack (up to six levels
// up). One for the process; UI loop, with the cutting in a background job.
class OfflineGoogleImagery {
 public:
  static constexpr std::size_t kTileCacheLimit = 600;
  static constexpr std::size_t kMissLimit = 2000;
  static constexpr int kFallbackLevels = 6;

  // Opens the packs of a store name; none when there are none (or offline packs are off).
  using PackOpener = std::function<QCoro::Task<geodata::MbtilesStore*>(std::string name)>;

  static OfflineGoogleImagery& instance();
  OfflineGoogleImagery(PackOpener opener, std::function<std::string()> languageTag);

  // A labels tile of the platform language's labels pack, as PNG.
  QCoro::Task<std::optional<QByteArray>> readOfflineGoogleLabelsTile(int x, int y, int z);
  // A satellite tile from the first of the Google imagery packs that has it.
  QCoro::Task<std::optional<QByteArray>> readOfflineGoogleSatelliteTile(int x, int y, int z);
  // The tile (x, y, z) of the first pack that has it, else cut from a coarser
  // level and encoded as PNG (`transparent`) or JPEG of quality 85; none when no
  // level up to six above has it (remembered, so the packs are not read again).
  QCoro::Task<std::optional<QByteArray>> readOfflineTileWithFallback(std::vector<geodata::MbtilesStore*> packs, int x,
                                                                     int y, int z, std::string cacheName,
                                                                     bool transparent);

 private:
  void cacheTile(const std::string& key, const QByteArray& bytes);
  void rememberMiss(const std::string& key);

  PackOpener opener_;
  std::function<std::string()> languageTag_;
  std::map<std::string, geodata::MbtilesStore*> labelsPacks_;
  std::optional<std::vector<geodata::MbtilesStore*>> satellitePacks_;
  std::list<std::pair<std::string, QByteArray>> cache_;  // least recently used first
  std::unordered_map<std::string, std::list<std::pair<std::string, QByteArray>>::iterator> cacheIndex_;
  std::set<std::string> misses_;
  std::deque<std::string> missOrder_;
};

// The square of a coarser tile that covers tile (x, y) of `levelsUp` levels
// below, scaled to 256 x 256 with linear interpolation and encoded as PNG
// (`transparent`) or JPEG of quality 85; none when the parent does not decode.
std::optional<QByteArray> cutChildTile(const QByteArray& parent, int x, int y, int levelsUp, bool transparent);

}  // namespace orvane::home
