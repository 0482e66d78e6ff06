#include "viewfinder/overlays/core/sky_label_anchor.h"

namespace orvane::viewfinder {

SkyLabelOrigin skyLabelOrigin(SkyLabelAnchor anchor, double x, double y, double w, double h) {
  double left = x - w / 2;
  if (anchor == SkyLabelAnchor::left) left = x - w - h / 3;
  if (anchor == SkyLabelAnchor::right) left = x + h / 3;
  return {.x = left, .y = y - h / 2 - 1};
}

}  // namespace orvane::viewfinder
