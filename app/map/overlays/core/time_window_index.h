#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::map {

// A time window of a legend row, microseconds since the epoch.
struct TimeWindowSpan {
  std::int64_t start = 0;
  std::int64_t end = 0;
};

// The window a legend row shows first: 0 without a reference time or
// windows; else the first window that ends at or after the reference; else
// the last window.
std::size_t legendTimeWindowIndex(const std::optional<std::int64_t>& reference,
                                  const std::vector<TimeWindowSpan>& windows);

}  // namespace orvane::map
