#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::user_data {

// The key by which two markers count as the same place: the same title (as
// written) at the same WGS-84 position to a millionth of a degree (about
// 0.1 m), so that one waypoint read twice, or a file imported again, maps to
// one marker while two named spots a few metres apart stay apart.
std::string markerDuplicateKey(std::string_view title, double latitude, double longitude);

// The key of a stored marker document at its resolved position.
std::string storedMarkerDuplicateKey(const nlohmann::json& marker, double latitude, double longitude);

}  // namespace orvane::user_data
