#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::map {

// The category a published marker's icon code belongs to, as the marker
// information shows it.
enum class MarkerCategory { terrain, camera, travel, building, nature, general };

// 100-199 terrain; 200, 201 and 216-220 camera; 202-215 and 221-299 travel;
// 300-399 building; 400-499 nature; any other code general.
MarkerCategory markerCategoryOf(std::int64_t iconCode);

// Which pin a published marker stands for: 100-199 and 300-399 a scene,
// 200, 201 and 216-220 a camera spot; none for other codes.
enum class MarkerPinRole { camera, scene };
std::optional<MarkerPinRole> markerPinKind(std::int64_t iconCode);

// The ratings above 0 in stored order joined with " / " ("4 / 5"); none when
// there is no such rating.
std::optional<std::string> positiveRatingsText(const std::vector<std::int64_t>& ratings);

}  // namespace orvane::map
