/*
 * Advances everything that follows the wall clock once a second. The timer's slot calls
 * onSecondTick, which returns at once while the planning clock is pinned; otherwise it times the
 * work and hands its SecondTick by reference to advanceClockFollowers, which sets the flags as it
 * goes. No separate record of the last tick exists: the time held by the sky positions serves as
 * the previous tick's time.
 */
#include "home/timers/second_ticker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <chrono>

#include "common/context/live_clock_tick.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "home/timers/ports.h"
#include "platform/core/async.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/performance_timeline.h"

namespace orvane::home {
namespace {

constexpr std::chrono::seconds kTickInterval{1};
constexpr std::int64_t kMillisecondsPerMinute = 60'000;

std::int64_t minuteOf(const base::DateTime& time) {
  const std::int64_t ms = time.millisecondsSinceEpoch();
  // Rounds down before the epoch too, where plain division rounds towards zero: -1 ms gives -60000
  // / 60000 = -1, not the minute 0 that starts at the epoch.
  return ms >= 0 ? ms / kMillisecondsPerMinute : (ms - kMillisecondsPerMinute + 1) / kMillisecondsPerMinute;
}

}  // namespace

platform::ValueNotifier<std::int64_t>& clockTickCount() { return common::liveClockTick(); }

namespace {

// The tick's work once it runs; `tick` holds the flags known so far.
void advanceClockFollowers(common::PlanningContext& context, const std::function<void()>& refreshClockFollowers,
                           SecondTick& tick) {
  const base::DateTime now = context.currentPlanningTime();
  common::SkyBodyPositions& positions = context.skyBodyPositions();
  // Must be read before setTime replaces it, since the minute test below compares the two.
  const base::DateTime previous = positions.time();
  positions.setTime(now);
  clockTickCount().setValue(clockTickCount().value() + 1);
  // A new day returns before the minute test, so minuteChanged stays false and
  // refreshClockFollowers is not called on that tick.
  if (common::setTimelineDate(context.sunEventTimeline(), now)) {
    tick.selectedDayChanged = true;
    platform::runDetached(common::requestSkyBodyRefresh(positions));
    platform::runDetached(common::recomputeSunEventTimeline(context.sunEventTimeline(), true));
    common::LocationService::instance().notifyChanged();
    return;
  }
  // Within the minute the sky moves too little to show.
  if (minuteOf(now) == minuteOf(previous)) return;
  tick.minuteChanged = true;
  platform::runDetached(common::requestSkyBodyRefresh(positions));
  if (refreshClockFollowers) refreshClockFollowers();
}

}  // namespace

SecondTick onSecondTick(common::PlanningContext& context, const std::function<void()>& refreshClockFollowers) {
  SecondTick tick;
  if (context.clock().isPinned()) return tick;
  tick.ran = true;
  QElapsedTimer stopwatch;
  stopwatch.start();
  platform::services::TimelineTask task("home_one_second_timer");
  // Captures by reference, so the flags reported are those set by the time it runs.
  const auto finish = [&] {
    task.finish({{"elapsedMs", stopwatch.elapsed()},
                 {"selectedDayChanged", tick.selectedDayChanged},
                 {"minuteChanged", tick.minuteChanged}});
  };
  try {
    advanceClockFollowers(context, refreshClockFollowers, tick);
  } catch (...) {
    // A throwing tick still closes its timeline entry, with the flags reached so far, before the
    // error goes on to the caller.
    finish();
    throw;
  }
  finish();
  return tick;
}

void startSecondTicker() {
  // Becomes null when the application object deletes its child timer, so a later call could start
  // a new one.
  static QPointer<QTimer> timer;
  auto& context = common::PlanningContext::instance();
  if (timer || context.clock().isPinned()) return;
  timer = new QTimer(QCoreApplication::instance());
  timer->setInterval(kTickInterval);
  // A failing tick reaches the uncaught-error handler; the timer goes on.
  QObject::connect(timer, &QTimer::timeout, [] {
    platform::invokeReportingErrors([] {
      onSecondTick(common::PlanningContext::instance(), secondTickOverlayPort.get().refreshClockFollowers);
    });
  });
  timer->start();
}

}  // namespace orvane::home
