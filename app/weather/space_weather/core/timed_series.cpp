/*
 * Joins two sample lists into one time-ordered list of bounded length. mergeSeries collapses
 * samples by millisecond in a hash map, whose iteration order is arbitrary, so its result must
 * pass through sortByTime before thinSeries, which takes the last element for the newest.
 */
#include "weather/space_weather/core/timed_series.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace orvane::weather {
namespace {

// Whole milliseconds, rounded down also before the epoch.
std::int64_t millisecondKey(const base::DateTime& time) {
  const std::int64_t micros = time.microsecondsSinceEpoch();
  // Integer division truncates towards zero, so negative times are shifted first: -1 µs gives -((1
  // + 999) / 1000) = -1, where plain division would give 0.
  return micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
}

}  // namespace

void sortByTime(std::vector<TimedValue>& series) {
  std::stable_sort(series.begin(), series.end(), [](const TimedValue& a, const TimedValue& b) {
    return a.time.microsecondsSinceEpoch() < b.time.microsecondsSinceEpoch();
  });
}

std::vector<TimedValue> thinSeries(std::vector<TimedValue> series, std::size_t budget) {
  if (budget == 0 || series.size() <= budget) return series;
  // Rounded up: 11 samples with a budget of 4 give step 14 / 4 = 3, which keeps indices 0, 3, 6
  // and 9; index 10 is then appended, hence the room for budget + 1.
  const std::size_t step = (series.size() + budget - 1) / budget;
  std::vector<TimedValue> kept;
  kept.reserve(budget + 1);
  for (std::size_t i = 0; i < series.size(); i += step) kept.push_back(series[i]);
  if (kept.back().time.microsecondsSinceEpoch() != series.back().time.microsecondsSinceEpoch()) {
    kept.push_back(series.back());
  }
  return kept;
}

std::vector<TimedValue> mergeSeries(const std::vector<TimedValue>& product, const std::vector<TimedValue>& realtime,
                                    std::size_t budget) {
  std::unordered_map<std::int64_t, TimedValue> byMillisecond;
  byMillisecond.reserve(product.size() + realtime.size());
  for (const TimedValue& sample : product) byMillisecond.insert_or_assign(millisecondKey(sample.time), sample);
  // Inserted second, so that these samples overwrite product samples under the same key.
  for (const TimedValue& sample : realtime) byMillisecond.insert_or_assign(millisecondKey(sample.time), sample);
  std::vector<TimedValue> merged;
  merged.reserve(byMillisecond.size());
  for (auto& [key, sample] : byMillisecond) merged.push_back(sample);
  sortByTime(merged);
  return thinSeries(std::move(merged), budget);
}

}  // namespace orvane::weather
