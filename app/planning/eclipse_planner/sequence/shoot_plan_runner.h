#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "camera/connections/camera_clock.h"
#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/ports.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The camera a schedule run fires: one frame at a time, on the UI loop.
// Failures are exceptions that carry the camera's reason.
class ScheduleShotCamera {
 public:
  virtual ~ScheduleShotCamera() = default;
  virtual bool connected() const = 0;
  // Whether the camera takes the planned exposure before each frame; a camera
  // that does not shoots every frame at its own settings.
  virtual bool writesExposure() const = 0;
  virtual QCoro::Task<> applyExposure(const common::ExposureSetting& shot) = 0;
  // Takes one frame and completes once the camera has taken it.
  virtual QCoro::Task<> capture(const common::ExposureSetting& shot) = 0;
};

// What became of one planned shot.
enum class ShotOutcome { fired, skippedLate, failed };

struct ShotRecord {
  common::ExposureSetting shot;
  ShotOutcome outcome = ShotOutcome::fired;
  std::int64_t triggeredMs = 0;  // when the frame was asked for (fired and failed shots)
  std::string error;             // the camera's reason for a failed shot
};

enum class ShootPlanPhase { idle, waiting, firing, stopped, done };

// Fires the planned shots at their instants. Shots at one instant (a
// bracket) go one after the other. A shot whose instant is already past when
// the run gets to it (at the start, or because the frame before it ran long)
// is skipped, not fired late; a failed frame is recorded and the run goes on
// to the next. Stopping cancels the wait at once; a frame in flight finishes
// first. UI loop only; the waits run on `timers`.
class ShootPlanRunner final : public ScheduleRun {
 public:
  using Clock = std::function<base::DateTime()>;

  ShootPlanRunner(std::shared_ptr<ScheduleShotCamera> camera, Clock clock, camera::CameraClock& timers,
                  std::vector<common::ExposureSetting> shots);
  ~ShootPlanRunner() override;

  void start() override;
  void stop(std::function<void()> done) override;
  int progress() const override { return fired_; }
  platform::ListenerHandle addListener(std::function<void()> listener) override {
    return listeners_.add(std::move(listener));
  }

  ShootPlanPhase phase() const { return phase_; }
  const std::vector<ShotRecord>& records() const { return records_; }
  // The instants (ms) of the shots fired so far.
  std::vector<std::int64_t> completedShotInstantsMs() const;
  // Whether a wait is pending.
  bool waiting() const { return timer_ != nullptr; }

 private:
  void scheduleNext();
  QCoro::Task<> fire(std::size_t index);
  void finish(ShootPlanPhase phase);
  void setPhase(ShootPlanPhase phase);

  std::shared_ptr<ScheduleShotCamera> camera_;
  Clock clock_;
  camera::CameraClock& timers_;
  std::vector<common::ExposureSetting> shots_;
  std::size_t next_ = 0;
  int fired_ = 0;
  bool stopRequested_ = false;
  ShootPlanPhase phase_ = ShootPlanPhase::idle;
  std::unique_ptr<camera::CameraTimer> timer_;
  std::unique_ptr<camera::CameraTimer> spentTimer_;
  std::vector<std::function<void()>> stopWaiters_;
  std::vector<ShotRecord> records_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::ListenerList<> listeners_;
};

}  // namespace orvane::planning
