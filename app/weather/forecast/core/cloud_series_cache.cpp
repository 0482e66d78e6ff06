/*
 * Names grid cells, keeps fetched hourly cloud series per model, UTC date and cell, and reads
 * values between their hours. store and findCachedCloudSeries meet through the same key text, so
 * the date given to store must have the form utcDateText writes. A found series is meant for
 * cloudValuesAt, which interpolates each level at the wanted instant. Entries too old to reuse
 * stay in the map until they are overwritten or trimCloudSeriesCache drops them.
 */
#include "weather/forecast/core/cloud_series_cache.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "base/number_text.h"

namespace orvane::weather {
namespace {

// The limit is exclusive: an entry exactly 30 minutes old is no longer reused.
constexpr base::Duration kReuseAge = base::Duration::minutes(30);

std::string fixed4(double value) {
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 4);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

double cellLatitude(const CloudCellKey& cell) { return cell.latIndex * 0.25; }

// Index 725 with step 0.25 is 181.25, which wraps to -178.75.
double cellLongitude(const CloudCellKey& cell) {
  double longitude = cell.lngIndex * cell.lngStep;
  // An infinite value would never leave the loops below.
  if (!std::isfinite(longitude)) return longitude;
  // fmod first keeps a far index from looping, then the edge rule: 180
  // stays, above it loses 360, below −180 gains 360.
  if (std::abs(longitude) > 540) longitude = std::fmod(longitude, 360.0);
  while (longitude > 180) longitude -= 360;
  while (longitude < -180) longitude += 360;
  return longitude;
}

// The step belongs in the key because index 10 means 2.5 degrees at step 0.25 but 5 degrees at
// 0.5. The index is not wrapped, so the same place one turn further on has a different key.
std::string cloudCellKeyText(const CloudCellKey& cell) {
  return std::to_string(cell.latIndex) + ":" + std::to_string(cell.lngIndex) + "@" +
         base::shortestDoubleText(cell.lngStep);
}

std::string cellLatitudeText(const CloudCellKey& cell) { return fixed4(cellLatitude(cell)); }
std::string cellLongitudeText(const CloudCellKey& cell) { return fixed4(cellLongitude(cell)); }

// Converts to UTC first, so an evening in a western zone can carry the next day's date.
std::string utcDateText(const base::DateTime& instant) {
  const base::DateTime utc = instant.toUtc();
  char text[24];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(utc.year()), utc.month(), utc.day());
  return text;
}

std::string cloudSeriesCacheKey(const std::string& model, const std::string& utcDate, const CloudCellKey& cell) {
  return model + "|" + utcDate + "|" + cloudCellKeyText(cell);
}

// The order of the cells counts: the same cells listed differently give another key.
std::string cloudBatchKey(const std::string& model, const std::string& utcDate, const std::vector<CloudCellKey>& cells) {
  std::string key = model + "|" + utcDate + "|";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) key += ',';
    key += cloudCellKeyText(cells[i]);
  }
  return key;
}

// Both ends are included, and the times must ascend, since only the first and last are compared.
bool cloudSeriesCovers(const CloudCellSeries& series, const base::DateTime& instant) {
  if (series.times.empty()) return false;
  const std::int64_t t = instant.microsecondsSinceEpoch();
  return t >= series.times.front().microsecondsSinceEpoch() && t <= series.times.back().microsecondsSinceEpoch();
}

std::optional<CloudCellSample> cloudValuesAt(const CloudCellSeries& series, const base::DateTime& instant) {
  if (!cloudSeriesCovers(series, instant)) return std::nullopt;
  // The answer's times are whole hours from the first, so only the first is read.
  const std::int64_t count = static_cast<std::int64_t>(series.times.size());
  // In doubles: times at the far ends of the calendar would overflow the difference.
  const double hours = (static_cast<double>(instant.microsecondsSinceEpoch()) -
                        static_cast<double>(series.times.front().microsecondsSinceEpoch())) /
                       1'000'000.0 / 3600.0;
  // With a first hour of 00:00, 02:15 gives hours 2.25, so i0 is 2, i1 is 3 and f is 0.25; values
  // 40 and 60 then yield 45. At the last hour i1 equals i0.
  const std::int64_t i0 = std::clamp(static_cast<std::int64_t>(std::floor(hours)), std::int64_t{0}, count - 1);
  const std::int64_t i1 = std::min(i0 + 1, count - 1);
  const double f = hours - static_cast<double>(i0);
  constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
  const auto at = [&](const std::vector<float>& values) {
    const auto size = static_cast<std::int64_t>(values.size());
    // A level's list may be shorter than the times; the missing hour reads as NaN.
    if (i0 >= size) return kNoValue;
    const double v = values[static_cast<std::size_t>(i0)];
    // On an hour the later neighbour is not needed, so its gap does not matter.
    if (f == 0 || i1 == i0) return v;
    // A missing later neighbour makes the result NaN instead of repeating the earlier value.
    const double w = i1 < size ? static_cast<double>(values[static_cast<std::size_t>(i1)]) : kNoValue;
    return v + (w - v) * f;
  };
  CloudCellSample sample;
  // Levels without a value stay in the sample as NaN, so a reader must test the number and not
  // just the presence of the level.
  for (const auto& [level, values] : series.cover) sample.cover[level] = at(values);
  for (const auto& [level, values] : series.heights) sample.heights[level] = at(values);
  sample.elevation = series.elevation;
  return sample;
}

// An entry with the same key is replaced and its age starts again. The size limit is not applied
// here, only in trimCloudSeriesCache.
void CloudSeriesCache::store(const std::string& model, const std::string& utcDate, const CloudCellKey& cell,
                             CloudCellSeries series, const base::DateTime& now) {
  entries_[cloudSeriesCacheKey(model, utcDate, cell)] = CloudCellCacheEntry{std::move(series), now};
}

// The pointer refers into the cache: trimming may erase its entry, and storing under the same key
// replaces the contents.
const CloudCellSeries* CloudSeriesCache::findCachedCloudSeries(const std::string& model, const CloudCellKey& cell,
                                                               const base::DateTime& instant,
                                                               const base::DateTime& now) const {
  // A series can run past midnight of its date, so 01:00 on the 2nd is looked up under the 2nd and
  // then under the 1st.
  for (int daysBack = 0; daysBack < 2; ++daysBack) {
    const std::string date = utcDateText(instant.toUtc() - base::Duration::days(daysBack));
    const auto it = entries_.find(cloudSeriesCacheKey(model, date, cell));
    if (it == entries_.end()) continue;
    if (now.microsecondsSinceEpoch() - it->second.fetchedAt.microsecondsSinceEpoch() >= kReuseAge.inMicroseconds()) {
      continue;
    }
    // A fresh series that misses the instant does not end the search; the day before is still
    // tried.
    if (cloudSeriesCovers(it->second.series, instant)) return &it->second.series;
  }
  return nullptr;
}

// Goes by fetch time alone: the oldest entries leave until kMaxEntries remain, whether or not they
// are still reusable.
void CloudSeriesCache::trimCloudSeriesCache() {
  if (entries_.size() <= kMaxEntries) return;
  std::vector<std::pair<std::int64_t, std::string>> byAge;
  byAge.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) byAge.emplace_back(entry.fetchedAt.microsecondsSinceEpoch(), key);
  // Equal times keep the map's key order, so the same entries go every time.
  std::stable_sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The early return above keeps this unsigned difference from wrapping.
  const std::size_t excess = entries_.size() - kMaxEntries;
  for (std::size_t i = 0; i < excess; ++i) entries_.erase(byAge[i].second);
}

}  // namespace orvane::weather
