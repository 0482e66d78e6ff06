#include "map/painters/core/focal_length_dial_painter.h"

namespace orvane::map {

bool FocalLengthDialPainter::shouldRepaint(const FocalLengthDialPainter& old) const {
  // Plain != so that a NaN counts as a change on every frame.
  return topFocalLength != old.topFocalLength || minFocalLength != old.minFocalLength ||
         maxFocalLength != old.maxFocalLength || fineTickUnit != old.fineTickUnit || !(centre == old.centre) ||
         radius != old.radius || markedFocalLengths.size() != old.markedFocalLengths.size();
}

}  // namespace orvane::map
