/*
 * Maps marker icon ids to category names by testing ranges from top to bottom, the first match
 * deciding.
 */
#include "common/markers/core/marker_icon_category.h"

namespace orvane::common::inline markers {

std::string markerIconCategory(int iconId) {
  if (iconId >= 0 && iconId <= 12) return "general_" + std::to_string(iconId);
  if (iconId >= 13 && iconId <= 99) return "general_fallback";
  if (iconId >= 100 && iconId <= 199) return "terrain";
  if (iconId == 200 || iconId == 201 || (iconId >= 216 && iconId <= 220)) return "camera";
  // Must stay after the camera test, whose ids lie inside this range: 215 gives "travel", 216
  // "camera".
  if (iconId >= 202 && iconId <= 299) return "travel";
  if (iconId >= 300 && iconId <= 399) return "building";
  if (iconId >= 400 && iconId <= 499) return "nature";
  return "fallback";
}

}  // namespace orvane::common::markers
