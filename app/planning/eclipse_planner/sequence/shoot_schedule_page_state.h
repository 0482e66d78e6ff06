#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/exposure_ramp_controller.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/schedule_run_controller.h"
#include "planning/eclipse_planner/sequence/core/sequence_plan_rows.h"
#include "planning/eclipse_planner/sequence/core/shoot_schedule_request.h"
#include "planning/eclipse_planner/sequence/schedule_shot_planner.h"

namespace orvane::planning {

// A run that asks, shot by shot, what to fire and reports each capture.
// Runs of the camera remote that plan per shot implement it beside
// ScheduleRun; the schedule page installs its planning on them.
class ShotPlanningRun {
 public:
  using PlanShot = std::function<CapturePlan(const std::vector<common::ExposureSetting>& dueCaptures)>;
  using AfterCapture = std::function<void(const common::ExposureSetting& capture)>;
  virtual ~ShotPlanningRun() = default;
  virtual void setShotPlanning(PlanShot planShot, AfterCapture afterCapture) = 0;
};

// The state of the schedule page that the sequence and timelapse
// calculators open: the frames of their request, the brightness of the chosen
// subjects at each and the plan rows solved from it, the auto-exposure
// controller and the Auto Shoot runs. Reads the "exp." settings, the lens,
// the reference place, the skyglow and the framing each time its rows are
// asked for, and recomputes them only when one of them changed. UI loop only.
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
  // The limits without a camera, cut to the subjects' motion when asked.
  std::optional<ExposureLimits> currentExposureLimits(bool cut = true) const;
  // Settings for a target EV100 within the current limits from the base
  // aperture, ISO and adjustment priority; none without limits.
  std::optional<ExposureTriple> solveCameraExposure(double ev) const;
  // The capture less the controller's correction; unchanged while the
  // controller is off or the capture is kept as it is. None when no legal
  // exposure exists; strict, the controller then shows that it is at its
  // limit (and a later strict success clears that).
  std::optional<common::ExposureSetting> correctShotExposure(const common::ExposureSetting& capture, bool strict = true);

  ExposureRampController& rampController() { return ramp_; }
  ScheduleShotPlanner& shotPlanner() { return *planner_; }
  ScheduleRunController& runController() { return *runController_; }

  // Whether Auto Shoot can run here: a connected camera that runs shots.
  bool autoShootAvailable() const { return scheduleRunsAvailable(); }
  // Starts or stops Auto Shoot through the run controller.
  void toggleAutoShoot();
  // The run controller's hook for each run it starts.
  void attachScheduleToRun(ScheduleRun& run, const EclipseCameraLink& camera);
  // The plan rows as the frames the run is given, one per row.
  std::vector<common::ExposureSetting> shotsAsExposureSettings();

 private:
  std::string cameraKey() const;

  ShootScheduleRequest request_;
  std::uint64_t requestIdentity_;
  ExposureRampController ramp_;
  std::unique_ptr<ScheduleShotPlanner> planner_;
  std::unique_ptr<ScheduleRunController> runController_;
  std::optional<std::string> rowsKey_;
  std::vector<EclipseExposureRow> rows_;
};

}  // namespace orvane::planning
