/*
 * Builds one notifier on first call, holding no value, and never deletes it, so references stay
 * valid.
 */
#include "map/overlays/markers/dragged_marker_point.h"

namespace orvane::map {

platform::ValueNotifier<std::optional<DraggedMarkerPoint>>& draggedMarkerScreenPoint() {
  static auto* notifier = new platform::ValueNotifier<std::optional<DraggedMarkerPoint>>(std::nullopt);
  return *notifier;
}

}  // namespace orvane::map
