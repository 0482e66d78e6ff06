/*
 * Holds the fixed table of icon ids per category and answers lookups from an id to its group and
 * between categories and their names. The table is built on first use and stays unchanged, so the
 * references handed out remain valid. Category words and names round-trip: the word of each
 * category reads back as that category.
 */
#include "user_data/markers/core/marker_icon_groups.h"

#include <algorithm>

namespace orvane::user_data {
namespace {

// Both ends are included, so idRange(0, 12) gives 13 ids; a last below first gives an empty list.
std::vector<int> idRange(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

}  // namespace

const std::vector<MarkerIconGroup>& markerIconGroups() {
  static const std::vector<MarkerIconGroup> groups = [] {
    // Travel skips 216 to 220, which belong to the camera group; an id listed in two groups would
    // be found just in the earlier one.
    std::vector<int> travel = idRange(202, 215);
    for (int id : idRange(221, 226)) travel.push_back(id);
    return std::vector<MarkerIconGroup>{
        {MarkerIconCategory::general, idRange(0, 12)},
        {MarkerIconCategory::camera, {200, 201, 216, 217, 218, 219, 220}},
        {MarkerIconCategory::building, idRange(300, 315)},
        {MarkerIconCategory::terrain, idRange(100, 110)},
        {MarkerIconCategory::travel, std::move(travel)},
        {MarkerIconCategory::nature, idRange(400, 414)},
    };
  }();
  return groups;
}

const MarkerIconGroup& markerIconGroupOf(int iconId) {
  const std::vector<MarkerIconGroup>& groups = markerIconGroups();
  for (const MarkerIconGroup& group : groups) {
    if (std::find(group.iconIds.begin(), group.iconIds.end(), iconId) != group.iconIds.end()) return group;
  }
  // An id in no group, such as 999, answers the general group, which must therefore stay first in
  // the table.
  return groups.front();
}

bool isCameraIcon(int iconId) { return markerIconGroupOf(iconId).category == MarkerIconCategory::camera; }

std::string_view markerIconCategoryWord(MarkerIconCategory category) {
  switch (category) {
    case MarkerIconCategory::general: return "general";
    case MarkerIconCategory::camera: return "camera";
    case MarkerIconCategory::terrain: return "terrain";
    case MarkerIconCategory::building: return "building";
    case MarkerIconCategory::travel: return "travel";
    case MarkerIconCategory::nature: return "nature";
    // A break rather than a return lets this case and a value outside the enum share the final
    // "other".
    case MarkerIconCategory::other: break;
  }
  return "other";
}

MarkerIconCategory markerIconCategoryOfName(std::string_view name) {
  // The underscore is part of the prefix, so "general_7" is general but "general7" is other.
  if (name == "general" || name.starts_with("general_")) return MarkerIconCategory::general;
  if (name == "camera") return MarkerIconCategory::camera;
  if (name == "terrain") return MarkerIconCategory::terrain;
  if (name == "building") return MarkerIconCategory::building;
  if (name == "travel") return MarkerIconCategory::travel;
  if (name == "nature") return MarkerIconCategory::nature;
  return MarkerIconCategory::other;
}

}  // namespace orvane::user_data
