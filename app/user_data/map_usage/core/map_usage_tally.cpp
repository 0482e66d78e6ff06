#include "user_data/map_usage/core/map_usage_tally.h"

#include <cmath>
#include <limits>

#include "base/json_parse.h"

namespace orvane::user_data {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

std::int64_t toSeconds(const nlohmann::json& number) {
  if (number.is_number_integer()) {
    if (number.is_number_unsigned() && number.get<std::uint64_t>() > static_cast<std::uint64_t>(Limits::max())) {
      return Limits::max();
    }
    return number.get<std::int64_t>();
  }
  const double value = std::trunc(number.get<double>());
  // 2^63 is the first double beyond the range; converting it would be undefined.
  if (value >= 9223372036854775808.0) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace

MapUsageTally& addMapUsage(MapUsageTally& tally, std::string_view day, std::string_view usageKey, std::int64_t seconds) {
  auto dayIt = tally.find(day);
  if (dayIt == tally.end()) dayIt = tally.emplace(std::string(day), MapUsageTally::mapped_type{}).first;
  auto& counts = dayIt->second;
  auto it = counts.find(usageKey);
  if (it == counts.end()) it = counts.emplace(std::string(usageKey), 0).first;
  std::int64_t sum = 0;
  if (__builtin_add_overflow(it->second, seconds, &sum)) sum = seconds > 0 ? Limits::max() : Limits::min();
  it->second = sum;
  return tally;
}

void mergeStoredMapUsage(MapUsageTally& tally, std::string_view day, const nlohmann::json& value) {
  if (!value.is_object()) return;
  for (const auto& [usageKey, seconds] : value.items()) {
    if (seconds.is_number()) addMapUsage(tally, day, usageKey, toSeconds(seconds));
  }
}

void mergeStoredMapUsageText(MapUsageTally& tally, std::string_view storedText) {
  nlohmann::json stored;
  try {
    stored = base::parseJson(storedText);
  } catch (const nlohmann::json::exception& error) {  // parse errors and numbers beyond a double
    throw MapUsageReadError(std::string("the stored table is no JSON: ") + error.what());
  }
  if (!stored.is_object()) return;
  for (const auto& [day, value] : stored.items()) mergeStoredMapUsage(tally, day, value);
}

std::string storedMapUsageText(const MapUsageTally& tally) {
  nlohmann::json stored = nlohmann::json::object();
  for (const auto& [day, counts] : tally) {
    nlohmann::json& entry = stored[day] = nlohmann::json::object();
    for (const auto& [usageKey, seconds] : counts) entry[usageKey] = seconds;
  }
  return stored.dump();
}

}  // namespace orvane::user_data
