#pragma once

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::aerospace {

// The time source of the catalogue's request queue and of the elapsed times
// in its request log: the system clock and loop timers, or a clock a test
// moves.
class CatalogueSlotClock {
 public:
  virtual ~CatalogueSlotClock() = default;
  // The current instant, UTC.
  virtual base::DateTime now() const = 0;
  // Completes once `span` has passed on this clock.
  virtual QCoro::Task<> sleepFor(base::Duration span) = 0;
};

// The clock in use: the system's unless a test set another.
CatalogueSlotClock& catalogueSlotClock();
// Makes `clock` the clock in use (none: the system's again). The clock must
// outlive its use.
void setCatalogueSlotClockForTesting(CatalogueSlotClock* clock);

// Waits for this caller's start slot, first come first served across the
// process: after the previous caller got its slot, and not before `spacing`
// has passed since that slot. A failure while waiting passes on and leaves
// the next start time as it was.
QCoro::Task<> waitForCatalogueRequestSlot(base::Duration spacing);

// The earliest start of the next request; the epoch before the first.
base::DateTime nextCatalogueRequestAt();

// Back to the state at start: no waiting callers, next start at the epoch.
void resetCatalogueRequestSlotsForTesting();

}  // namespace orvane::aerospace
