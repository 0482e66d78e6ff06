/*
 * Copies, orders and classifies shared markers, and holds the one set of shown marker ids that
 * publishOnlineMarkerIds replaces as a whole.
 */
#include "common/markers/online_marker.h"

#include "common/geo/camera_scene_pins.h"

namespace orvane::common::inline markers {

OnlineMarker OnlineMarker::copyWithPoint(const GeoPoint& point, const Changes& changes) const {
  OnlineMarker copy = *this;
  copy.latitude = point.latitude;
  copy.longitude = point.longitude;
  // An absent change keeps the marker's own value, so a copy can replace a width or height but not
  // clear it.
  if (changes.width) copy.width = changes.width;
  if (changes.height) copy.height = changes.height;
  if (changes.heightAboveGround) copy.heightAboveGround = changes.heightAboveGround;
  if (changes.fromSeaLevel) copy.fromSeaLevel = *changes.fromSeaLevel;
  if (changes.modelRotation) copy.modelRotation = changes.modelRotation;
  return copy;
}

int compareOnlineMarkersByPosition(const OnlineMarker& a, const OnlineMarker& b) {
  if (a.latitude != b.latitude) return a.latitude < b.latitude ? -1 : 1;
  if (a.longitude != b.longitude) return a.longitude < b.longitude ? -1 : 1;
  // Breaks the tie between markers at exactly the same position, which keeps their order fixed.
  return a.objectId.compare(b.objectId);
}

bool isCameraFamilyMarker(const OnlineMarker& marker) { return isBuildingMarkerIcon(marker.iconId); }

platform::ValueNotifier<std::set<std::string>>& onlineMarkerIds() {
  // Created on first use and shared by all callers.
  static platform::ValueNotifier<std::set<std::string>> ids;
  return ids;
}

void publishOnlineMarkerIds(const std::vector<OnlineMarker>& markers) {
  // A set drops duplicates and ignores order, so the same markers listed differently give an equal
  // value.
  std::set<std::string> ids;
  for (const OnlineMarker& marker : markers) ids.insert(marker.objectId);
  onlineMarkerIds().setValue(std::move(ids));
}

}  // namespace orvane::common::markers
