#pragma once

#include <QColor>
#include <QSizeF>

#include "map/painters/core/pin_sky_items.h"

class QPainter;

namespace orvane::map {

// Draws the flat sky dome around the active pin of the home map in one pass:
// the night shade, the Milky Way band and its spokes, rainbow and moonbow
// arcs, azimuth sectors, the day's Moon and Sun paths with hour dots and
// labels, the core's arc, the sunlight and moonlight shadow directions, the rise
// and set rays with their tags, and the rays toward the selected sky
// objects. With labelsOnly (another engine draws the lines) only the rise/set
// tags. Immutable; rebuilt with every build of the overlay. Palette colours
// are read at paint time, so the layer repaints on a palette change.
class PinSkyOverlayPainter {
 public:
  explicit PinSkyOverlayPainter(PinSkyScene scene) : scene_(std::move(scene)) {}

  const PinSkyScene& scene() const { return scene_; }
  // Paints onto a canvas of `size` (the whole map view).
  void paint(QPainter& painter, QSizeF size) const;
  // Whether this painter draws something other than `previous`.
  bool shouldRepaint(const PinSkyOverlayPainter& previous) const;

 private:
  PinSkyScene scene_;
};

// The colour and opacity of a marker's ray by its list.
enum class SkyMarkerList { body, radiant, comet, planet, deepSky, star };
QColor skyMarkerRayColour(SkyMarkerList list, const SkyMarker& marker);

}  // namespace orvane::map
