#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "user_data/offline_regions/core/offline_region.h"

namespace orvane::user_data {

// The share of a download done: done / total within 0..1, 0 without a total.
double offlineDownloadFraction(std::int64_t done, std::int64_t total);

// The time a download still needs, in milliseconds: nothing once done reaches
// total; the controller's estimate when it is above 0; else, past 11 items
// and at least 1 ms after the start, the rest at the rate so far.
std::optional<std::int64_t> remainingDownloadTime(std::int64_t done, std::int64_t total,
                                                  std::optional<std::int64_t> remainingMs, std::int64_t elapsedMs);

// The centre of a region, "33.869°S, 151.209°E" (three decimals, a negative
// zero written as 0).
std::string regionCentreText(const OfflineRegion& region);

// A remembered area counts as wholly saved from a ratio of 0.999.
bool offlineHistoryRowComplete(std::optional<double> savedRatio);
// The percentage a history row shows: "100" when complete, else the floor.
std::string savedRatioPercent(double savedRatio);

}  // namespace orvane::user_data
