#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/sky/core/aurora_grid_point.h"
#include "viewfinder/sky/core/aurora_curtains.h"

namespace orvane::viewfinder {

// The curtains of an aurora grid (longitude 0..360 or −180..180, latitude,
// probability in percent) seen from an observer at (latitude, longitude),
// in grid order: probabilities from 5 %, within 20.6° of latitude, from 1 m
// to 2292 km away, and with the aurora's top (auroraCurtainAngles) on or
// above the horizon; the opacity is the probability as a fraction.
std::vector<AuroraCurtain> reduceAuroraGrid(const std::vector<common::AuroraGridPoint>& grid, double latitude,
                                                double longitude);

// Whether the viewing time is the present: within 45 minutes of now.
bool isLiveAuroraTime(std::int64_t timeMs, std::int64_t nowMs);

// The reduced curtains of one key and when they were made.
struct AuroraOverlayData {
  std::vector<AuroraCurtain> cells;
  std::int64_t madeAtMs = 0;
};

// The aurora overlay's cache, by auroraCacheKey: at most 24 keys, the oldest dropped first, and
// the entry now shown with its key.
class AuroraOverlayCache {
 public:
  static constexpr std::size_t kMaxKeys = 24;

  // The entry of a key, or none.
  const AuroraOverlayData* find(const std::string& key) const;
  // Stores the data under the key (a new key may push out the oldest) and
  // makes it current.
  void store(const std::string& key, AuroraOverlayData data);
  // Makes a stored key current; false when the key is not stored.
  bool makeCurrent(const std::string& key);

  const std::optional<std::string>& currentKey() const { return currentKey_; }
  // The curtains shown now; empty while none is current.
  const std::vector<AuroraCurtain>& currentCells() const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, AuroraOverlayData> entries_;
  std::deque<std::string> order_;
  std::optional<std::string> currentKey_;
};

// Whether the stored entry answers a request without a fetch: a past or
// future time always, the live time while the entry is at most 15 minutes old.
bool auroraEntryServes(const AuroraOverlayData& entry, bool live, std::int64_t nowMs);

}  // namespace orvane::viewfinder
