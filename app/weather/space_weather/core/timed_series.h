#pragma once

#include <cstddef>
#include <vector>

#include "base/date_time.h"

namespace orvane::weather {

// One sample of a space-weather series: a UTC instant and its value.
struct TimedValue {
  base::DateTime time{};  // UTC
  double value = 0;

  friend bool operator==(const TimedValue&, const TimedValue&) = default;
};

// At most `budget` samples of `series` (ascending), plus the newest: a longer
// list keeps every step-th sample from the first, step = ceil(size / budget),
// then the last sample when the kept ones do not end with its time. A budget
// of zero leaves the series as it is.
std::vector<TimedValue> thinSeries(std::vector<TimedValue> series, std::size_t budget);

// `product` and `realtime` as one ascending series with one sample per whole
// millisecond (a real-time sample replaces a product sample of the same
// millisecond), thinned to `budget`.
std::vector<TimedValue> mergeSeries(const std::vector<TimedValue>& product, const std::vector<TimedValue>& realtime,
                                    std::size_t budget);

// Sorts by time, keeping the order of samples of equal time.
void sortByTime(std::vector<TimedValue>& series);

}  // namespace orvane::weather
