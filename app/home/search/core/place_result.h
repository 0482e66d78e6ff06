#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::home {

// One place found by a search.
struct PlaceResult {
  std::string title{};                       // never empty
  std::optional<std::string> subtitle{};     // region or address line; never empty when present
  std::optional<std::string> countryCode{};  // as the provider gives it
  common::GeoPoint point{};                  // WGS-84 degrees
  // The decimals typed for each value; only results read from typed
  // coordinates carry them.
  std::optional<int> latitudeDecimals{};
  std::optional<int> longitudeDecimals{};

  bool operator==(const PlaceResult&) const = default;
};

// {"title", "subtitle" (when present), "cc" (when present), "lat", "lng"}.
nlohmann::ordered_json placeResultToJson(const PlaceResult& result);

}  // namespace orvane::home
