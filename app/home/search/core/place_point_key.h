#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::home {

// A point quantised by flooring both coordinates (degrees) to 4 decimals,
// so that −33.86785 becomes −33.8679.
struct PlacePointKey {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const PlacePointKey&) const = default;
};

PlacePointKey placePointKey(double latitude, double longitude);

// Place names by quantised point, in insertion order; a name put under a
// present key replaces the old one in its place.
class PlaceNameTable {
 public:
  static constexpr double kNearbyKm = 1.0;

  void put(const PlacePointKey& key, std::string name);
  // The name of the exact quantised key, else of the first entry (in order)
  // within 1 km of the unquantised point; none otherwise.
  std::optional<std::string> lookup(double latitude, double longitude) const;

  const std::vector<std::pair<PlacePointKey, std::string>>& entries() const { return entries_; }

  // [{"first": latitude, "last": longitude, "region": name}, ...] in order.
  nlohmann::json toJson() const;
  // The table of such a list, quantising each key again. Throws
  // std::invalid_argument naming what is wrong when the value is not a list
  // or an element is not of that shape.
  static PlaceNameTable fromJson(const nlohmann::json& list);

 private:
  std::vector<std::pair<PlacePointKey, std::string>> entries_;
};

}  // namespace orvane::home
