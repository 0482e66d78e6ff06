/*
 * Sorts icon codes into pin kinds by inclusive ranges; codes in the gaps, such as 202 to 215, give
 * none.
 */
#include "map/selection/core/marker_pin_kind.h"

namespace orvane::map {

std::optional<common::HomeMapPinKind> markerPinKind(int iconCode) {
  if ((iconCode >= 100 && iconCode <= 199) || (iconCode >= 300 && iconCode <= 399)) {
    return common::HomeMapPinKind::scene;
  }
  if (iconCode == 200 || iconCode == 201 || (iconCode >= 216 && iconCode <= 220)) return common::HomeMapPinKind::camera;
  return std::nullopt;
}

}  // namespace orvane::map
