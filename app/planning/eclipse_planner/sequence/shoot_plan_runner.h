#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "camera/astro_capture/astro_capture_source.h"
#include "camera/connections/camera_clock.h"
#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/sequence/schedule_shot_planner.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The planned frames cut into time slots: an item joins the last slot when its
// time equals that slot's first time, else it opens a new one. Order is kept,
// nothing is sorted, so equal times apart from each other form two slots.
std::vector<std::vector<common::ExposureSetting>> groupBySlot(const std::vector<common::ExposureSetting>& items);

// What one slot fires: the planned frames and the exposures to fire, position
// by position, the latest end of the slot's last exposure (none: no cadence
// budget) and the time each frame may take beyond its exposure, ms.
struct GroupPlan {
  std::vector<common::ExposureSetting> targets;
  std::vector<common::ExposureSetting> frames;
  std::optional<base::DateTime> deadline;
  int frameOverheadMs = 0;
};

// One frame the camera took: the planned frame at its position, the time the
// fire call returned and the exposure confirmed on the camera before it (none
// for a frame that keeps the camera's exposure).
struct ShotRecord {
  common::ExposureSetting target;
  base::DateTime firedAt;
  std::optional<common::ExposureSetting> applied;
};

enum class ShootRunState { idle, waiting, firing, cameraGone, finished };

// One run of a shoot plan on a capture source. For each slot it wakes early
// by a lead time that follows the measured exposure-write time, writes the
// first exposure, releases the anchor at the slot's due time, then fires the
// members back to back (by the camera's own bracket when they form an even
// shutter bracket). Slots more than 2 s past are skipped, late starts are
// reported as overruns, and with a cadence budget each slot keeps its failure
// reason. No frame is retried. Every time is read from the clock callback;
// waits run on `timers` in slices of at most 200 ms, so a stop takes effect
// within that. Listeners hear every change at once until disposal.
//
// The run works on state it shares with its own tasks: a runner destroyed
// mid-run is disposed, and its run ends on its own at the next check (after
// the frame in flight) without touching the destroyed object or its owner's
// hooks. UI loop only.
class ShootPlanRunner final : public ScheduleRun, public ShotPlanningRun {
 public:
  using Clock = std::function<base::DateTime()>;
  using GroupAdapter = std::function<GroupPlan(const std::vector<common::ExposureSetting>& slot)>;
  using FrameStep = std::function<QCoro::Task<>(common::ExposureSetting frame)>;
  using RecordStep = std::function<QCoro::Task<>(ShotRecord record)>;
  using GroupStep = std::function<QCoro::Task<>(std::vector<ShotRecord> records)>;

  // The slot failure reasons of a plan with a cadence budget.
  static constexpr const char* kAnchorWriteFailed = "anchor_write_failed";
  static constexpr const char* kAnchorCaptureFailed = "anchor_capture_failed";
  static constexpr const char* kMemberCaptureFailed = "member_capture_failed";
  static constexpr const char* kExposureWriteFailed = "exposure_write_failed";
  static constexpr const char* kCadenceBudgetExceeded = "cadence_budget_exceeded";
  static constexpr const char* kStopped = "stopped";

  ShootPlanRunner(std::shared_ptr<camera::AstroCaptureSource> source, Clock clock, camera::CameraClock& timers,
                  std::vector<common::ExposureSetting> items);
  ShootPlanRunner(const ShootPlanRunner&) = delete;
  ShootPlanRunner& operator=(const ShootPlanRunner&) = delete;
  ~ShootPlanRunner() override;

  // Set before start. The adapter turns a slot into its plan (without it the
  // slot is fired as given); prepareFrame runs before a metered frame is
  // written, afterFrame with each new record, afterGroup detached with the
  // records of each slot (a newer batch replaces one still waiting).
  GroupAdapter groupAdapter;
  FrameStep prepareFrame;
  RecordStep afterFrame;
  GroupStep afterGroup;
  // The schedule page's planning as the adapter (the planned members as the
  // targets, the corrected ones as the frames) and the after-frame step (the
  // planned frame at the exposure confirmed for it).
  void setShotPlanning(PlanShot planShot, AfterCapture afterCapture) override;

  // Starts the run unless it is running; an empty plan completes at once.
  void start() override;
  // Asks a running run to stop at its next check; listeners hear it.
  void requestStop();
  // Stops the run and tells no listener any more; completes `done` now when
  // the run is not running.
  void dispose();
  // requestStop, then `done` once the run is over.
  void stop(std::function<void()> done) override;
  // Calls `callback` once the run is over (at once when it already is).
  void whenDone(std::function<void()> callback);
  bool isDone() const;

  int progress() const override { return firedCount(); }
  platform::ListenerHandle addListener(std::function<void()> listener) override;

  // The due time of the next slot to process; none when all are processed.
  std::optional<base::DateTime> nextSlotTime() const;

  const std::shared_ptr<camera::AstroCaptureSource>& source() const;
  const std::vector<std::vector<common::ExposureSetting>>& groups() const;
  const std::map<base::DateTime, int>& plannedBySlot() const;
  int plannedCount() const;
  std::size_t groupIndex() const;
  bool stopRequested() const;
  bool running() const;
  bool disposed() const;
  int firedCount() const;
  int shutterCount() const override;
  int skippedCount() const;
  int failedCount() const;
  const std::map<base::DateTime, std::string>& failureBySlot() const;
  std::set<base::DateTime> startedSlots() const override;
  std::int64_t overrunMs() const;
  std::int64_t maxOverrunMs() const;
  const std::optional<common::ExposureSetting>& lastFired() const;
  const std::vector<ShotRecord>& records() const;
  const std::optional<common::ExposureSetting>& lastApplied() const;
  double applyAverageMs() const;
  ShootRunState phase() const;

  struct Run;

 private:
  std::shared_ptr<Run> run_;
};

}  // namespace orvane::planning
