#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::user_data {

// Seconds of home-map use per local calendar day ("yyyy-MM-dd") and usage key
// ("vr" in the immersive view, else "<engine>/<style>").
using MapUsageTally = std::map<std::string, std::map<std::string, std::int64_t, std::less<>>, std::less<>>;

// A stored tally that is no JSON text.
class MapUsageReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Adds `seconds` to the day's count under `usageKey` (0 when missing),
// creating the day when missing; a sum beyond the integer range stays at its
// bound. Answers the tally.
MapUsageTally& addMapUsage(MapUsageTally& tally, std::string_view day, std::string_view usageKey, std::int64_t seconds);

// Adds one stored day: when `value` is an object, each member whose value is
// a number is added with its integer part (bounded to the integer range);
// members of another shape, and a value that is no object, are skipped.
void mergeStoredMapUsage(MapUsageTally& tally, std::string_view day, const nlohmann::json& value);

// Adds a whole stored tally (the JSON text of an object of day -> object of
// usage key -> number), day by day with mergeStoredMapUsage; a text that
// holds no object adds nothing. Throws MapUsageReadError, naming what was
// wrong, for a text that is no JSON or nests too deep; nothing is added then.
void mergeStoredMapUsageText(MapUsageTally& tally, std::string_view storedText);

// The JSON text of the tally, in the stored form.
std::string storedMapUsageText(const MapUsageTally& tally);

}  // namespace orvane::user_data
