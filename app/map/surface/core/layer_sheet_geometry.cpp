/*
 * Keeps the sheet's size within its limits while the handle is dragged and while its content is
 * measured. A downward drag first shrinks the size to the minimum, and only the rest goes into the
 * pull offset that endDrag tests.
 */
#include "map/surface/core/layer_sheet_geometry.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

double LayerSheetGeometry::maxSize() const {
  return fittedMaxSize ? std::clamp(*fittedMaxSize, kMinSize, kMaxSize) : kMaxSize;
}

double LayerSheetGeometry::openingSize(double sessionSize, std::optional<double> fittedMaxSize) {
  // A temporary geometry lets maxSize apply the same clamping as an open sheet.
  const LayerSheetGeometry probe{.fittedMaxSize = fittedMaxSize};
  return std::min(std::clamp(sessionSize, kMinSize, kMaxSize), probe.maxSize());
}

void LayerSheetGeometry::drag(double delta, double screenHeight) {
  if (!(screenHeight > 0)) return;
  const double room = (size - kMinSize) * screenHeight;
  // With size 0.38 on a 1000-pixel screen, room is 100, so a delta of 130 leaves size 0.28 and
  // pullOffset 30.
  if (pullOffset > 0 || delta > room) {
    pullOffset = std::max(0.0, pullOffset + delta - std::max(room, 0.0));
    if (room > 0) size = kMinSize;
    return;
  }
  size = std::clamp(size - delta / screenHeight, kMinSize, maxSize());
}

bool LayerSheetGeometry::endDrag(std::optional<double> velocity) {
  if (pullOffset > kClosePullOffset || velocity.value_or(0) > kCloseFlingVelocity) return true;
  pullOffset = 0;
  return false;
}

bool LayerSheetGeometry::fitContent(double sheetHeight, double scrollExtent, double screenHeight) {
  if (!(screenHeight > 0)) return false;
  const double needed = (sheetHeight + scrollExtent) / screenHeight;
  // Compared in pixels, so measurement jitter causes no rebuild.
  if (fittedMaxSize && std::abs(needed - *fittedMaxSize) * screenHeight <= 0.5) return false;
  fittedMaxSize = needed;
  size = std::min(size, maxSize());
  return true;
}

}  // namespace orvane::map
