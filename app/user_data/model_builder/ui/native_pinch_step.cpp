/*
 * Sorts native gesture events into the begin, zoom and end steps of a pinch.
 */
#include "user_data/model_builder/ui/native_pinch_step.h"

#include <QNativeGestureEvent>

namespace orvane::user_data {

std::optional<NativePinchStep> nativePinchStep(const QEvent* event) {
  if (event->type() != QEvent::NativeGesture) return std::nullopt;
  const auto* gesture = static_cast<const QNativeGestureEvent*>(event);
  switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture: return NativePinchStep{NativePinchStep::Phase::begin, 1};
    // A value of 0.05 gives the factor 1.05 and -0.05 gives 0.95; begin and end carry 1, which
    // changes nothing.
    case Qt::ZoomNativeGesture: return NativePinchStep{NativePinchStep::Phase::zoom, 1 + gesture->value()};
    case Qt::EndNativeGesture: return NativePinchStep{NativePinchStep::Phase::end, 1};
    default: return std::nullopt;
  }
}

}  // namespace orvane::user_data
