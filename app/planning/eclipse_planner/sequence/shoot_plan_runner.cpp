/*
 * Fires a timed list of exposures on one capture source, slot by slot, in a detached coroutine.
 * `start()` copies the owner's hooks into a shared `Run` and launches `runLoop`, which takes each
 * slot through planning, an early exposure write, the wait for the due time, the frames and a
 * detached after-group job. The tasks share ownership of the `Run`, so they can wind down after
 * the runner is destroyed. A stop is a flag that the tasks test between steps, and `cleanUp` ends
 * the source's run before the done callbacks are called.
 */
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "base/number_text.h"
#include "camera/remote/camera_shoot_controller.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"

namespace orvane::planning {

using common::ExposureSetting;

namespace {

// Waits are cut into slices of this length, so a stop request is noticed within about 200 ms even
// when the next slot is far away.
constexpr std::int64_t kWaitSliceMs = 200;
// A slot exactly 2000 ms late is still fired; one later than that is skipped.
constexpr std::int64_t kSkipAfterMs = 2000;
constexpr std::int64_t kShortestLeadMs = 250;
constexpr std::int64_t kLongestLeadMs = 3000;
// The assumed write time before any write was measured; it gives the first slot a lead of 2 × 250
// + 150 = 650 ms.
constexpr double kFirstApplyAverageMs = 250.0;

// Whole milliseconds from `earlier` to `later`, truncated toward zero.
std::int64_t millisBetween(const base::DateTime& later, const base::DateTime& earlier) {
  return (later.microsecondsSinceEpoch() - earlier.microsecondsSinceEpoch()) / 1000;
}

// The match is exact, so an exposure that reads back slightly differently leads to another write
// instead of a skipped one.
bool sameTriple(const ExposureSetting& a, const ExposureSetting& b) {
  return a.iso == b.iso && a.fNumber == b.fNumber && a.shutterSeconds == b.shutterSeconds;
}

const ExposureSetting& targetAt(const GroupPlan& plan, std::size_t position) {
  // An adapter may plan fewer targets than frames; the fired frame stands in.
  return position < plan.targets.size() ? plan.targets[position] : plan.frames[position];
}

// Frames of one exposure bracket in shutter alone, each step within 1/3 EV
// of `step`, rising or falling.
bool evenShutterBracket(const std::vector<ExposureSetting>& frames, double step) {
  const ExposureSetting& first = frames.front();
  for (const ExposureSetting& frame : frames) {
    // The negated comparison also rejects a shutter that is not a number, and keeps zero out of
    // the division and logarithm below.
    if (frame.iso != first.iso || frame.fNumber != first.fNumber || !(frame.shutterSeconds > 0)) return false;
  }
  for (std::size_t j = 1; j < frames.size(); ++j) {
    // Nominal shutter values are not exact stops: 1/125 s to 1/60 s is 1.06 EV, which passes for a
    // step of 1.
    const double stepEv = std::abs(std::log2(frames[j].shutterSeconds / frames[j - 1].shutterSeconds));
    if (std::abs(stepEv - step) > 1.0 / 3.0) return false;
  }
  return true;
}

}  // namespace

// Joins neighbours only: times 10, 10, 20 give two groups, but 10, 20, 10 give three, so the items
// should come in time order. No group is empty, which is what lets other code read a group's first
// item unchecked.
std::vector<std::vector<ExposureSetting>> groupBySlot(const std::vector<ExposureSetting>& items) {
  std::vector<std::vector<ExposureSetting>> grouped;
  for (const ExposureSetting& item : items) {
    if (!grouped.empty() &&
        grouped.back().front().time.microsecondsSinceEpoch() == item.time.microsecondsSinceEpoch()) {
      grouped.back().push_back(item);
    } else {
      grouped.push_back({item});
    }
  }
  return grouped;
}

// The run's state, shared by the runner and its tasks. A hook is copied
// before it is awaited, so that a runner destroyed meanwhile (which drops
// its owner's hooks) never pulls the hook from under its own call.
struct ShootPlanRunner::Run {
  Run(std::shared_ptr<camera::AstroCaptureSource> source, Clock clock, camera::CameraClock& timers,
      std::vector<ExposureSetting> items)
      : source(std::move(source)),
        clock(std::move(clock)),
        timers(timers),
        groups(groupBySlot(items)),
        plannedCount(static_cast<int>(items.size())) {}

