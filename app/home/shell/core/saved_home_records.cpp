#include "home/shell/core/saved_home_records.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/json_parse.h"

namespace orvane::home {
namespace {

constexpr std::int64_t kBlockedHostLifetimeMs = 30LL * 24 * 60 * 60 * 1000;

double floorToFourDecimals(double value) { return std::floor(value * 10000.0) / 10000.0; }

}  // namespace

RegionNameKey regionNameKey(double first, double last) { return {floorToFourDecimals(first), floorToFourDecimals(last)}; }

std::map<RegionNameKey, std::string> decodeRegionNames(std::string_view text) {
  const nlohmann::json list = base::parseJsonOrDiscarded(text);
  if (!list.is_array()) throw std::invalid_argument("regions_v2: the stored text is not a JSON list");
  std::map<RegionNameKey, std::string> table;
  for (const nlohmann::json& entry : list) {
    if (!entry.is_object()) continue;
    const auto first = entry.find("first");
    const auto last = entry.find("last");
    const auto region = entry.find("region");
    if (first == entry.end() || last == entry.end() || region == entry.end()) continue;
    if (!first->is_number() || !last->is_number() || !region->is_string()) continue;
    table[regionNameKey(first->get<double>(), last->get<double>())] = region->get<std::string>();
  }
  return table;
}

std::map<std::string, std::int64_t> freshGeoBlockedHosts(std::string_view text, std::int64_t nowMs,
                                                         const std::set<std::string>& known) {
  std::map<std::string, std::int64_t> hosts;
  if (text.empty()) return hosts;
  const nlohmann::json object = base::parseJsonOrDiscarded(text);
  if (!object.is_object()) return hosts;
  for (const auto& [host, time] : object.items()) {
    if (!time.is_number_integer() || known.contains(host)) continue;
    const std::int64_t at = time.get<std::int64_t>();
    if (nowMs - at < kBlockedHostLifetimeMs) hosts[host] = at;
  }
  return hosts;
}

}  // namespace orvane::home
