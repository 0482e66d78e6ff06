#include "weather/forecast/core/cloud_series_cache.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "base/number_text.h"

namespace orvane::weather {
namespace {

constexpr base::Duration kReuseAge = base::Duration::minutes(30);

std::string fixed4(double value) {
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 4);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

double cellLatitude(const CloudCellKey& cell) { return cell.latIndex * 0.25; }

double cellLongitude(const CloudCellKey& cell) {
  double longitude = cell.lngIndex * cell.lngStep;
  if (!std::isfinite(longitude)) return longitude;
  // fmod first keeps a far index from looping, then the edge rule: 180
  // stays, above it loses 360, below −180 gains 360.
  if (std::abs(longitude) > 540) longitude = std::fmod(longitude, 360.0);
  while (longitude > 180) longitude -= 360;
  while (longitude < -180) longitude += 360;
  return longitude;
}

std::string cloudCellKeyText(const CloudCellKey& cell) {
  return std::to_string(cell.latIndex) + ":" + std::to_string(cell.lngIndex) + "@" +
         base::shortestDecimalText(cell.lngStep);
}

std::string cellLatitudeText(const CloudCellKey& cell) { return fixed4(cellLatitude(cell)); }
std::string cellLongitudeText(const CloudCellKey& cell) { return fixed4(cellLongitude(cell)); }

std::string utcDateText(const base::DateTime& instant) {
  const base::DateTime utc = instant.toUtc();
  char text[24];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(utc.year()), utc.month(), utc.day());
  return text;
}

std::string cloudSeriesCacheKey(const std::string& model, const std::string& utcDate, const CloudCellKey& cell) {
  return model + "|" + utcDate + "|" + cloudCellKeyText(cell);
}

std::string cloudBatchKey(const std::string& model, const std::string& utcDate, const std::vector<CloudCellKey>& cells) {
  std::string key = model + "|" + utcDate + "|";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) key += ',';
    key += cloudCellKeyText(cells[i]);
  }
  return key;
}

std::optional<CloudCellSample> cloudValuesAt(const CloudCellSeries& series, const base::DateTime& instant) {
  const std::vector<base::DateTime>& times = series.times;
  const std::int64_t t = instant.microsecondsSinceEpoch();
  if (times.empty() || t < times.front().microsecondsSinceEpoch() || t > times.back().microsecondsSinceEpoch()) {
    return std::nullopt;
  }
  // The first hour after the instant, or the last hour when the instant is on it.
  std::size_t after = 1;
  while (after < times.size() && times[after].microsecondsSinceEpoch() < t) ++after;
  const std::size_t before = times.size() == 1 ? 0 : after - 1;
  after = std::min(after, times.size() - 1);
  const double span = static_cast<double>(times[after].microsecondsSinceEpoch() - times[before].microsecondsSinceEpoch());
  const double f = span > 0 ? static_cast<double>(t - times[before].microsecondsSinceEpoch()) / span : 0;
  const auto at = [&](const std::vector<float>& values) {
    if (after >= values.size()) return std::numeric_limits<double>::quiet_NaN();
    return values[before] + (static_cast<double>(values[after]) - values[before]) * f;
  };
  CloudCellSample sample;
  for (const auto& [level, values] : series.cover) sample.cover[level] = at(values);
  for (const auto& [level, values] : series.heights) sample.heights[level] = at(values);
  sample.elevation = series.elevation;
  return sample;
}

void CloudSeriesCache::store(const std::string& model, const std::string& utcDate, const CloudCellKey& cell,
                             CloudCellSeries series, const base::DateTime& now) {
  entries_[cloudSeriesCacheKey(model, utcDate, cell)] = CloudCellCacheEntry{std::move(series), now};
}

const CloudCellSeries* CloudSeriesCache::findCachedCloudSeries(const std::string& model, const CloudCellKey& cell,
                                                               const base::DateTime& instant,
                                                               const base::DateTime& now) const {
  const std::int64_t t = instant.microsecondsSinceEpoch();
  for (int daysBack = 0; daysBack < 2; ++daysBack) {
    const std::string date = utcDateText(instant.toUtc() - base::Duration::days(daysBack));
    const auto it = entries_.find(cloudSeriesCacheKey(model, date, cell));
    if (it == entries_.end()) continue;
    if (now.microsecondsSinceEpoch() - it->second.fetchedAt.microsecondsSinceEpoch() >= kReuseAge.inMicroseconds()) {
      continue;
    }
    const std::vector<base::DateTime>& times = it->second.series.times;
    if (times.empty()) continue;
    if (t >= times.front().microsecondsSinceEpoch() && t <= times.back().microsecondsSinceEpoch()) {
      return &it->second.series;
    }
  }
  return nullptr;
}

void CloudSeriesCache::trimCloudSeriesCache() {
  if (entries_.size() <= kMaxEntries) return;
  std::vector<std::pair<std::int64_t, std::string>> byAge;
  byAge.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) byAge.emplace_back(entry.fetchedAt.microsecondsSinceEpoch(), key);
  // Equal times keep the map's key order, so the same entries go every time.
  std::stable_sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::size_t excess = entries_.size() - kMaxEntries;
  for (std::size_t i = 0; i < excess; ++i) entries_.erase(byAge[i].second);
}

}  // namespace orvane::weather
