/*
 * Builds the text key that makes two markers count as duplicates, from the title and the position
 * in whole millionths of a degree. "Hut" at 47.1234567, 8.5 gives "Hut", a newline and
 * "47123457,8500000".
 */
#include "user_data/markers/core/marker_duplicate_key.h"

#include <cmath>
#include <cstdint>

namespace orvane::user_data {
namespace {

// Whole millionths of a degree; -0 and 0 give the same number.
std::int64_t microdegrees(double degrees) { return static_cast<std::int64_t>(std::llround(degrees * 1e6)); }

}  // namespace

std::string markerDuplicateKey(std::string_view title, double latitude, double longitude) {
  std::string key(title);
  key += '\n';
  key += std::to_string(microdegrees(latitude));
  key += ',';
  key += std::to_string(microdegrees(longitude));
  return key;
}

std::string storedMarkerDuplicateKey(const nlohmann::json& marker, double latitude, double longitude) {
  std::string title;
  if (marker.is_object()) {
    const auto found = marker.find("title");
    // A missing title, or one that is not a text, is keyed as an empty title.
    if (found != marker.end() && found->is_string()) title = found->get<std::string>();
  }
  return markerDuplicateKey(std::string_view(title), latitude, longitude);
}

}  // namespace orvane::user_data
