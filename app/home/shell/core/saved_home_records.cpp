#include "home/shell/core/saved_home_records.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/json_parse.h"

namespace orvane::home {
namespace {

constexpr std::int64_t kBlockedHostLifetimeMs = 30LL * 24 * 60 * 60 * 1000;

// Beyond this the doubles are coarser than whole steps of 0.0001 could be
// counted in: such a value (and an infinity) is kept as it is.
constexpr double kCountableSteps = 9007199254740992.0 / 10000.0;  // 2^53 steps

// The greatest k / 10^4 not above the value. value * 10^4 rounds (0.0003
// gives 2.9999999999999996), so its floor is only where the search starts;
// a value already on four decimals thus comes back unchanged.
double floorToFourDecimals(double value) {
  if (!(std::fabs(value) < kCountableSteps)) return value;
  double steps = std::floor(value * 10000.0);
  while (steps / 10000.0 > value) steps -= 1;
  while ((steps + 1) / 10000.0 <= value) steps += 1;
  return steps / 10000.0;
}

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