  std::shared_ptr<camera::AstroCaptureSource> source;
  Clock clock;
  // Held by reference, so the clock has to outlive the detached tasks and not just the runner.
  camera::CameraClock& timers;
  std::vector<std::vector<ExposureSetting>> groups;
  // Frames per slot after planning, which can differ from the number of items in the group.
  std::map<base::DateTime, int> plannedBySlot;
  int plannedCount = 0;
  std::size_t groupIndex = 0;
  bool stopRequested = false;
  bool running = false;
  bool disposed = false;
  bool doneCompleted = false;
  std::vector<std::function<void()>> doneWaiters;
  // Counts frames the source reported as taken, while `shutterCount` follows the shutter
  // callbacks. The two can part, for instance when a frame fails after its shutter has opened.
  int firedCount = 0;
  int shutterCount = 0;
  int skippedCount = 0;
  int failedCount = 0;
  std::map<base::DateTime, std::string> failureBySlot;
  std::set<base::DateTime> startedSlots;
  std::int64_t overrunMs = 0;
  std::int64_t maxOverrunMs = 0;
  std::optional<ExposureSetting> lastFired;
  GroupAdapter groupAdapter;
  FrameStep prepareFrame;
  RecordStep afterFrame;
  GroupStep afterGroup;
  // At most one after-group job runs at a time, with room for one waiting batch.
  bool afterGroupRunning = false;
  platform::Completer<void> afterGroupEnded;
  std::optional<std::vector<ShotRecord>> pendingAfterGroup;
  std::vector<ShotRecord> records;
  // The exposure the camera is believed to hold; empty while that is unknown, which forces the
  // next write.
  std::optional<ExposureSetting> lastApplied;
  double applyAverageMs = kFirstApplyAverageMs;
  ShootRunState phase = ShootRunState::idle;
  // A write started during the previous frame's exposure. It has to be awaited before another
  // exposure is written.
  std::optional<QCoro::Task<bool>> pendingApply;
  platform::ListenerList<> listeners;

  void notify() const {
    if (!disposed) listeners.notify();
  }

  void setPhase(ShootRunState next) {
    if (phase == next) return;
    phase = next;
    notify();
  }

  void completeDone() {
    if (doneCompleted) return;
    doneCompleted = true;
    // The list is emptied before the calls, so a callback that registers another one does not
    // alter the list being walked.
    for (auto& waiter : std::exchange(doneWaiters, {})) waiter();
  }

  const base::DateTime& dueOf(std::size_t index) const { return groups[index].front().time; }

  // Adds one per error, not per frame lost. A lost connection shows as `cameraGone` until a later
  // frame succeeds or the phase is set anew.
  void recordError() {
    ++failedCount;
    if (!source->connected()) phase = ShootRunState::cameraGone;
    notify();
  }

  // Stops at the first slot that is not too late. With slots due at 0, 1 and 2 s and the clock at
  // 3.5 s, the first two are skipped and the third, 1.5 s late, is still tried.
  void skipPastSlots() {
    bool skipped = false;
    while (groupIndex < groups.size()) {
      if (millisBetween(clock(), dueOf(groupIndex)) <= kSkipAfterMs) break;
      skippedCount += static_cast<int>(groups[groupIndex].size());
      ++groupIndex;
      skipped = true;
    }
    if (skipped) notify();
  }

  // After groupIndex moved on: how late the next slot already is.
  void noteOverrun() {
    overrunMs = 0;
    if (groupIndex < groups.size()) {
      const std::int64_t lateness = millisBetween(clock(), dueOf(groupIndex));
      overrunMs = lateness >= 1 ? lateness : 0;
      maxOverrunMs = std::max(maxOverrunMs, overrunMs);
      if (overrunMs > 0) platform::logLine("shoot: burst overran its slot by " + std::to_string(overrunMs) + " ms");
    }
    notify();
  }

