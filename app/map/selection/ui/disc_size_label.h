#pragma once

#include <QColor>
#include <QString>

#include "common/geo/geo_point.h"
#include "common/sky/body_disc_coverage.h"
#include "map/selection/ui/sheet_action.h"

namespace orvane::common::inline context {
class SkyBodyPositions;
}  // namespace orvane::common::context

namespace orvane::map {

// How tall the Sun's or the Moon's disc stands at the scene seen from the
// camera: the vertical extent in metres at the camera-to-scene distance, with
// both limbs refracted. Sheets show it as a readout and as an action's icon.
struct DiscSizeLabel {
  common::GeoPoint camera;
  common::GeoPoint scene;
  bool sun = true;  // the Sun, else the Moon

  // The extent as whole metres or feet ("42 m"), from the sky at `positions`.
  QString text(const common::SkyBodyPositions& positions) const;
  // The readout painted in the colour the bar gives, read from the planning
  // context's sky each time the bar paints.
  SheetActionIconPainter iconPainter() const;
};

}  // namespace orvane::map
