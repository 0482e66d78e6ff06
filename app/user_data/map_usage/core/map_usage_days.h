#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::user_data {

// Seconds of home-map use per local calendar day ("yyyy-MM-dd") and usage key
// ("vr" in the immersive view, else "<engine>/<style>").
using MapUsageDays = std::map<std::string, std::map<std::string, std::int64_t, std::less<>>, std::less<>>;

// A stored table that is no JSON text.
class MapUsageReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Adds `seconds` to the day's count under `usageKey` (0 when missing),
// creating the day when missing; a sum beyond the integer range stays at its bound.
void addMapUsageSeconds(MapUsageDays& days, std::string_view day, std::string_view usageKey, std::int64_t seconds);

// Adds the counts of a stored table (the JSON text of an object of day ->
// object of usage key -> number) to `days`. Entries of another shape are
// skipped, and a text that holds no object adds nothing; a number is cut to an
// integer (bounded to the integer range). Throws MapUsageReadError, naming
// what was wrong, for a text that is no JSON or nests too deep; nothing is
// added then.
void mergeStoredMapUsage(MapUsageDays& days, std::string_view storedText);

// The JSON text of the table, in the stored form.
std::string storedMapUsageText(const MapUsageDays& days);

}  // namespace orvane::user_data
