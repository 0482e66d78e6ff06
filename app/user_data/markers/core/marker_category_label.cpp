/*
 * Maps a category name to its label by exact, case-sensitive comparison, with a prefix rule for
 * general icons: "general_3" counts as general, "generals" falls through to other.
 */
#include "user_data/markers/core/marker_category_label.h"

namespace orvane::user_data {

MarkerCategoryLabel markerCategoryLabelOf(std::string_view name) {
  if (name == "general" || name.starts_with("general_")) return MarkerCategoryLabel::general;
  if (name == "terrain") return MarkerCategoryLabel::terrain;
  if (name == "camera") return MarkerCategoryLabel::camera;
  if (name == "travel") return MarkerCategoryLabel::travel;
  if (name == "building") return MarkerCategoryLabel::building;
  if (name == "nature") return MarkerCategoryLabel::nature;
  return MarkerCategoryLabel::other;
}

}  // namespace orvane::user_data
