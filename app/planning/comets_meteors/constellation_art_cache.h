#pragma once

#include <QImage>
#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace orvane::planning {

// Tinted constellation artworks by abbreviation, bounded in number: the least
// recently used image goes first (with its bounds and fade clock) when a new
// one would pass the capacity. The loader (ConstellationArtLoader) fills it.
// UI thread only.
class ConstellationArtCache {
 public:
  // An empty cache decoding images `decodeWidth` pixels wide (never scaled
  // up) and keeping at most `capacity` of them.
  ConstellationArtCache(int decodeWidth, int capacity) : decodeWidth_(decodeWidth), capacity_(capacity) {}
  ConstellationArtCache(const ConstellationArtCache&) = delete;
  ConstellationArtCache& operator=(const ConstellationArtCache&) = delete;

  int decodeWidth() const { return decodeWidth_; }
  int capacity() const { return capacity_; }

  // The key's decoded image, now the most recently used; none when absent.
  std::optional<QImage> image(const std::string& key);
  bool contains(const std::string& key) const { return byKey_.contains(key); }
  std::size_t size() const { return images_.size(); }
  // The visible content of the key's image (image pixels); none when unknown.
  std::optional<QRectF> contentBounds(const std::string& key) const;

  // When the key's image arrived (the loader's clock, ms); none when absent.
  std::optional<std::int64_t> arrivedAtMs(const std::string& key) const;

  // Keeps a tinted image, its content bounds and its arrival time as the most
  // recently used, first releasing the oldest images so that it fits.
  void insert(const std::string& key, QImage image, std::optional<QRectF> bounds, std::int64_t arrivedAtMs = 0);

  // The loads under way and the keys whose load failed (never loaded again).
  std::set<std::string> loadsInFlight;
  std::set<std::string> failed;

 private:
  int decodeWidth_;
  int capacity_;
  // Least recently used first.
  std::list<std::pair<std::string, QImage>> images_;
  std::map<std::string, std::list<std::pair<std::string, QImage>>::iterator> byKey_;
  std::map<std::string, QRectF> bounds_;
  std::map<std::string, std::int64_t> arrivals_;
};

}  // namespace orvane::planning
