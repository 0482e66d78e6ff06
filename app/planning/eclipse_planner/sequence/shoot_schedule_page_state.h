#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "camera/astro_capture/astro_capture_source.h"
#include "camera/connections/camera_clock.h"
#include "planning/eclipse_planner/core/auto_exposure_texts.h"
#include "platform/core/listener_handle.h"
#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/exposure_ramp_controller.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/auto_shoot_switch.h"
#include "planning/eclipse_planner/sequence/core/cadence_plan.h"
#include "planning/eclipse_planner/sequence/core/schedule_page_timing.h"
#include "planning/eclipse_planner/sequence/core/sequence_plan_rows.h"
#include "planning/eclipse_planner/sequence/core/shoot_schedule_request.h"
#include "planning/eclipse_planner/sequence/schedule_shot_planner.h"

namespace orvane::planning {

// The state of the schedule page that the sequence and timelapse
// calculators open: the frames of their request, the brightness of the chosen
// subjects at each and the plan rows solved from it, the auto-exposure
// controller and the Auto Shoot runs. Reads the "exp." settings, the lens,
// the reference place, the skyglow and the framing each time its rows are
// asked for, and recomputes them only when one of them changed. UI loop only.
// The shots of schedule rows with brackets expanded: a row with a bracket of
// more than one frame, a positive step and a reference exposure gives its
// frames from −(frames − 1) / 2 to +(frames − 1) / 2 steps around the
// reference shutter (snapped to the standard speeds); any other row its
// planned exposure.
std::vector<common::ExposureSetting> staticBracketShots(const std::vector<EclipseExposureRow>& rows, bool bracketsOn);

// A line of the Auto Shoot start check.
enum class NoticeColour { text, statusCaution, statusBad };
struct PreflightNotice {
  std::string text;
  NoticeColour colour = NoticeColour::text;
  bool blocking = false;
};

// What one tick of the schedule page asks of the view: the row to scroll
// into view, and the countdown beep to play.
struct ScheduleTickEffects {
  std::optional<int> scrollToRow;
  std::optional<ScheduleCountdown> beep;
  bool finalBeep = false;
};

class ShootSchedulePageState {
 public:
  explicit ShootSchedulePageState(ShootScheduleRequest request);
  ShootSchedulePageState(const ShootSchedulePageState&) = delete;
  ShootSchedulePageState& operator=(const ShootSchedulePageState&) = delete;
  ~ShootSchedulePageState();

  const ShootScheduleRequest& request() const { return request_; }

  // The frame times the rows are planned for ("exp.generic_interval" apart).
  std::vector<base::DateTime> scheduleSampleTimes() const;
  // One row per frame time; empty when no subject is selected or no limits
  // are known.
  const std::vector<EclipseExposureRow>& planRowsForSchedule();

  // The inputs of the rows as the settings hold them now.
  SequencePlanSettings planSettings() const;
  // The limits in force. For a schedule: the user's, the longest shutter cut
  // to the subjects' motion and to the shot interval less the active source's
  // overhead, narrowed to what that source offers. Otherwise the user's alone.
  std::optional<ExposureLimits> currentExposureLimits(bool forSchedule = true) const;
  // Settings for a target EV100 within the schedule's limits from the base
  // aperture, ISO and adjustment priority, snapped to the active source; none
  // without limits or when the snapped settings leave them.
  std::optional<ExposureTriple> solveWithCurrentLimits(double ev) const;
  // The capture less the controller's correction; unchanged while the
  // controller is off or the capture is kept as it is. None when no legal
  // exposure exists; strict, the controller then shows that it is at its
  // limit (and a later strict success clears that).
  std::optional<common::ExposureSetting> correctShotExposure(const common::ExposureSetting& capture, bool strict = true);

  ExposureRampController& rampController() { return ramp_; }
  ScheduleShotPlanner& shotPlanner() { return *planner_; }
  AutoShootSwitch& runController() { return *runController_; }

