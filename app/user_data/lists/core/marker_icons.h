#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace orvane::user_data {

// The group of a marker icon, in the order of the category labels.
enum class IconCategory { general, camera, terrain, building, travel, nature, other };

// The marker icons by id; the name is also the picture's file name. Ids come
// in groups by hundreds: colours, terrain, travel, buildings, nature.
const std::map<std::int64_t, std::string>& markerIconTable();

// An id of the table itself; else its hundred when that is in the table;
// else 0 (none included).
std::int64_t normalizeMarkerIconId(std::optional<std::int64_t> iconId);

// The group of an icon after normalizeMarkerIconId: the camera-like travel
// icons (200, 201, 216..220) are camera.
IconCategory markerIconCategory(std::optional<std::int64_t> iconId);

// "assets/markers/<name>.png" of the normalised id.
std::string markerIconAssetPath(std::optional<std::int64_t> iconId);

}  // namespace orvane::user_data
