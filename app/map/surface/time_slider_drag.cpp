/*
 * Creates the shared drag flag on first use, initially false.
 */
#include "map/surface/time_slider_drag.h"

namespace orvane::map {

platform::ValueNotifier<bool>& timeSliderDragging() {
  static platform::ValueNotifier<bool> dragging{false};
  return dragging;
}

}  // namespace orvane::map
