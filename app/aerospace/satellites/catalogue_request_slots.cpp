/*
 * Spaces out the starts of catalogue requests by queueing callers on a chain of completers. Each
 * caller waits for the one before it, sleeps until the shared next start time, moves that time on
 * and then releases its successor. The clock is looked up at each use, so a test clock also
 * governs callers already queued.
 */
#include "aerospace/satellites/catalogue_request_slots.h"

#include <chrono>
#include <exception>

#include "platform/core/async.h"
#include "platform/core/completer.h"

namespace orvane::aerospace {

namespace {

class SystemSlotClock final : public CatalogueSlotClock {
 public:
  base::DateTime now() const override { return base::DateTime::now().toUtc(); }
  QCoro::Task<> sleepFor(base::Duration span) override {
    co_await platform::delay(std::chrono::milliseconds(std::max<std::int64_t>(0, span.inMilliseconds())));
  }
};

struct SlotState {
  // Completed when the last caller that asked got its slot.
  platform::Completer<void> chainTail = [] {
    // Starts out completed, so the first caller has nobody to wait for.
    platform::Completer<void> done;
    done.complete();
    return done;
  }();
  base::DateTime nextAt = base::DateTime::fromMillisecondsSinceEpoch(0, true);
  CatalogueSlotClock* clock = nullptr;
};

SlotState& slotState() {
  static SlotState state;
  return state;
}

}  // namespace

CatalogueSlotClock& catalogueSlotClock() {
  static SystemSlotClock system;
  CatalogueSlotClock* clock = slotState().clock;
  return clock != nullptr ? *clock : system;
}

void setCatalogueSlotClockForTesting(CatalogueSlotClock* clock) { slotState().clock = clock; }

QCoro::Task<> waitForCatalogueRequestSlot(base::Duration spacing) {
  SlotState& state = slotState();
  // Reading the old tail and setting the new one happen without a suspension between, so no two
  // callers wait on the same predecessor.
  platform::Completer<void> previous = state.chainTail;
  platform::Completer<void> mine;
  state.chainTail = mine;
  try {
    co_await previous;
    CatalogueSlotClock& clock = catalogueSlotClock();
    const base::DateTime now = clock.now();
    if (state.nextAt.isAfter(now)) co_await clock.sleepFor(state.nextAt.difference(now));
    // With a spacing of 2 s and two callers at 10 s, the first sets 12 s and the second sleeps 2
    // s.
    state.nextAt = clock.now().add(spacing);
  } catch (...) {
    // Without this a failed wait would block every later caller.
    mine.complete();
    throw;
  }
  mine.complete();
}

base::DateTime nextCatalogueRequestAt() { return slotState().nextAt; }

void resetCatalogueRequestSlotsForTesting() {
  SlotState& state = slotState();
  platform::Completer<void> done;
  done.complete();
  state.chainTail = done;
  state.nextAt = base::DateTime::fromMillisecondsSinceEpoch(0, true);
}

}  // namespace orvane::aerospace
