/*
 * Sorts an icon id into scene, camera or no pin by fixed inclusive ranges, so 202 to 215 give
 * none.
 */
#include "map/pins/core/marker_pin_kind.h"

namespace orvane::map {

std::optional<common::HomeMapPinKind> markerPinKind(int iconId) {
  if ((iconId >= 100 && iconId <= 199) || (iconId >= 300 && iconId <= 399)) return common::HomeMapPinKind::scene;
  if (iconId == 200 || iconId == 201 || (iconId >= 216 && iconId <= 220)) return common::HomeMapPinKind::camera;
  return std::nullopt;
}

}  // namespace orvane::map