  // The wake-up ahead of a slot's due time: twice the write time plus 150 ms.
  std::int64_t leadMs() const {
    // An average of 20 ms gives 190, raised to 250 ms; an average of 2000 ms gives 4150, cut to
    // 3000 ms.
    return std::clamp<std::int64_t>(std::lround(2 * applyAverageMs + 150), kShortestLeadMs, kLongestLeadMs);
  }

  // Compares the expected end of the frame with the deadline. At 3 s into a slot with a deadline
  // at 4.85 s and an overhead of 0.5 s, a 1 s shutter ends at 4.5 s and fits, while a 2 s shutter
  // does not. The exposure is rounded up to whole microseconds.
  bool fitsBudget(const GroupPlan& plan, const ExposureSetting& frame) const {
    if (!plan.deadline) return true;
    const auto exposureMicros = static_cast<std::int64_t>(std::ceil(frame.shutterSeconds * 1e6));
    const std::int64_t end =
        clock().microsecondsSinceEpoch() + std::int64_t{plan.frameOverheadMs} * 1000 + exposureMicros;
    return end <= plan.deadline->microsecondsSinceEpoch();
  }
};

namespace {

using Run = ShootPlanRunner::Run;

// Returns at the target or early on a stop, so callers test `stopRequested` afterwards. A target
// already past returns at once.
QCoro::Task<> waitUntil(std::shared_ptr<Run> run, base::DateTime target) {
  while (!run->stopRequested) {
    const std::int64_t remaining = millisBetween(target, run->clock());
    if (remaining < 1) co_return;
    co_await run->timers.wait(std::chrono::milliseconds(std::min(remaining, kWaitSliceMs)));
  }
}

// Writes the frame's exposure unless the camera already holds it; answers
// whether the camera confirmed it.
QCoro::Task<bool> applyFrame(std::shared_ptr<Run> run, ExposureSetting frame) {
  // A fixed frame keeps whatever exposure the camera has, so it counts as applied and
  // `lastApplied` stays as it was.
  if (frame.fixed) co_return true;
  if (run->lastApplied && sameTriple(*run->lastApplied, frame)) co_return true;
  const base::DateTime started = run->clock();
  try {
    co_await run->source->applyExposure(frame, run->lastApplied);
    // The controller's cached values may lag the body: it reads them again.
    auto* controller = dynamic_cast<camera::CameraShootController*>(run->source.get());
    if (controller) co_await controller->refreshExposureReadback();
    // A matching read-back is stored as the camera's state. A mismatch is an error for every
    // source; a missing read-back is one only for a shoot controller.
    const std::optional<ExposureSetting> readBack = run->source->currentExposure();
    if (readBack && common::sameExposureSetting(frame, &*readBack)) {
      run->lastApplied = readBack;
    } else if (controller || readBack) {
      throw camera::CaptureSourceError(camera::CaptureSourceErrorKind::failed,
                                       "camera did not confirm requested exposure");
    } else {
      // A source that reports no exposure is trusted with the write.
      run->lastApplied = frame;
    }
  } catch (const std::exception& error) {
    // After a failed write the camera may hold part of the new exposure, so nothing is assumed and
    // the next frame is written again.
    run->lastApplied.reset();
    platform::logLine(std::string("shoot: apply failed — ") + error.what());
    run->recordError();
    co_return false;
  }
  // Successful writes alone feed the average. From 250 ms, a write of 450 ms gives 175 + 135 = 310
  // ms, which moves the next lead to 770 ms.
  run->applyAverageMs = 0.7 * run->applyAverageMs + 0.3 * static_cast<double>(millisBetween(run->clock(), started));
  run->notify();
  co_return true;
}

std::function<void()> shutterCounter(const std::shared_ptr<Run>& run, std::shared_ptr<int> seen = {}) {
  // A weak reference keeps a callback held by the camera from prolonging the run's life. `seen` is
  // raised first, so it counts even when the run has gone.
  std::weak_ptr<Run> weak = run;
  return [weak, seen] {
    if (seen) ++*seen;
    const std::shared_ptr<Run> alive = weak.lock();
    if (!alive) return;
    ++alive->shutterCount;
    alive->notify();
  };
}

// Reports success by adding a record; on failure no record is added, and `frameLoop` tells the two
// apart by the size of `records`.
QCoro::Task<> fireFrame(std::shared_ptr<Run> run, ExposureSetting frame, ExposureSetting target,
                        std::optional<ExposureSetting> appliedBefore, std::function<void()> onExposureEnd) {
  try {
    co_await run->source->fire(frame, shutterCounter(run), std::move(onExposureEnd));
  } catch (const std::exception& error) {
    platform::logLine(std::string("shoot: fire failed — ") + error.what());
    run->recordError();
    co_return;
  }
  ++run->firedCount;
  platform::logLine("shoot: frame " + std::to_string(run->firedCount) + " fired — " +
                    (frame.label.empty() ? std::string("-") : frame.label) + " " +
                    base::shortestDoubleText(frame.shutterSeconds) + "s f/" + base::shortestDoubleText(frame.fNumber) +
                    " ISO " + std::to_string(frame.iso));
  run->lastFired = frame;
  run->records.push_back({std::move(target), run->clock(), frame.fixed ? std::nullopt : std::move(appliedBefore)});
  // A frame that came through shows that the camera is back after a lost connection.
  if (run->phase == ShootRunState::cameraGone) run->phase = ShootRunState::firing;
  run->notify();
}

// Lets the camera shoot the slot as its own bracket; answers whether the
// slot is done.
QCoro::Task<bool> fireCameraBracket(std::shared_ptr<Run> run, GroupPlan plan) {
  const std::vector<ExposureSetting>& frames = plan.frames;
  const ExposureSetting& first = frames.front();
  // Answering false up to here means nothing was shot, and the caller then fires the frames one by
  // one.
  if (frames.size() < 2 || first.fixed || !first.bracketStep) co_return false;
  for (const ExposureSetting& frame : frames) {
    if (frame.bracketStep != first.bracketStep) co_return false;
  }
  const double step = *first.bracketStep;
  if (!evenShutterBracket(frames, step)) co_return false;
  const int count = static_cast<int>(frames.size());
  // The middle frame stands for the bracket: index 2 of 5 frames, and also index 2 of 4.
  const ExposureSetting centre = frames[frames.size() / 2];
  auto seen = std::make_shared<int>(0);
  std::optional<int> taken;
  try {
    taken = co_await run->source->fireBracket(centre, count, shutterCounter(run, seen), step);
  } catch (const std::exception& error) {
    platform::logLine(std::string("shoot: camera bracket failed — ") + error.what());
    run->recordError();
    // Frames already released are not shot again one by one.
    co_return *seen > 0;
  }
  // No count means that the source took no bracket, so the frames are left to `frameLoop`.
  if (!taken) co_return false;
  // If 3 of 5 frames were taken, 3 count as fired, 2 as failed, and 3 records are added. The slot
  // is done even with a count of 0, so missing frames are not fired again singly.
  const int n = std::max(0, *taken);
  run->firedCount += n;
  if (n < count) run->failedCount += count - n;
  run->lastApplied = centre;
  run->lastFired = centre;
  const base::DateTime at = run->clock();
  // The bound also covers a source that reports more frames than were asked for. These records
  // reach the after-group hook; the after-frame hook is not called for them.
  for (std::size_t j = 0; j < static_cast<std::size_t>(std::min(n, count)); ++j) {
    run->records.push_back({targetAt(plan, j), at, frames[j]});
  }
  run->notify();
  co_return true;
}

// The next member's write, started from the camera's exposure-end callback
// while the current frame is still being exposed or transferred.
std::function<void()> pipelinedWrite(const std::shared_ptr<Run>& run, const ExposureSetting& next,
                                     const std::shared_ptr<bool>& armed) {
  std::weak_ptr<Run> weak = run;
  return [weak, next, armed] {
    const std::shared_ptr<Run> alive = weak.lock();
    if (!alive || !*armed) return;
    *armed = false;
    // Starting the write stores its task in the run, where `frameLoop` picks it up before the next
    // frame.
    alive->pendingApply = applyFrame(alive, next);
  };
}

QCoro::Task<> frameLoop(std::shared_ptr<Run> run, GroupPlan plan, std::size_t first, std::size_t recordsBefore,
                        base::DateTime due) {
  const std::vector<ExposureSetting>& frames = plan.frames;
  // The first frame is exempt. If the fourth of 5 frames no longer fits, that frame and the last
  // are skipped together, adding 2 to the count.
  const auto overBudget = [&](std::size_t i) {
    if (i == 0 || run->fitsBudget(plan, frames[i])) return false;
    run->skippedCount += static_cast<int>(frames.size() - i);
    run->failureBySlot[due] = ShootPlanRunner::kCadenceBudgetExceeded;
    run->notify();
    return true;
  };
  for (std::size_t i = first; i < frames.size() && !run->stopRequested; ++i) {
    const ExposureSetting& frame = frames[i];
    if (overBudget(i)) break;
    bool ok = true;
    if (run->pendingApply) {
      // The task is moved out and the field cleared before the wait, so the same write cannot be
      // awaited twice.
      QCoro::Task<bool> pending = std::move(*run->pendingApply);
      run->pendingApply.reset();
      ok = co_await pending;
    }
    // `runSlot` has already prepared and written frame 0. For later frames the preparation comes
    // before the exposure write, in the same order as there.
    if (i >= 1 && ok) {
      if (frame.reference && run->prepareFrame) {
        const ShootPlanRunner::FrameStep prepare = run->prepareFrame;
        co_await prepare(frame);
        if (run->stopRequested) break;
      }
      // Skips the write when the one started during the last exposure already brought the camera
      // to this frame.
      if (!run->lastApplied || !sameTriple(*run->lastApplied, frame)) ok = co_await applyFrame(run, frame);
    }
    // The budget is tested again because the preparation and the write have used up time since the
    // first test.
    if (run->stopRequested || overBudget(i)) break;
    if (!ok) {
      // Without a budget the write already counted its error.
      if (!plan.deadline) continue;
      run->failureBySlot[due] = ShootPlanRunner::kExposureWriteFailed;
      run->notify();
      if (i == 0) break;
      continue;
    }
    std::function<void()> onExposureEnd;
    auto armed = std::make_shared<bool>(true);
    // An early write is ruled out for a reference frame, which has to be prepared first, and under
    // a deadline, where the budget is tested before each write.
    if (!plan.deadline && i + 1 < frames.size() && !frames[i + 1].reference && run->source->canWriteDuringExposure()) {
      onExposureEnd = pipelinedWrite(run, frames[i + 1], armed);
    }
    const std::size_t before = run->records.size();
    // `lastApplied` is copied at the call, before an early write can replace it with the next
    // frame's exposure, so the record keeps what this frame was shot with.
    co_await fireFrame(run, frame, targetAt(plan, i), run->lastApplied, std::move(onExposureEnd));
    // A callback the camera makes after the frame returned starts nothing.
    *armed = false;
    if (run->records.size() == before) {
      if (!plan.deadline) continue;
      // Under a deadline a failed first frame gives up the rest: of 5 frames, 1 counts as failed
      // and 4 as skipped. A later failure costs just that frame.
      run->failureBySlot[due] = i >= 1 ? ShootPlanRunner::kMemberCaptureFailed : ShootPlanRunner::kAnchorCaptureFailed;
      if (i == 0) run->skippedCount += static_cast<int>(frames.size() - 1);
      run->notify();
      if (i == 0) break;
      continue;
    }
    if (run->afterFrame) {
      const ShootPlanRunner::RecordStep after = run->afterFrame;
      // The loop waits for the hook, so its time counts against the deadline of the frames that
      // follow.
      co_await after(run->records.back());
    }
  }
  // A stop that leaves the bracket short replaces any reason noted earlier for this slot.
  if (plan.deadline && run->stopRequested && run->records.size() - recordsBefore < frames.size()) {
    run->failureBySlot[due] = ShootPlanRunner::kStopped;
    run->notify();
  }
  // Leaving the loop early can leave a write in flight; waiting here keeps it from overlapping the
  // next slot's write.
  if (run->pendingApply) {
    QCoro::Task<bool> pending = std::move(*run->pendingApply);
    run->pendingApply.reset();
    co_await pending;
  }
}

QCoro::Task<> afterGroupJob(std::shared_ptr<Run> run, std::vector<ShotRecord> first) {
  std::optional<std::vector<ShotRecord>> batch = std::move(first);
  while (batch) {
    try {
      // Read anew for each batch. Once the runner is destroyed the hook is empty, and remaining
      // batches are dropped without a call.
      const ShootPlanRunner::GroupStep after = run->afterGroup;
      if (after) co_await after(std::move(*batch));
    } catch (const std::exception& error) {
      platform::logLine(std::string("shoot: detached afterGroup failed (non-fatal) — ") + error.what());
    }
    // No wait lies between finding nothing pending and clearing the flag below, so a batch handed
    // over on the same loop cannot be missed.
    batch = std::exchange(run->pendingAfterGroup, std::nullopt);
  }
  run->afterGroupRunning = false;
  run->afterGroupEnded.complete();
}

void startAfterGroup(const std::shared_ptr<Run>& run, std::vector<ShotRecord> batch) {
  if (run->afterGroupRunning) {
    // The newest batch replaces one still waiting: if group 3 ends while group 1 is being handled
    // and 2 waits, 2 is dropped and 3 comes next.
    run->pendingAfterGroup = std::move(batch);
    return;
  }
  run->afterGroupRunning = true;
  // The flag and a fresh completer are set before the launch, because the job may run to its end
  // at once and would then complete the old one.
  run->afterGroupEnded = platform::Completer<void>();
  platform::runDetached(afterGroupJob(run, std::move(batch)));
}

// One slot: the wait, the anchor's write ahead of its due time, the anchor
// at the due time, the members; groupIndex has moved on when it returns,
// unless a stop came first.
QCoro::Task<> runSlot(std::shared_ptr<Run> run) {
  const std::vector<ExposureSetting> slot = run->groups[run->groupIndex];
  const base::DateTime due = slot.front().time;
  run->setPhase(run->source->connected() ? ShootRunState::waiting : ShootRunState::cameraGone);
  co_await waitUntil(run, due.subtract(base::Duration::milliseconds(run->leadMs())));
  if (run->stopRequested) co_return;
  // Planning is left until shortly before the due time, so it can use corrections from the slots
  // before.
  GroupPlan plan = run->groupAdapter ? run->groupAdapter(slot) : GroupPlan{slot, slot, std::nullopt, 0};
  run->plannedBySlot[due] = static_cast<int>(plan.frames.size());
  run->notify();
  if (plan.frames.empty()) {
    // Counts the slot's items, since the empty plan has no frames to count.
    run->failedCount += static_cast<int>(slot.size());
    ++run->groupIndex;
    run->noteOverrun();
    co_return;
  }
  // The planning hook or a listener just notified may have asked for a stop.
  if (run->stopRequested) co_return;
  if (plan.frames.front().reference && run->prepareFrame) {
    const ShootPlanRunner::FrameStep prepare = run->prepareFrame;
    co_await prepare(plan.frames.front());
    if (run->stopRequested) co_return;
  }
  // A failed first write gives up the slot, deadline or not. With 3 planned frames and a deadline,
  // 1 counts as failed and 2 as skipped.
  if (!co_await applyFrame(run, plan.frames.front())) {
    if (plan.deadline) {
      run->failureBySlot[due] = ShootPlanRunner::kAnchorWriteFailed;
      run->skippedCount += static_cast<int>(plan.frames.size() - 1);
    }
    ++run->groupIndex;
    run->noteOverrun();
    co_return;
  }
  // The write is finished by now; what is left of the lead is waited out so that the shutter
  // follows the due time.
  co_await waitUntil(run, due);
  if (run->stopRequested) co_return;
  run->setPhase(ShootRunState::firing);
  run->startedSlots.insert(due);
  platform::logLine("shoot: group " + std::to_string(run->groupIndex + 1) + "/" + std::to_string(run->groups.size()) +
                    " — " + std::to_string(plan.frames.size()) + " frame(s) due " + due.toString());
  const std::size_t recordsBefore = run->records.size();
  std::size_t done = 0;
  // A camera bracket runs as one call and cannot be checked against a budget between frames, so a
  // plan with a deadline goes to `frameLoop`.
  if (!plan.deadline && co_await fireCameraBracket(run, plan)) done = plan.frames.size();
  if (done < plan.frames.size()) co_await frameLoop(run, plan, done, recordsBefore, due);
  // Passes on this slot's records alone. After a stop, or when nothing was captured, the job is
  // not started.
  if (!run->stopRequested && run->afterGroup && run->records.size() > recordsBefore) {
    startAfterGroup(run, std::vector<ShotRecord>(run->records.begin() + static_cast<std::ptrdiff_t>(recordsBefore),
                                                 run->records.end()));
  }
  // The order matters: the index moves first because the overrun is measured on the next slot, and
  // it is measured before that slot can be skipped for lateness.
  ++run->groupIndex;
  run->noteOverrun();
  run->skipPastSlots();
}

QCoro::Task<> cleanUp(std::shared_ptr<Run> run, bool begun) {
  // The after-group job may still need the source, so the source's run is ended after it. The
  // completer is copied because the member can be replaced during the wait.
  while (run->afterGroupRunning) {
    platform::Completer<void> ended = run->afterGroupEnded;
    co_await ended;
  }
  if (begun) {
    try {
      co_await run->source->endRun();
    } catch (const std::exception& error) {
      platform::logLine(std::string("shoot: run cleanup failed — ") + error.what());
      run->recordError();
    }
  }
  // The final state is set before `completeDone`, so a done callback sees a run that is no longer
  // running. After `dispose()` the notification is silent, but the callbacks are still called.
  run->pendingApply.reset();
  run->running = false;
  run->phase = run->stopRequested ? ShootRunState::idle : ShootRunState::finished;
  run->notify();
  run->completeDone();
}

QCoro::Task<> runLoop(std::shared_ptr<Run> run) {
  bool begun = false;
  try {
    // If this throws, `begun` stays false and `endRun` is not called. An exception from planning,
    // `prepareFrame` or `afterFrame` also ends the run through the handler below.
    run->source->beginRun();
    begun = true;
    run->skipPastSlots();
    while (!run->stopRequested && run->groupIndex < run->groups.size()) co_await runSlot(run);
  } catch (const std::exception& error) {
    platform::logLine(std::string("shoot: run failed — ") + error.what());
    run->recordError();
  }
  co_await cleanUp(run, begun);
}

}  // namespace

ShootPlanRunner::ShootPlanRunner(std::shared_ptr<camera::AstroCaptureSource> source, Clock clock,
                                 camera::CameraClock& timers, std::vector<ExposureSetting> items)
    : run_(std::make_shared<Run>(std::move(source), std::move(clock), timers, std::move(items))) {}

// A run still under way sees the stop flag and finishes on its own share of the `Run`.
ShootPlanRunner::~ShootPlanRunner() {
  dispose();
  // The owner's hooks may not outlive it; a run still ending calls none.
  run_->groupAdapter = {};
  run_->prepareFrame = {};
  run_->afterFrame = {};
  run_->afterGroup = {};
}

// Replaces both hooks outright, so it belongs before anything that wraps them and before
// `start()`. Planned members become the targets and corrected members the frames to fire.
void ShootPlanRunner::setShotPlanning(PlanShot planShot, AfterCapture afterCapture) {
  groupAdapter = [planShot = std::move(planShot)](const std::vector<ExposureSetting>& slot) {
    CapturePlan plan = planShot(slot);
    return GroupPlan{std::move(plan.members), std::move(plan.correctedMembers), plan.deadline, plan.perFrameOverheadMs};
  };
  // A lambda coroutine keeps its captures in the lambda object, not in its own frame; the copy of
  // the hook made before each call is what would hold them across a wait added here.
  afterFrame = [afterCapture = std::move(afterCapture)](ShotRecord record) -> QCoro::Task<> {
    ExposureSetting capture = std::move(record.target);
    // Time, label and reference mark come from the target, but the exposure is the one applied, so
    // the metering budget uses the real shutter.
    if (record.applied) {
      capture.iso = record.applied->iso;
      capture.fNumber = record.applied->fNumber;
      capture.shutterSeconds = record.applied->shutterSeconds;
    }
    afterCapture(capture);
    co_return;
  };
}

// Does nothing while running or once disposed. An empty plan is done at once, without touching the
// source.
void ShootPlanRunner::start() {
  if (run_->running || run_->disposed) return;
  if (run_->groups.empty()) {
    run_->completeDone();
    return;
  }
  // Hooks changed after this copy have no effect on the run.
  run_->groupAdapter = groupAdapter;
  run_->prepareFrame = prepareFrame;
  run_->afterFrame = afterFrame;
  run_->afterGroup = afterGroup;
  run_->running = true;
  run_->stopRequested = false;
  platform::runDetached(runLoop(run_));
}

// Sets the flag and tells the listeners; a frame already being taken is allowed to end.
void ShootPlanRunner::requestStop() {
  if (!run_->running || run_->stopRequested) return;
  run_->stopRequested = true;
  run_->notify();
}

void ShootPlanRunner::dispose() {
  run_->stopRequested = true;
  run_->disposed = true;
  // A run still going completes its done callbacks in `cleanUp` instead. Listeners are dropped
  // without a last notification.
  if (!run_->running) run_->completeDone();
  run_->listeners.clear();
}

void ShootPlanRunner::stop(std::function<void()> done) {
  requestStop();
  if (!run_->running && !run_->doneCompleted) {
    // Never started: nothing to wait for.
    if (done) done();
    return;
  }
  if (done) whenDone(std::move(done));
}

// A run that is already done calls back at once, within this call.
void ShootPlanRunner::whenDone(std::function<void()> callback) {
  if (run_->doneCompleted) {
    callback();
    return;
  }
  run_->doneWaiters.push_back(std::move(callback));
}

bool ShootPlanRunner::isDone() const { return run_->doneCompleted; }

platform::ListenerHandle ShootPlanRunner::addListener(std::function<void()> listener) {
  return run_->listeners.add(std::move(listener));
}

std::optional<base::DateTime> ShootPlanRunner::nextSlotTime() const {
  // Empty once every slot was handled or skipped.
  if (run_->groupIndex >= run_->groups.size()) return std::nullopt;
  return run_->dueOf(run_->groupIndex);
}

const std::shared_ptr<camera::AstroCaptureSource>& ShootPlanRunner::source() const { return run_->source; }
const std::vector<std::vector<ExposureSetting>>& ShootPlanRunner::groups() const { return run_->groups; }
const std::map<base::DateTime, int>& ShootPlanRunner::plannedBySlot() const { return run_->plannedBySlot; }
int ShootPlanRunner::plannedCount() const { return run_->plannedCount; }
std::size_t ShootPlanRunner::groupIndex() const { return run_->groupIndex; }
bool ShootPlanRunner::stopRequested() const { return run_->stopRequested; }
bool ShootPlanRunner::running() const { return run_->running; }
bool ShootPlanRunner::disposed() const { return run_->disposed; }
int ShootPlanRunner::firedCount() const { return run_->firedCount; }
int ShootPlanRunner::shutterCount() const { return run_->shutterCount; }
int ShootPlanRunner::skippedCount() const { return run_->skippedCount; }
int ShootPlanRunner::failedCount() const { return run_->failedCount; }
const std::map<base::DateTime, std::string>& ShootPlanRunner::failureBySlot() const { return run_->failureBySlot; }
// Returned as a copy, so it does not change while the run goes on.
std::set<base::DateTime> ShootPlanRunner::startedSlots() const { return run_->startedSlots; }
std::int64_t ShootPlanRunner::overrunMs() const { return run_->overrunMs; }
std::int64_t ShootPlanRunner::maxOverrunMs() const { return run_->maxOverrunMs; }
const std::optional<ExposureSetting>& ShootPlanRunner::lastFired() const { return run_->lastFired; }
// The vector grows with each captured frame, so references to its elements do not last across a
// wait.
const std::vector<ShotRecord>& ShootPlanRunner::records() const { return run_->records; }
const std::optional<ExposureSetting>& ShootPlanRunner::lastApplied() const { return run_->lastApplied; }
double ShootPlanRunner::applyAverageMs() const { return run_->applyAverageMs; }
ShootRunState ShootPlanRunner::phase() const { return run_->phase; }

}  // namespace orvane::planning
