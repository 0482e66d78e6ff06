#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "base/date_time.h"
#include "camera/connections/camera_clock.h"
#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/ports.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// Auto Shoot of one schedule: whether the user armed it, whether the
// schedule's alert window is open, and the run on the camera. Every shutter
// release of the run flashes and beeps once (releases closer than
// kFlashCollapse collapse into one). Listens to the camera link until
// disposed; listeners hear every change at once. UI loop only.
class AutoShootSwitch {
 public:
  using Clock = std::function<base::DateTime()>;
  using PlanSupplier = std::function<std::vector<common::ExposureSetting>()>;
  // The schedule runner attaching its hooks to a new run and its camera.
  using HooksSource = std::function<void(ScheduleRun& run, const EclipseCameraLink& camera)>;

  static constexpr std::chrono::milliseconds kFlashLength{180};
  static constexpr std::chrono::milliseconds kFlashCollapse{120};
  static constexpr int kBeepHz = 480;

  // `timers` (none: the loop's) gives the flash its system time and timer.
  AutoShootSwitch(Clock clock, PlanSupplier planSupplier, HooksSource hooksSource = {},
                  camera::CameraClock* timers = nullptr);
  AutoShootSwitch(const AutoShootSwitch&) = delete;
  AutoShootSwitch& operator=(const AutoShootSwitch&) = delete;
  ~AutoShootSwitch();

  bool armed = false;
  bool windowOpen = false;
  // Slot times already started by earlier runs; later runs leave them out.
  std::set<base::DateTime> doneSlots;

  const Clock& clock() const { return clock_; }
  const PlanSupplier& planSupplier() const { return planSupplier_; }
  const HooksSource& hooksSource() const { return hooksSource_; }
  // The schedule runner installs its hooks once it exists; later runs get them.
  void setHooksSource(HooksSource hooks) { hooksSource_ = std::move(hooks); }

  ScheduleRun* runner() const { return runner_.get(); }
  bool disposed() const { return disposed_; }
  // Whether a stopped run is still winding down (no new run starts meanwhile).
  bool stopPending() const { return pendingStop_ != nullptr; }
  bool flashOn() const { return flashOn_; }
  int lastShutterCount() const { return lastShutterCount_; }

  // Keeps the run, listens to it and starts it.
  void beginRun(std::unique_ptr<ScheduleRun> run);
  // Stops listening to the run, asks it to stop, adds the slots it started
  // to doneSlots and forgets it; once it has wound down (and no later stop
  // replaced this one) it is destroyed and a run starts again when the
  // conditions hold.
  void stopRunner();
  // Marks it disposed, stops listening to the camera link, ends the flash
  // and stops the run.
  void dispose();

  platform::ListenerHandle addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
  void notifyListeners() { listeners_.notify(); }

 private:
  void onRunnerChanged();
  void flash();

  Clock clock_;
  PlanSupplier planSupplier_;
  HooksSource hooksSource_;
  camera::CameraClock& timers_;
  std::unique_ptr<ScheduleRun> runner_;
  // Stopped runs until they have wound down.
  std::vector<std::unique_ptr<ScheduleRun>> windingDown_;
  int lastShutterCount_ = 0;
  std::optional<std::int64_t> lastFlashAtMicros_;
  bool flashOn_ = false;
  std::unique_ptr<camera::CameraTimer> flashTimer_;
  bool disposed_ = false;
  // The identity of the stop whose completion may start the next run.
  std::shared_ptr<int> pendingStop_;
  platform::ListenerHandle runListener_;
  platform::ListenerHandle cameraListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::ListenerList<> listeners_;
};

// Arms Auto Shoot when it is off: a first start, then the listeners.
void armAutoShoot(AutoShootSwitch& autoShoot);
// Disarms it when it is on, stopping the run, then the listeners.
void disarmAutoShoot(AutoShootSwitch& autoShoot);
// Opens or closes the alert window; on a change it starts or stops the run
// and tells the listeners.
void setAlertWindowOpen(AutoShootSwitch& autoShoot, bool open);

// Starts a run of the frames whose slots are not done when armed, the alert
// window is open and a camera is connected; stops the current run otherwise.
// Answers whether it started or stopped one.
bool startRunIfReady(AutoShootSwitch& autoShoot);

// Whether a run can start at all: false while no camera link is connected or
// the app has no camera remote to run shots with.
bool scheduleRunsAvailable();

}  // namespace orvane::planning