  // Whether Auto Shoot can run here: a connected camera that runs shots.
  bool autoShootAvailable() const { return scheduleRunsAvailable(); }
  // Arms or disarms Auto Shoot; an armed Auto Shoot runs while the
  // reminders run and a camera is connected.
  void toggleAutoShoot();
  // The run controller's hook for each run it starts: for staff users the
  // slot planning and the photo feedback; no hooks for everybody else.
  void attachScheduleToRun(ScheduleRun& run, const EclipseCameraLink& camera);
  // The plan rows as the frames the run is given, one per row.
  std::vector<common::ExposureSetting> shotsAsExposureSettings();

  // The rows the page lists: all plan rows up to 300, else a sample that
  // keeps the last row and the row at the window's anchor.
  std::vector<EclipseExposureRow> displayedScheduleRows();
  // The shots of the schedule for the cadence checks and the exports: the
  // rows with static bracket expansion; with staff tools, one shot per row at
  // the planned exposure (auto exposure off) or solved within the limits
  // (rows without a legal exposure give none).
  std::vector<common::ExposureSetting> plannedShots();
  // Whether auto exposure shapes the shots: the ramp's switch for staff
  // users, always for everybody else.
  bool autoExposureDrivesShots() const;
  // The cadence plan of plannedShots(), kept while the interval, the bracket
  // settings and the per-shot overhead stay the same.
  const CadencePlan& cadencePlan();
  std::optional<CadenceOverrun> cadenceOverrun();
  // Whether photo feedback fits the shooting cadence with this source: true
  // without staff tools, without a source or when its captures stay on the
  // card; else only with auto exposure on, a camera that hands frames back
  // and room for the feedback between every shot and the next.
  bool feedbackFitsCadence(const camera::AstroCaptureSource* source);
  // The planned exposure of the last row at or before `at` (the first row
  // before the schedule), after the ramp's correction when asked.
  std::optional<common::ExposureSetting> plannedExposureAt(base::DateTime at, bool rampAdjusted = true);

  // The bracket pill's choice: 0 frames turns brackets off, any other count
  // turns them on with that many frames.
  void onBracketShotsPicked(int count);
  // The interval pill's choice (seconds).
  void onIntervalPicked(double seconds);

  // Keeps an idle camera at the planned exposure for `at` while auto
  // exposure is on and no run shoots: writes it unless the camera already
  // holds it, and keeps what the camera reads back when that matches.
  // Failures are logged; a write overtaken by a newer one is dropped.
  QCoro::Task<> applyStandaloneExposure(base::DateTime at);
  bool standaloneWriteBusy() const { return aeTickBusy_; }
  const std::optional<common::ExposureSetting>& standaloneExposure() const { return standaloneExposure_; }
  // Bumped by every standalone write and camera change; an older write is stale.
  int aeEpoch = 0;

  // The live reminders ("Count down").
  bool remindersOn() const { return remindersOn_; }
  // Switches them on (after the user confirmed) or off, and with them the
  // run of an armed Auto Shoot; the ticker runs while they are on or auto
  // exposure is on.
  void setRemindersOn(bool on);
  bool tickerWanted() const { return remindersOn_ || ramp_.on(); }
  // One second of the ticker at `now`: the active row and the countdown beep.
  ScheduleTickEffects onTick(base::DateTime now);
  int lastActiveRow() const { return lastActiveRow_; }
  // The row the last tick found active, for the marker; -1 while reminders are off.
  int markedRow() const;
  bool autoShootPanelVisible = true;
  std::optional<base::DateTime> selectedTime;
  // Auto Shoot was stopped because the camera's host-image queue did not empty.
  bool hostRuntimeStopped = false;
  // The planned shot instants for the current interval.
  std::vector<std::int64_t> shotInstantsMs() const;

  // The auto exposure card's view of the Check Exposure run and Read Camera.
  bool aeCheckBusy = false;
  // Bumped by each check and each cancel; a check of an older one stops.
  int aeCheckGeneration = 0;
  bool aeCheckSlow = false;  // the check's time limit passed while the camera was busy
  bool aeCheckCancelRequested = false;
  std::optional<std::string> aeCheckError;  // the last failed check's reason
  bool readingCamera = false;
  std::optional<common::ExposureSetting> cameraExposure;  // what Read Camera found
  // The bracket of the running shoot: it did not fit the interval, or
  // covers fewer stops than asked.
  bool bracketBudgetExceeded = false;
  std::optional<double> bracketCoverageStops;
  double bracketTargetStops = 0;
  // Whether the page is shown; continuations of a closed page do nothing.
  bool pageShown = false;

