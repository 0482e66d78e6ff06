#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <stdexcept>

#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::testing {

// Runs the manual clock until every animation has ended, as
// ManualAnimationClock::settle does, for views whose animations may wait on a
// real event: a spinner turns until a local server's answer or a refused
// connection reaches the event loop, which on a loaded machine may come only
// after the clock's `limit` has passed in a few real milliseconds. Past that
// limit time moves on at the real pace, a frame at a time with the loop
// delivering events in between, until the animations end or `limit` of real
// time has gone too; then it throws as settle does, so an animation that never
// ends still fails the test.
inline void settleWithEvents(platform::ui::ManualAnimationClock& clock,
                             std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  using platform::ui::ManualAnimationClock;
  const auto end = clock.now() + limit;
  while (clock.hasTickers() && clock.now() < end) clock.advance(ManualAnimationClock::kFrameStep);
  const QDeadlineTimer deadline(limit);
  while (clock.hasTickers()) {
    if (deadline.hasExpired()) throw std::runtime_error("animations still running after the settle limit");
    platform::drainMicrotasks();
    QEventLoop frame;
    QTimer::singleShot(ManualAnimationClock::kFrameStep, &frame, &QEventLoop::quit);
    frame.exec();
    platform::drainMicrotasks();
    clock.advance(ManualAnimationClock::kFrameStep);
  }
}

}  // namespace orvane::testing
