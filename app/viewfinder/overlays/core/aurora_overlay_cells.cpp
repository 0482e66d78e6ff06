/*
 * Converts an aurora grid into curtains and keeps recent results by key. A caller tests the time
 * with isLiveAuroraTime, looks the key up, asks auroraEntryServes whether the entry is usable,
 * then makes it current or stores new data. Drawing reads the current cells.
 */
#include "viewfinder/overlays/core/aurora_overlay_cells.h"

#include <algorithm>
#include <cmath>

#include "common/sky/core/aurora_sky_patches.h"

namespace orvane::viewfinder {
namespace {

constexpr std::int64_t kLiveWindowMs = 45LL * 60 * 1000;
constexpr std::int64_t kLiveFreshMs = 15LL * 60 * 1000;

}  // namespace

std::vector<AuroraCurtain> reduceAuroraGrid(const std::vector<common::AuroraGridPoint>& grid, double latitude,
                                            double longitude) {
  std::vector<AuroraCurtain> cells;
  for (const common::AuroraSkyPatch& patch : common::computeAuroraSkyPatches(grid, latitude, longitude).patches) {
    cells.push_back({.centreAzimuth = patch.bearing,
                     .azimuthWidth = patch.angularWidth,
                     .distance = patch.distance,
                     .opacity = patch.intensity});
  }
  return cells;
}

// The window reaches both ways from now; a difference of exactly 45 minutes is no longer live.
bool isLiveAuroraTime(std::int64_t timeMs, std::int64_t nowMs) { return std::abs(nowMs - timeMs) < kLiveWindowMs; }

const AuroraOverlayData* AuroraOverlayCache::find(const std::string& key) const {
  const auto entry = entries_.find(key);
  return entry == entries_.end() ? nullptr : &entry->second;
}

void AuroraOverlayCache::store(const std::string& key, AuroraOverlayData data) {
  // Only a new key joins the queue. Storing again under a known key replaces its data but not its
  // age rank, so eviction follows first insertion, not last use.
  if (!entries_.contains(key)) {
    order_.push_back(key);
    while (order_.size() > kMaxKeys) {
      entries_.erase(order_.front());
      // This comparison must come before pop_front, which destroys the key it reads.
      if (currentKey_ == order_.front()) currentKey_.reset();
      order_.pop_front();
    }
  }
  entries_.insert_or_assign(key, std::move(data));
  currentKey_ = key;
}

bool AuroraOverlayCache::makeCurrent(const std::string& key) {
  if (!entries_.contains(key)) return false;
  currentKey_ = key;
  return true;
}

const std::vector<AuroraCurtain>& AuroraOverlayCache::currentCells() const {
  // Static, so the returned reference stays valid when there is nothing to show.
  static const std::vector<AuroraCurtain> kNone;
  if (!currentKey_) return kNone;
  const AuroraOverlayData* entry = find(*currentKey_);
  return entry ? entry->cells : kNone;
}

bool auroraEntryServes(const AuroraOverlayData& entry, bool live, std::int64_t nowMs) {
  return !live || nowMs - entry.madeAtMs <= kLiveFreshMs;
}

}  // namespace orvane::viewfinder
