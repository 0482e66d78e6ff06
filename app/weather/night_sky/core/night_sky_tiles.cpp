/*
 * Names aurora time slots and light-pollution tiles, finds the zoom-8 square behind a deeper tile
 * and keeps tile bytes in memory. The naming functions are pure, so equal inputs give equal names;
 * only the cache holds state, and it has no lock of its own.
 */
#include "weather/night_sky/core/night_sky_tiles.h"

#include <algorithm>
#include <cstdlib>

namespace orvane::weather {
namespace {

constexpr std::int64_t kMinuteMs = 60'000;

// Slots count from the epoch; times before it fall into negative slots.
std::int64_t slotOf(std::int64_t ms, std::int64_t slotMs) {
  // Division truncates toward zero, so negative times are rounded down by hand: with 1000 ms
  // slots, -1 gives -((1 + 999) / 1000) = -1, not 0.
  return ms >= 0 ? ms / slotMs : -((-ms + slotMs - 1) / slotMs);
}

}  // namespace

std::string auroraDataKey(std::int64_t timeMs, std::int64_t nowUs) {
  const std::int64_t nowMs = slotOf(nowUs, 1000);
  if (std::llabs(timeMs - nowMs) >= 45 * kMinuteMs) return "arc_" + std::to_string(slotOf(timeMs, 30 * kMinuteMs));
  return "live_" + std::to_string(slotOf(nowUs, 900'000'000));
}

std::string auroraOverlayId(std::optional<std::int64_t> planningMs, std::int64_t nowMs) {
  return "aurora_" + auroraDataKey(planningMs.value_or(nowMs), nowMs * 1000);
}

std::string lightPollutionTilePath(std::string_view layer, std::string_view x, std::string_view y,
                                   std::string_view z) {
  std::string path = "/tiles/tms/1.0.0/PostGIS:";
  path.append(layer).append("@EPSG:900913@png/").append(z).append("/").append(x).append("/").append(y);
  return path + ".png";
}

std::string lightPollutionTileKey(std::string_view layer, int x, int y, int z) {
  return std::string(layer) + "/" + std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y);
}

std::filesystem::path lightPollutionTileFile(const std::filesystem::path& root, std::string_view layer, int x, int y,
                                             int z) {
  return root / "offline" / "lightpollution" / std::string(layer) / std::to_string(z) /
         (std::to_string(x) + "_" + std::to_string(y) + ".png");
}

AncestorCrop ancestorCrop(int x, int y, int z) {
  // At zoom 10, levels is 2, so x = 613 has ancestor 153, and 613 & 3 = 1 puts left at 64 in
  // squares of side 64. The clamp bounds the shifts; nine levels already bring 256 down to 0.
  const int levels = std::clamp(z - kLightPollutionNativeZoom, 0, 9);
  const int span = 1 << levels;
  const int side = 256 >> levels;
  return {.ancestorX = x >> levels,
          .ancestorY = y >> levels,
          .left = side * (x & (span - 1)),
          .top = side * (y & (span - 1)),
          .side = side};
}

void TileBytesCache::remember(const std::string& key, std::string bytes) {
  if (const auto found = entries_.find(key); found != entries_.end()) {
    found->second = std::move(bytes);
    return;
  }
  // order_ and entries_ must hold the same keys, which is why overwriting a key above leaves
  // order_ alone.
  if (entries_.size() > kEvictAbove) {
    entries_.erase(order_.front());
    order_.pop_front();
  }
  order_.push_back(key);
  entries_.emplace(key, std::move(bytes));
}

const std::string* TileBytesCache::find(const std::string& key) const {
  const auto found = entries_.find(key);
  // The pointer leads into the map, so it lasts only until remember() evicts that key.
  return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace orvane::weather
