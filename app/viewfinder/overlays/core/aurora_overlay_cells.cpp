#include "viewfinder/overlays/core/aurora_overlay_cells.h"

#include <algorithm>
#include <cmath>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr double kEarthDiameterM = 12742000;
constexpr double kMinProbability = 5;
constexpr double kMaxLatitudeGap = 20.6;
constexpr double kMaxDistanceM = 2292000;
// Half the ground width of one grid cell of longitude at the equator, metres.
constexpr double kHalfCellWidthM = 55660;
constexpr std::int64_t kLiveWindowMs = 45LL * 60 * 1000;
constexpr std::int64_t kLiveFreshMs = 15LL * 60 * 1000;

double degrees(double radians) { return radians * 180 / M_PI; }
double radians(double degrees) { return degrees * M_PI / 180; }

}  // namespace

std::vector<AuroraCurtain> reduceAuroraGrid(const std::vector<common::AuroraGridPoint>& grid, double latitude,
                                            double longitude) {
  std::vector<AuroraCurtain> cells;
  for (const common::AuroraGridPoint& row : grid) {
    const double rowLongitude = row.longitude > 180 ? row.longitude - 360 : row.longitude;
    if (!(row.value >= kMinProbability)) continue;
    if (std::abs(row.latitude - latitude) > kMaxLatitudeGap) continue;
    const double distance = common::haversineDistance(latitude, longitude, row.latitude, rowLongitude, kEarthDiameterM);
    if (distance < 1 || distance > kMaxDistanceM) continue;
    // The curtain's top seen over the curved ground.
    if (auroraCurtainAngles(distance).top < 0) continue;
    cells.push_back({
        .centreAzimuth = common::initialBearing(latitude, longitude, row.latitude, rowLongitude),
        .azimuthWidth = 2 * degrees(std::atan2(std::abs(std::cos(radians(row.latitude))) * kHalfCellWidthM, distance)),
        .distance = distance,
        .opacity = std::clamp(row.value / 100, 0.0, 1.0),
    });
  }
  return cells;
}

bool isLiveAuroraTime(std::int64_t timeMs, std::int64_t nowMs) { return std::abs(nowMs - timeMs) < kLiveWindowMs; }

const AuroraOverlayData* AuroraOverlayCache::find(const std::string& key) const {
  const auto entry = entries_.find(key);
  return entry == entries_.end() ? nullptr : &entry->second;
}

void AuroraOverlayCache::store(const std::string& key, AuroraOverlayData data) {
  if (!entries_.contains(key)) {
    order_.push_back(key);
    while (order_.size() > kMaxKeys) {
      entries_.erase(order_.front());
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
  static const std::vector<AuroraCurtain> kNone;
  if (!currentKey_) return kNone;
  const AuroraOverlayData* entry = find(*currentKey_);
  return entry ? entry->cells : kNone;
}

bool auroraEntryServes(const AuroraOverlayData& entry, bool live, std::int64_t nowMs) {
  return !live || nowMs - entry.madeAtMs <= kLiveFreshMs;
}

}  // namespace orvane::viewfinder
