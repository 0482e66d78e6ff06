#include "planning/meteors/meteor_observed_counts_fetch.h"

#include <chrono>
#include <charconv>
#include <limits>
#include <map>
#include <string>

#include "base/duration.h"
#include "base/json_parse.h"
#include "common/format/date_formatters.h"
#include "common/net/network_log.h"
#include "planning/meteors/meteor_network_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"

namespace orvane::planning {

namespace {

constexpr const char* kLogSource = "meteors";

struct CacheEntry {
  base::DateTime fetchedAt;
  std::vector<ObservedDayCount> counts;
};

std::map<std::string, CacheEntry>& countsCache() {
  static std::map<std::string, CacheEntry> cache;
  return cache;
}

// As a URI component: everything but A-Z a-z 0-9 - _ . ! ~ * ' ( ) escaped.
std::string encodeComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
        std::string_view("-_.!~*'()").find(c) != std::string_view::npos) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    }
  }
  return out;
}

std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string gmnDailyCountsSql(int iauNumber, std::string_view startDay, std::string_view endDay) {
  return "select substr(beginning_utc_time,1,10) d, count(*) c from meteor where shower_iau_no=" +
         std::to_string(iauNumber) + " and beginning_utc_time>'" + std::string(startDay) +
         "' and beginning_utc_time<'" + std::string(endDay) + "' group by d order by d";
}

std::optional<std::vector<ObservedDayCount>> parseGmnDailyCounts(std::string_view text) {
  const nlohmann::json answer = base::parseJsonOrDiscarded<nlohmann::json>(text);
  if (answer.is_discarded() || !answer.is_array()) return std::nullopt;
  std::vector<ObservedDayCount> counts;
  for (const nlohmann::json& element : answer) {
    if (!element.is_object()) continue;
    const auto day = element.find("d");
    const auto count = element.find("c");
    if (day == element.end() || !day->is_string() || count == element.end() || !count->is_number_integer()) continue;
    const std::string& dayText = day->get_ref<const std::string&>();
    if (dayText.size() < 10) continue;
    // "yyyy-MM-dd" and anything after the day.
    const std::string_view date(dayText.data(), 10);
    const std::size_t first = date.find('-');
    const std::size_t second = first == std::string_view::npos ? first : date.find('-', first + 1);
    if (second == std::string_view::npos) continue;
    const auto year = wholeNumber(date.substr(0, first));
    const auto month = wholeNumber(date.substr(first + 1, second - first - 1));
    const auto dayOfMonth = wholeNumber(date.substr(second + 1));
    if (!year || !month || !dayOfMonth || *year < 1 || *year > 9999) continue;
    const auto value = count->get<std::int64_t>();
    if (value < 0 || value > std::numeric_limits<int>::max()) continue;
    counts.push_back({base::DateTime::local(*year, *month, *dayOfMonth), static_cast<int>(value)});
  }
  return counts;
}

void clearGmnDailyCountsCache() { countsCache().clear(); }

QCoro::Task<std::vector<ObservedDayCount>> fetchGmnDailyCounts(int iauNumber, base::DateTime start,
                                                               base::DateTime end) {
  const std::string startDay = common::formatIsoDate(start.toUtc());
  const std::string endDay = common::formatIsoDate(end.toUtc());
  const std::string key = std::to_string(iauNumber) + "|" + startDay + "|" + endDay;
  if (const auto hit = countsCache().find(key);
      hit != countsCache().end() && base::DateTime::now().difference(hit->second.fetchedAt) < base::Duration::hours(6)) {
    common::networkLog().recordNetworkFetch(kLogSource, true, 0, "GMN memory cache");
    std::vector<ObservedDayCount> counts = hit->second.counts;
    co_return counts;
  }
  const MeteorNetworkSettings settings = meteorNetworkSettings();
  std::string base = settings.dataStoreUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::string url = base + "/gmn_data_store/-/query.json?_shape=array&sql=" +
                          encodeComponent(gmnDailyCountsSql(iauNumber, startDay, endDay));
  const auto started = std::chrono::steady_clock::now();
  const auto elapsedMs = [started] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  };
  platform::HttpResponse response;
  try {
    response = co_await platform::HttpClient().get(url, {}, settings.dailyCountsTimeout);
  } catch (const platform::HttpError& error) {
    common::networkLog().recordNetworkFetch(kLogSource, false, elapsedMs(),
                                            "GMN " + std::string(platform::httpErrorKindName(error.kind())));
    co_return std::vector<ObservedDayCount>{};
  }
  if (response.status != 200) {
    common::networkLog().recordNetworkFetch(kLogSource, false, elapsedMs(), "GMN HTTP " + std::to_string(response.status));
    co_return std::vector<ObservedDayCount>{};
  }
  std::optional<std::vector<ObservedDayCount>> counts = parseGmnDailyCounts(response.body);
  if (!counts) {
    common::networkLog().recordNetworkFetch(kLogSource, false, elapsedMs(), "GMN bad data");
    co_return std::vector<ObservedDayCount>{};
  }
  countsCache()[key] = {base::DateTime::now(), *counts};
  common::networkLog().recordNetworkFetch(kLogSource, true, elapsedMs(), "GMN HTTP 200");
  co_return std::move(*counts);
}

}  // namespace orvane::planning
