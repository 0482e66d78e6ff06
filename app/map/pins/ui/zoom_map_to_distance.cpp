/*
 * Turns a distance into a single camera move, giving up silently when the pin, the context or a
 * usable zoom is missing.
 */
#include "map/pins/ui/zoom_map_to_distance.h"

#include <QWidget>
#include <algorithm>

#include "map/pins/core/depth_of_field.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"

namespace orvane::map {

void zoomMapToDistance(const QWidget* context, double metres) {
  const auto pin = cameraPinLocation().value();
  if (!pin || context == nullptr) return;
  const QWidget* window = context->window();
  // The size is that of the whole window, not of the context widget.
  const QSize size = window != nullptr ? window->size() : QSize();
  const auto zoom = zoomToShowDistance(pin->latitude, metres, std::min(size.width(), size.height()));
  if (!zoom) return;
  homeMapCamera().moveCamera({.target = *pin, .zoom = *zoom, .animate = false});
}

}  // namespace orvane::map
