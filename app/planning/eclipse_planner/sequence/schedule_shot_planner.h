#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/core/exposure_solver.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/sequence/core/schedule_bracket_capacity.h"

namespace orvane::planning {

// What a schedule run fires for one due shot: the frames in firing order,
// the same frames after the auto-exposure correction, the time by which a
// bracket must be done and the time each frame costs beyond its shutter.
struct CapturePlan {
  std::vector<common::ExposureSetting> members;
  std::vector<common::ExposureSetting> correctedMembers;
  std::optional<base::DateTime> deadline;
  int perFrameOverheadMs = 0;
};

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

// What the planning reads of the page, the auto-exposure controller and the
// camera. Empty members answer as if no camera were connected: the controller
// off, no exposure solvable, corrections unchanged, no photo fetched.
struct ScheduleShotServices {
  std::function<bool()> rampOn;
  // An exposure for a target EV100 within the camera's limits, or none.
  std::function<std::optional<ExposureTriple>(double ev)> solveWithCurrentLimits;
  // The capture with the current correction, or none when no legal exposure
  // exists (strict: the controller then shows its limit).
  std::function<std::optional<common::ExposureSetting>(const common::ExposureSetting&, bool strict)>
      correctShotExposure;
  std::function<std::optional<int>()> measuredPhotoReturnMs;
  std::function<std::optional<EclipseCameraLink>()> cameraLink;
  // Identity of the run controller's current run; none without one.
  std::function<std::optional<std::uint64_t>()> currentRun;
  // Fetches and meters a reference frame's returned photo within the budget
  // (ms), the cadence check waived.
  std::function<void(const common::ExposureSetting&, int budgetMs)> meterReturnedPhoto;
  std::function<const std::vector<EclipseExposureRow>&()> planRows;
  std::function<double()> genericInterval;  // "exp.generic_interval", seconds
  std::function<bool()> bracketsOn;         // "exp.brackets_on"
  std::function<int()> bracketShots;        // "exp.bracket_shots"
};

// The bracket planning of Auto Shoot on the schedule page: which frames a
// due shot becomes and whether they fit the frame interval. UI loop only.
class ScheduleShotPlanner {
 public:
  explicit ScheduleShotPlanner(ScheduleShotServices services);

  // The run's shot-planning hook; the first capture is the shot.
  CapturePlan planCaptureForDueShot(const std::vector<common::ExposureSetting>& dueCaptures);
  // The run's after-capture hook: meters a reference frame's photo.
  void afterScheduleCapture(const common::ExposureSetting& capture);
  // Counts a run the controller starts.
  void noteRunAttached() { ++runCounter_; }

  BracketPlan bracketPlanForShot(const common::ExposureSetting& shot, bool bracketsOn);
  // Member 0 is the shot (the reference, darkest); each further one a step
  // brighter; every member corrected. None when a solve or correction fails.
  std::optional<CapturePlan> buildBracketMembers(const common::ExposureSetting& shot, const BracketPlan& plan,
                                                 bool strict = false);
  bool bracketFitsInterval(const CapturePlan& plan);
  // The largest of n, n − 2, … above 1 with which every plan row's bracket
  // fits the interval; 1 when none does.
  int largestFittingBracket(int frames);
  int perFrameOverheadMs();
  int photoFeedbackAllowanceMs();
  // The camera's own per-frame time, else the default overhead.
  int cameraOverheadMs();

  // Kept after each group on a camera that saves every frame (ms).
  void noteHostQueueDrain(int milliseconds);

  bool bracketDoesNotFit() const { return bracketDoesNotFit_; }
  // (reachable span, row span) in EV when the fired bracket falls short.
  const std::optional<std::pair<double, double>>& partialBracketNote() const { return partialBracketNote_; }
  int fittingFrameCount() const { return fittingFrameCount_; }
  int runCounter() const { return runCounter_; }

 private:
  // Of the current rows and frame limit; one pass over the rows, so not kept.
  BracketCapacity capacity() const;
  double interval() const;
  const std::vector<EclipseExposureRow>& rows() const;

  ScheduleShotServices services_;
  int fittingFrameCount_ = 1;
  std::optional<std::uint64_t> runSeen_;
  bool bracketDoesNotFit_ = false;
  std::optional<std::pair<double, double>> partialBracketNote_;
  int runCounter_ = 0;
  std::optional<int> longestDrainMs_;
};

}  // namespace orvane::planning
