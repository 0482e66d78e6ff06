#pragma once

#include <optional>

class QEvent;

namespace orvane::user_data {

// One step of a trackpad pinch. It arrives as native gesture events: a
// begin, zoom steps that each give a change relative to the last one, and
// an end; a view keeps the scale it had at the begin and multiplies by the
// steps' factors.
struct NativePinchStep {
  enum class Phase { begin, zoom, end };
  Phase phase = Phase::begin;
  // For a zoom step, the factor on the scale before it (1 + the event's value).
  double factor = 1;
};

// The pinch step an event carries; none for any other event, native
// rotation and pan gestures included.
std::optional<NativePinchStep> nativePinchStep(const QEvent* event);

}  // namespace orvane::user_data
