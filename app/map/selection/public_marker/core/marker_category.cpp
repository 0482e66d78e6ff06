/*
 * Sorts icon codes of published markers by fixed inclusive ranges and formats their ratings,
 * without keeping any state.
 */
#include "map/selection/public_marker/core/marker_category.h"

namespace orvane::map {

MarkerCategory markerCategoryOf(std::int64_t iconCode) {
  if (iconCode >= 100 && iconCode <= 199) return MarkerCategory::terrain;
  if (iconCode == 200 || iconCode == 201 || (iconCode >= 216 && iconCode <= 220)) return MarkerCategory::camera;
  // Travel is what camera leaves of 200-299: 215 is travel, 216 to 220 are camera, 221 is travel
  // again.
  if ((iconCode >= 202 && iconCode <= 215) || (iconCode >= 221 && iconCode <= 299)) return MarkerCategory::travel;
  if (iconCode >= 300 && iconCode <= 399) return MarkerCategory::building;
  if (iconCode >= 400 && iconCode <= 499) return MarkerCategory::nature;
  return MarkerCategory::general;
}

std::optional<MarkerPinRole> markerPinKind(std::int64_t iconCode) {
  if ((iconCode >= 100 && iconCode <= 199) || (iconCode >= 300 && iconCode <= 399)) return MarkerPinRole::scene;
  if (iconCode == 200 || iconCode == 201 || (iconCode >= 216 && iconCode <= 220)) return MarkerPinRole::camera;
  return std::nullopt;
}

std::optional<std::string> positiveRatingsText(const std::vector<std::int64_t>& ratings) {
  std::string text;
  for (const std::int64_t rating : ratings) {
    if (rating <= 0) continue;
    // The separator depends on the text so far, not on the index, so skipped ratings leave no
    // stray one: 0, 4, -1, 5 gives "4 / 5".
    if (!text.empty()) text += " / ";
    text += std::to_string(rating);
  }
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace orvane::map
