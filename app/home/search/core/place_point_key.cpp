/*
 * Keeps place names under coordinates rounded down to a grid and finds them again for nearby
 * points. Entries live in a vector searched linearly, which preserves insertion order for lookups
 * and for the JSON form. Reading JSON goes through the same quantising and put as direct use, so a
 * repeated key keeps its first position and takes the last name.
 */
#include "home/search/core/place_point_key.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "home/search/core/place_merge.h"

namespace orvane::home {
namespace {

double quantise(double value) { return std::floor(value * 10000.0) / 10000.0; }

}  // namespace

PlacePointKey placePointKey(double latitude, double longitude) { return {quantise(latitude), quantise(longitude)}; }

void PlaceNameTable::put(const PlacePointKey& key, std::string name) {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
  if (found != entries_.end()) {
    found->second = std::move(name);
  } else {
    entries_.emplace_back(key, std::move(name));
  }
}

std::optional<std::string> PlaceNameTable::lookup(double latitude, double longitude) const {
  const PlacePointKey key = placePointKey(latitude, longitude);
  // The exact pass runs over the whole table first, so an exact key wins over a merely nearby
  // entry inserted earlier.
  for (const auto& [entryKey, name] : entries_) {
    if (entryKey == key) return name;
  }
  for (const auto& [entryKey, name] : entries_) {
    // A distance that is not a number fails the comparison and never matches.
    if (placeDistanceKm({latitude, longitude}, {entryKey.latitude, entryKey.longitude}) <= kNearbyKm) return name;
  }
  return std::nullopt;
}

nlohmann::json PlaceNameTable::toJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [key, name] : entries_) {
    list.push_back(nlohmann::json{{"first", key.latitude}, {"last", key.longitude}, {"region", name}});
  }
  return list;
}

PlaceNameTable PlaceNameTable::fromJson(const nlohmann::json& list) {
  if (!list.is_array()) throw std::invalid_argument("the place names are not a list");
  PlaceNameTable table;
  std::size_t index = 0;
  for (const nlohmann::json& element : list) {
    // fail always throws, so each check guards the reads below it; the index in the message counts
    // from 0.
    const auto fail = [&](const char* what) {
      throw std::invalid_argument("place name " + std::to_string(index) + ": " + what);
    };
    if (!element.is_object()) fail("not an object");
    const auto first = element.find("first");
    const auto last = element.find("last");
    const auto region = element.find("region");
    if (first == element.end() || !first->is_number()) fail("\"first\" is not a number");
    if (last == element.end() || !last->is_number()) fail("\"last\" is not a number");
    if (region == element.end() || !region->is_string()) fail("\"region\" is not text");
    table.put(placePointKey(first->get<double>(), last->get<double>()), region->get<std::string>());
    ++index;
  }
  return table;
}

}  // namespace orvane::home
