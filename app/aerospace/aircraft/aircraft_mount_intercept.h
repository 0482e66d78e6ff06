#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>

#include "common/state/coalesced_notifier.h"

namespace orvane::aerospace {

// Where a mount intercept of a live aircraft stands.
enum class AirplaneMountTrackingState { idle, positioning, waiting, searching, tracking, locked, done, failed };

// Whether a state is one of a running intercept: positioning to locked.
bool isActiveInterceptState(AirplaneMountTrackingState state);

// The mount intercept of one live aircraft: the mount slews to the aircraft's
// predicted path and follows it. Listeners hear of every state change.
class AircraftMountIntercept : public common::CoalescedNotifier {
 public:
  AirplaneMountTrackingState state = AirplaneMountTrackingState::idle;
  // Grows with every stop, so that work started before it is dropped.
  std::int64_t generation = 0;
};

// Ends the intercept: makes its pending work obsolete, stops the mount's
// motion, then sets it idle and notifies. A failure of the mount's stop is
// logged ("mount[goto]: stop failed ...") and the intercept still ends idle.
QCoro::Task<> stopAircraftIntercept(AircraftMountIntercept& intercept);

}  // namespace orvane::aerospace
