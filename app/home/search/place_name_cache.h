#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <string>

#include "home/search/core/place_point_key.h"
#include "home/search/core/reverse_place_name.h"
#include "platform/core/http_client.h"

namespace orvane::home {

// The process-wide place names of positions the device has been at, reused
// for any later position within 1 km and kept across runs in the preference
// "regions_v2". Absent until the start-up loader installs it or the first
// name is remembered. UI loop only.
class PlaceNameCache {
 public:
  static constexpr const char* kPreferenceKey = "regions_v2";

  // Keeps `name` (ignored when empty) under the quantised point and saves the
  // whole cache (a failure is logged).
  static void rememberPlaceName(const std::string& name, double latitude, double longitude);
  // The name of the point or one within 1 km; none while the cache is absent.
  static std::optional<std::string> lookupPlaceName(double latitude, double longitude);

  // The stored list, empty while absent; installing replaces the cache.
  static nlohmann::json placeNameCacheToJson();
  static void install(PlaceNameTable table);
  // Installs the cache from the decoded stored list; throws
  // std::invalid_argument (and leaves the cache as it was) for a bad list.
  static void placeNameCacheFromJson(const nlohmann::json& list);

  // Writes "regions_v2" when the cache exists; a failure is logged as
  // "Failed to save local region: " and the error.
  static void savePlaceNameCache();

  static bool exists();
  // Drops the cache (tests of the process-wide cache).
  static void resetForTesting();
};

// Headers and time limit of a request to the reverse-geocoding service.
inline constexpr std::chrono::milliseconds kReverseGeocodeTimeout{6000};
platform::HttpHeaders reverseGeocodeHeaders();

// Asks the reverse-geocoding service at `url` (the address of the point
// already in it) through the geo fetch with relay (provider "osm", mode
// "reverse"), and takes the name from an answer that has an "address"
// object. (none, 0) on any failure.
QCoro::Task<ReverseNameResult> fetchReversePlaceName(std::string url, double latitude, double longitude,
                                                     std::string language);

}  // namespace orvane::home
