/*
 * Produces the figures and texts for download progress and for remembered areas. The functions are
 * independent, except that savedRatioPercent asks offlineHistoryRowComplete, so a row's percentage
 * and its complete state agree.
 */
#include "user_data/offline_regions/core/offline_progress_text.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"

namespace orvane::user_data {
namespace {

std::string coordinateText(double value, char positive, char negative) {
  // The sign is dropped here because the hemisphere letter carries it.
  std::string digits = base::fixedTextTiesAway(std::abs(value), 3);
  return digits + "°" + (value >= 0 ? positive : negative);
}

}  // namespace

double offlineDownloadFraction(std::int64_t done, std::int64_t total) {
  if (total <= 0) return 0;
  return std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0);
}

std::optional<std::int64_t> remainingDownloadTime(std::int64_t done, std::int64_t total,
                                                  std::optional<std::int64_t> remainingMs, std::int64_t elapsedMs) {
  if (done >= total) return std::nullopt;
  if (remainingMs && *remainingMs > 0) return remainingMs;
  if (done > 11 && total > 0 && elapsedMs >= 1) {
    // Items per millisecond, above 0 thanks to the checks. With 20 of 100 done in 4000 ms the rate
    // is 0.005, so the remaining 80 need 16000 ms.
    const double rate = static_cast<double>(done) / static_cast<double>(elapsedMs);
    return static_cast<std::int64_t>(std::llround(static_cast<double>(total - done) / rate));
  }
  return std::nullopt;
}

std::string regionCentreText(const OfflineRegion& region) {
  // A centre of -0.0 reads as 0, north and east.
  const double latitude = (region.north + region.south) / 2 + 0.0;
  const double longitude = (region.east + region.west) / 2 + 0.0;
  return coordinateText(latitude, 'N', 'S') + ", " + coordinateText(longitude, 'E', 'W');
}

bool offlineHistoryRowComplete(std::optional<double> savedRatio) { return savedRatio && *savedRatio >= 0.999; }

std::string savedRatioPercent(double savedRatio) {
  if (offlineHistoryRowComplete(savedRatio)) return "100";
  // Rounding down keeps an unfinished row from showing "100": a ratio of 0.996 gives 99.
  return base::roundedText(std::floor(std::clamp(savedRatio, 0.0, 1.0) * 100));
}

}  // namespace orvane::user_data
