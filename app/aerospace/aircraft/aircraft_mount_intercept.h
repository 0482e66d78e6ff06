#pragma once

#include <qcoro/qcorotask.h>

#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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
  // Cancels an event subscription of the run and completes when it is gone.
  using Subscription = std::function<QCoro::Task<>()>;

  AirplaneMountTrackingState state = AirplaneMountTrackingState::idle;
  // Grows with every stop, so that work started before it is dropped.
  std::int64_t generation = 0;
  // The run's tick timer, while it runs.
  std::unique_ptr<QTimer> tickTimer;
  // The run's subscriptions to the aircraft's positions and to the mount's
  // status; empty while none.
  Subscription aircraftSubscription;
  Subscription mountSubscription;
  // The current run: the aircraft followed, when it is due overhead
  // (milliseconds since the epoch), how far the search has come (0..1) and
  // the number of fixes taken.
  std::optional<std::string> targetId;
  std::optional<std::int64_t> interceptTimeMs;
  std::optional<double> progress;
  int fixCount = 0;
  // Set when the intercept's owner went; a stop then notifies nobody.
  bool disposed = false;
};

// Ends the intercept: makes the callbacks of its run obsolete (the run
// counter grows) and stops its tick timer, stops the Go To and waits for it,
// cancels both subscriptions, stops the mount's motion, then sets it idle
// with the run's fields cleared and, unless disposed, notifies. A failure of
// the Go To or mount stop is logged ("mount[goto]: stop failed ...") and the
// intercept still ends idle, so that nothing of the run keeps going.
QCoro::Task<> stopAircraftIntercept(AircraftMountIntercept& intercept);

}  // namespace orvane::aerospace