  // The start of a Check Exposure run for a test photo of `shutterSeconds`:
  // a new generation and epoch, the check's fields reset, and its time limit
  // (the shutter plus 25 s) started on `clock`. Answers the generation.
  int beginExposureCheck(double shutterSeconds, camera::CameraClock& clock);
  // A check step may go on: the page is shown, the check is current and not
  // cancelled, auto exposure is on and `source` is still the active source.
  bool checkStillValid(int generation, const camera::AstroCaptureSource* source) const;
  // The time limit passed: the check turns slow and cancelled, and the
  // feedback in flight is cancelled.
  void onCheckTimeout(int generation);
  // The check is over: not busy, not slow, its time limit stopped.
  void finishCheck();
  // Keeps the exposure the camera reports (none unless ISO, f-number and
  // shutter are all reported).
  void storeCameraExposure(const camera::AstroCaptureSource& source);
  // Read Camera: keeps the exposure an idle camera reports now; nothing
  // while a read runs or the camera is busy.
  void readCameraExposure(const camera::AstroCaptureSource& source);
  // The card's switch: a new epoch, the ramp on or off, the standalone
  // exposure forgotten and a running shoot stopped; on, the idle camera is
  // brought to the planned exposure.
  void setAutoExposure(bool on);
  // The Check button while a check runs: cancels it and its feedback.
  void cancelExposureCheck();
  // Drops the ramp's pending feedback and cancels the camera's feedback
  // fetch; a failure of the latter is logged.
  QCoro::Task<> cancelExposureCheckFeedback();
  // What the card's status sentence depends on.
  AutoExposureStatusFacts autoExposureFacts() const;
  // Whether `source` is the camera remote's shoot controller, which meters
  // photos sent back; false while the camera remote offers none.
  static bool isShootController(const camera::AstroCaptureSource* source);

  // Another capture source (or one that names another camera):
  // every check and write in flight turns stale, what was read of the old
  // camera is forgotten and the ramp starts over.
  void onWatchedSourceChanged();
  // While the ramp meters or has corrected from a photo, the exposure read
  // from the camera before no longer holds.
  void onRampOrRunnerChanged();
  // One of the exposure inputs changed (the "exp." limits, base settings,
  // brackets, interval, subjects and priorities, the lens and the camera
  // body): the ramp takes the priorities and the lens's frame share, the
  // camera's exposure read before is forgotten, a running shoot is stopped
  // so an armed Auto Shoot starts again with the new shots, and with auto
  // exposure on the idle camera is brought to the new plan.
  void onExposureInputsChanged();

  // Hears the card's fields change.
  platform::ListenerHandle addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
  void notifyChanged() { listeners_.notify(); }

 private:
  std::string cameraKey() const;

  ShootScheduleRequest request_;
  std::uint64_t requestIdentity_;
  ExposureRampController ramp_;
  std::unique_ptr<ScheduleShotPlanner> planner_;
  std::unique_ptr<AutoShootSwitch> runController_;
  std::optional<std::string> rowsKey_;
  std::vector<EclipseExposureRow> rows_;
  bool remindersOn_ = false;
  int lastActiveRow_ = -1;
  std::int64_t lastCountdownEntry_ = 0;
  int lastCountdownSecond_ = 0;
  std::optional<CadencePlan> cadencePlanCache_;
  bool aeTickBusy_ = false;
  std::weak_ptr<camera::AstroCaptureSource> standaloneCamera_;
  std::optional<common::ExposureSetting> standaloneExposure_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string cadencePlanKey_;
  std::unique_ptr<camera::CameraTimer> checkLimit_;
  void forgetCamera();
  camera::AstroCaptureSource* watchedSource_ = nullptr;
  std::string watchedSourceId_;
  platform::ListenerHandle sourceListener_;
  platform::ListenerHandle rampListener_;
  std::vector<platform::ListenerHandle> inputListeners_;
  platform::ListenerList<> listeners_;
};

}  // namespace orvane::planning
