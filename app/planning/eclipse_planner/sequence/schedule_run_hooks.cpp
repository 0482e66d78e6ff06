/*
 * Joins a schedule run to its photo feedback by filling the runner's four hooks with closures over
 * one shared record. The slot-planning hook notes how many frames each slot was planned with, and
 * the two hooks that follow a capture read that count to settle which of them meters the picture.
 * Attaching has to come before the runner's `start()`, which copies the hooks into the run, and
 * after any other slot planning, which is wrapped here and would otherwise replace these hooks. A
 * ramp that has gone turns the hooks into no-ops.
 */
#include "planning/eclipse_planner/sequence/schedule_run_hooks.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "camera/remote/camera_shoot_controller.h"
#include "planning/eclipse_planner/sequence/schedule_auto_exposure_feedback.h"

namespace orvane::planning {
namespace {

using common::ExposureSetting;

// The camera's start and end of a frame.
constexpr int kFrameSlackMs = 150;

// What the hooks of one run share: the ramp (while it lives), the run's
// source and the frames each slot plans.
struct RunFeedback {
  ExposureRampController* ramp = nullptr;
  std::weak_ptr<const void> rampLifetime;
  std::shared_ptr<camera::AstroCaptureSource> source;
  ScheduleRunTiming timing;
  std::map<base::DateTime, std::size_t> framesBySlot;
  bool stopSeen = false;

  bool rampAlive() const { return !rampLifetime.expired(); }
  // A slot that was never planned counts as 0, which satisfies neither the "at least 2" nor the
  // "exactly 1" test, so its frames go unmetered.
  std::size_t slotFrames(const base::DateTime& slot) const {
    const auto found = framesBySlot.find(slot);
    return found == framesBySlot.end() ? 0 : found->second;
  }
};

// Coroutines take what they use by value: a hook may be dropped while its
// task is suspended.
QCoro::Task<> armMeteredFrame(std::shared_ptr<RunFeedback> run, ExposureSetting frame) {
  // The lifetime token is tested before the raw `ramp` pointer is followed, here and in each hook
  // that uses it.
  if (!frame.reference || !run->rampAlive()) co_return;
  const int budgetMs =
      meteringBudgetMs(run->timing.intervalSeconds(), frame.shutterSeconds, run->timing.frameOverheadMs());
  co_await armScheduleFeedback(*run->ramp, *run->source, std::move(frame), budgetMs);
}

QCoro::Task<> meterShot(std::shared_ptr<RunFeedback> run, ShotRecord shot) {
  if (!run->rampAlive()) co_return;
  co_await scheduleFeedback(*run->ramp, *run->source, std::move(shot), ScheduleFeedbackPhase::running);
}

// An earlier after-frame hook finishes first and gets its own copy of the shot. The runner waits
// for this task, so the metering ends before the slot's next frame is prepared.
QCoro::Task<> meterAfterFrame(ShootPlanRunner::RecordStep planned, std::shared_ptr<RunFeedback> run, ShotRecord shot) {
  if (planned) co_await planned(shot);
  if (!shot.target.reference || run->slotFrames(shot.target.time) < 2) co_return;
  co_await meterShot(std::move(run), std::move(shot));
}

QCoro::Task<> meterAfterGroup(std::shared_ptr<RunFeedback> run, std::vector<ShotRecord> shots) {
  // Slots of two or more frames were already metered by `meterAfterFrame`; the planned count
  // excludes them even when just one of their frames was captured.
  if (shots.size() != 1 || !shots.front().target.reference || run->slotFrames(shots.front().target.time) != 1) {
    co_return;
  }
  co_await meterShot(std::move(run), std::move(shots.front()));
}

}  // namespace

// With an interval of 5 s, a shutter of 0.5 s and an overhead of 700 ms: 4500 − 700 − 150 = 3650
// ms. A shutter longer than the interval gives a negative budget, which is passed on unchanged.
int meteringBudgetMs(double intervalSeconds, double shutterSeconds, int frameOverheadMs) {
  return static_cast<int>(std::lround((intervalSeconds - shutterSeconds) * 1000)) - frameOverheadMs - kFrameSlackMs;
}

void attachScheduleRunHooks(ShootPlanRunner& runner, ExposureRampController& ramp, ScheduleRunTiming timing) {
  auto run = std::make_shared<RunFeedback>();
  run->ramp = &ramp;
  run->rampLifetime = ramp.lifetime();
  run->source = runner.source();
  run->timing = std::move(timing);

  runner.groupAdapter = [planning = std::move(runner.groupAdapter), run](const std::vector<ExposureSetting>& slot) {
    GroupPlan plan = planning ? planning(slot) : GroupPlan{slot, slot, std::nullopt, 0};
    // Counted from the frames to be fired, not from the slot's items, since planning may turn one
    // item into a bracket or into nothing.
    if (!slot.empty()) run->framesBySlot[slot.front().time] = plan.frames.size();
    return plan;
  };
  runner.prepareFrame = [run](ExposureSetting frame) { return armMeteredFrame(run, std::move(frame)); };
  runner.afterFrame = [planned = std::move(runner.afterFrame), run](ShotRecord shot) {
    return meterAfterFrame(planned, run, std::move(shot));
  };
  runner.afterGroup = [run](std::vector<ShotRecord> shots) { return meterAfterGroup(run, std::move(shots)); };

  if (auto* controller = dynamic_cast<camera::CameraShootController*>(run->source.get())) {
    controller->holdHostTransfers = true;
  }

  // The runner tells its listeners only while it lives, and drops them when
  // disposed: the registration goes with it.
  runner
      .addListener([&runner, run] {
        // `stopSeen` makes the cancellation happen once, although the listener is called for every
        // later change of the run too.
        if (run->stopSeen || !runner.stopRequested() || !run->rampAlive()) return;
        run->stopSeen = true;
        ExposureRampController& r = *run->ramp;
        r.armedFeedback.reset();
        if (r.feedbackBusy || r.feedbackSource != nullptr) r.cancelRampFeedback();
      })
      .release();
}

}  // namespace orvane::planning
