/*
 * Answers a shower's daily counts from a process-wide memory cache or, failing that, with one HTTP
 * query to the data store. The cache key and the query are built from the same shower number and
 * UTC dates, so instants on the same days share an entry. A reply must pass the status check and
 * then the parser before it is cached; a failure on the way is logged and gives an empty list,
 * leaving the cache as it was.
 */
#include "planning/meteors/meteor_observed_counts_fetch.h"

#include <chrono>
#include <map>
#include <string>

#include "base/duration.h"
#include "common/format/date_formatters.h"
#include "common/net/network_log.h"
#include "planning/meteors/core/gmn_daily_counts.h"
#include "planning/meteors/meteor_network_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

// Counts with the time they were stored, from which their age is measured. An expired entry stays
// in the map until a successful fetch of the same key overwrites it or the cache is cleared.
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
    // Without the cast a byte above 127 could be negative, and the shift below would then give a
    // negative index into kHex.
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
        std::string_view("-_.!~*'()").find(c) != std::string_view::npos) {
      out.push_back(c);
    } else {
      // High four bits first, then the low four: a space (0x20) becomes %20, and a two-byte UTF-8
      // character such as C2 B0 becomes %C2%B0.
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    }
  }
  return out;
}

}  // namespace

void clearGmnDailyCountsCache() { countsCache().clear(); }

QCoro::Task<std::vector<ObservedDayCount>> fetchGmnDailyCounts(int iauNumber, base::DateTime start,
                                                               base::DateTime end) {
  const std::string startDay = common::formatIsoDate(start.toUtc());
  const std::string endDay = common::formatIsoDate(end.toUtc());
  const std::string key = std::to_string(iauNumber) + "|" + startDay + "|" + endDay;
  // An entry of exactly six hours is already too old.
  if (const auto hit = countsCache().find(key);
      hit != countsCache().end() && base::DateTime::now().difference(hit->second.fetchedAt) < base::Duration::hours(6)) {
    common::networkLog().recordNetworkFetch(kMeteorNetworkLogSource, true, 0, "GMN memory cache");
    std::vector<ObservedDayCount> counts = hit->second.counts;
    co_return counts;
  }
  const MeteorNetworkSettings settings = meteorNetworkSettings();
  std::string base = settings.dataStoreUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // The SQL is a single parameter value, so it is escaped: a bare '&' or '#' inside it would end
  // the value early.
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
    common::networkLog().recordNetworkFetch(kMeteorNetworkLogSource, false, elapsedMs(),
                                            "GMN " + std::string(platform::httpErrorKindName(error.kind())));
    co_return std::vector<ObservedDayCount>{};
  }
  if (response.status != 200) {
    common::networkLog().recordNetworkFetch(kMeteorNetworkLogSource, false, elapsedMs(), "GMN HTTP " + std::to_string(response.status));
    co_return std::vector<ObservedDayCount>{};
  }
  std::vector<ObservedDayCount> counts;
  try {
    // A reply with status 200 can still hold a body that does not parse; it counts as a failure
    // and is not cached.
    counts = parseGmnDailyCounts(response.body, "GMN data store");
  } catch (const GmnDailyCountsFormatError& error) {
    platform::logLine(std::string("[meteors] ") + error.what());
    common::networkLog().recordNetworkFetch(kMeteorNetworkLogSource, false, elapsedMs(), "GMN bad data");
    co_return std::vector<ObservedDayCount>{};
  }
  // The age counts from the arrival of the answer, not from the request. A list that parsed as
  // empty is cached like any other.
  countsCache()[key] = {base::DateTime::now(), counts};
  common::networkLog().recordNetworkFetch(kMeteorNetworkLogSource, true, elapsedMs(), "GMN HTTP 200");
  co_return counts;
}

}  // namespace orvane::planning
