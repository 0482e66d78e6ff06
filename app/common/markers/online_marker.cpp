#include "common/markers/online_marker.h"

namespace orvane::common::inline markers {

OnlineMarker OnlineMarker::copyWithPoint(const GeoPoint& point, const Changes& changes) const {
  OnlineMarker copy = *this;
  copy.latitude = point.latitude;
  copy.longitude = point.longitude;
  if (changes.width) copy.width = changes.width;
  if (changes.height) copy.height = changes.height;
  if (changes.heightAboveGround) copy.heightAboveGround = changes.heightAboveGround;
  if (changes.fromSeaLevel) copy.fromSeaLevel = *changes.fromSeaLevel;
  if (changes.modelRotation) copy.modelRotation = changes.modelRotation;
  return copy;
}

}  // namespace orvane::common::markers
