#pragma once

#include <string_view>
#include <vector>

namespace orvane::user_data {

// The groups of marker icon ids. No icon group uses `other`.
enum class MarkerIconCategory { general, camera, terrain, building, travel, nature, other };

// One group of the icon picker: its category and its icon ids in picker order.
struct MarkerIconGroup {
  MarkerIconCategory category;
  std::vector<int> iconIds;
};

// The picker's groups in picker order: general (0-12), camera (200, 201,
// 216-220), building (300-315), terrain (100-110), travel (202-215, 221-226),
// nature (400-414). Built once, kept for the process.
const std::vector<MarkerIconGroup>& markerIconGroups();

// The first group holding the id; the general group for an id in none.
const MarkerIconGroup& markerIconGroupOf(int iconId);

// Whether the id is in the camera group (camera spots).
bool isCameraIcon(int iconId);

// The word of a category ("general", "camera", ...), as names and object names spell it.
std::string_view markerIconCategoryWord(MarkerIconCategory category);

// The category of a category name ("general", "camera", "terrain",
// "building", "travel", "nature"; a general icon's "general_<id>" counts as
// general); `other` for anything else.
MarkerIconCategory markerIconCategoryOfName(std::string_view name);

}  // namespace orvane::user_data
