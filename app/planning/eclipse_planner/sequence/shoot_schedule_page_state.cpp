#include "planning/eclipse_planner/sequence/shoot_schedule_page_state.h"

#include <atomic>
#include <cstdio>

#include "common/context/planning_place.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "planning/eclipse_planner/core/eclipse_exposure_table_rows.h"
#include "planning/eclipse_planner/core/eclipse_shot_timeline.h"
#include "common/net/network_time.h"

namespace orvane::planning {
namespace {

std::uint64_t nextRequestIdentity() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// The selected body, else a 36 × 24 mm sensor of 45 megapixels.
common::CameraSensor limitSensor() {
  if (const auto& selected = common::selectedCameraNotifier().value()) return *selected;
  common::CameraSensor sensor = common::fallbackCameraBody();
  sensor.megapixels = 45;
  return sensor;
}

std::optional<double> noTrackerLimitAtEquator() {
  const common::CameraSensor sensor = limitSensor();
  const double coc = common::circleOfConfusionMm(sensor, common::cocPixelLevel().value());
  return noTrackerShutterLimitSeconds(common::lensFocalLengthMm().value(), sensor.widthMm, coc, 0);
}

}  // namespace

ShootSchedulePageState::ShootSchedulePageState(ShootScheduleRequest request)
    : request_(std::move(request)), requestIdentity_(nextRequestIdentity()) {
  common::restoreExposureSettings();
  const auto& settings = common::exposureSettings();
  planner_ = std::make_unique<ScheduleShotPlanner>(ScheduleShotServices{
      .rampOn = [this] { return ramp_.on(); },
      .solveCameraExposure = [this](double ev) { return solveCameraExposure(ev); },
      .correctShotExposure = [this](const common::ExposureSetting& capture,
                                    bool strict) { return correctShotExposure(capture, strict); },
      .measuredPhotoReturnMs = [this] { return ramp_.measuredPhotoReturnMs(); },
      .cameraLink = [] { return currentEclipseCameraLink(); },
      // Every run the controller starts is attached and counted, so the count names it.
      .currentRun = [this]() -> std::optional<std::uint64_t> {
        if (!runController_ || !runController_->currentRun()) return std::nullopt;
        return static_cast<std::uint64_t>(planner_->runCounter());
      },
      // Fetching a returned photo is the camera remote's: none is linked to meter.
      .meterReturnedPhoto = {},
      .planRows = [this]() -> const std::vector<EclipseExposureRow>& { return planRowsForSchedule(); },
      .genericInterval = [&settings] { return settings.genericInterval.value(); },
      .bracketsOn = [&settings] { return settings.bracketsOn.value(); },
      .bracketShots = [&settings] { return settings.bracketShots.value(); },
  });
  runController_ = std::make_unique<ScheduleRunController>(
      [] { return common::syncedNow(); }, [this] { return shotsAsExposureSettings(); },
      [this](ScheduleRun& run, const EclipseCameraLink& camera) { attachScheduleToRun(run, camera); });
}

ShootSchedulePageState::~ShootSchedulePageState() {
  runController_->dispose();
  disposeExposureRamp(ramp_);
}

std::vector<base::DateTime> ShootSchedulePageState::scheduleSampleTimes() const {
  return planning::scheduleSampleTimes(request_, common::exposureSettings().genericInterval.value());
}

SequencePlanSettings ShootSchedulePageState::planSettings() const {
  const auto& s = common::exposureSettings();
  SequencePlanSettings plan;
  plan.selectedSubjects = s.selectedSubjects.value();
  plan.genericInterval = s.genericInterval.value();
  plan.aperture = s.aperture.value();
  plan.iso = static_cast<int>(s.iso.value());
  plan.limits = {s.widestAperture.value(),
                 s.narrowestAperture.value(),
                 static_cast<int>(s.lowestIso.value()),
                 static_cast<int>(s.maxUsableIso.value()),
                 static_cast<int>(s.highestIso.value()),
                 s.shortestShutter.value(),
                 s.longestShutter.value(),
                 s.trackerInUse.value(),
                 s.trackerLongest.value()};
  plan.rampingPriority = s.rampingPriority.value();
  plan.bracketsOn = s.bracketsOn.value();
  plan.bracketShots = s.bracketShots.value();
  plan.focalLength = common::lensFocalLengthMm().value();
  plan.noTrackerLimit = noTrackerLimitAtEquator();
  const auto& hooks = eclipsePlannerHooksPort.get();
  plan.skyglow = hooks.skyglowExposureFactor ? hooks.skyglowExposureFactor() : 0;
  plan.latitude = common::readReferenceLatitude();
  plan.longitude = common::readReferenceLongitude();
  return plan;
}

std::optional<ExposureLimits> ShootSchedulePageState::currentExposureLimits(bool cut) const {
  const SequencePlanSettings plan = planSettings();
  const std::optional<ExposureLimits> limits = settingsExposureLimits(plan.limits);
  if (!limits || !cut) return limits;
  return cutToSubjectMotion(*limits, plan.limits.tracker, plan.selectedSubjects, plan.focalLength,
                            plan.noTrackerLimit);
}

std::optional<ExposureTriple> ShootSchedulePageState::solveCameraExposure(double ev) const {
  const std::optional<ExposureLimits> limits = currentExposureLimits();
  if (!limits) return std::nullopt;
  const auto& s = common::exposureSettings();
  const ExposureConstraints constraints = scheduleRowConstraints(
      *limits, s.aperture.value(), static_cast<int>(s.iso.value()), limits->longestShutter, s.rampingPriority.value());
  return solveExposureWithUsableIso(constraints, adjustmentOrder(constraints.priority), ev);
}

std::optional<common::ExposureSetting> ShootSchedulePageState::correctShotExposure(
    const common::ExposureSetting& capture, bool strict) {
  if (!ramp_.on() || capture.fixed) return capture;
  const std::optional<ExposureTriple> triple =
      solveCameraExposure(common::exposureValue100(capture) - ramp_.correctionEv());
  if (strict) ramp_.setAtExposureLimit(!triple);
  if (!triple) return std::nullopt;
  common::ExposureSetting corrected = capture;
  corrected.iso = triple->iso;
  corrected.fNumber = triple->fNumber;
  corrected.shutterSeconds = triple->shutterSeconds;
  return corrected;
}

std::string ShootSchedulePageState::cameraKey() const {
  if (!ramp_.on()) return "off";
  const std::optional<EclipseCameraLink> camera = currentEclipseCameraLink();
  if (!camera) return "on|none";
  char overhead[32];
  std::snprintf(overhead, sizeof overhead, "%.17g", camera->perFrameMs.value_or(kDefaultCameraOverheadMs));
  return "on|" + camera->identity + "|" + (camera->savesEveryFrameToHost ? "host" : "card") + "|" + overhead;
}

const std::vector<EclipseExposureRow>& ShootSchedulePageState::planRowsForSchedule() {
  const SequencePlanSettings settings = planSettings();
  const std::string key = sequencePlanCacheKey(std::to_string(requestIdentity_), cameraKey(), settings);
  if (rowsKey_ == key) return rows_;
  rowsKey_ = key;
  rows_.clear();
  const std::optional<ExposureLimits> limits = currentExposureLimits(ramp_.on());
  if (settings.selectedSubjects.empty() || !limits) return rows_;
  const auto& hooks = eclipsePlannerHooksPort.get();
  const std::vector<base::DateTime> times = scheduleSampleTimes();
  const std::vector<ScheduleFrameLights> frames = scheduleFrameLights(times, settings, hooks.inViewfinderFrame);
  rows_ = buildSequenceRows(frames, *limits, settings);
  return rows_;
}

std::vector<common::ExposureSetting> ShootSchedulePageState::shotsAsExposureSettings() {
  std::vector<common::ExposureSetting> shots;
  for (const EclipseExposureRow& row : planRowsForSchedule()) {
    common::ExposureSetting shot;
    shot.time = row.time;
    shot.iso = row.exposure.iso;
    shot.fNumber = row.exposure.fNumber;
    shot.shutterSeconds = row.exposure.shutterSeconds;
    shot.label = row.note.value_or("");
    shots.push_back(std::move(shot));
  }
  return shots;
}

void ShootSchedulePageState::toggleAutoShoot() {
  ScheduleRunController& controller = *runController_;
  if (controller.running) {
    controller.running = false;
    controller.enabled = false;
    tryStartRun(controller);
    controller.notifyListeners();
    return;
  }
  controller.enabled = true;
  startScheduleRun(controller);
}

void ShootSchedulePageState::attachScheduleToRun(ScheduleRun& run, const EclipseCameraLink&) {
  planner_->noteRunAttached();
  if (auto* planning = dynamic_cast<ShotPlanningRun*>(&run)) {
    planning->setShotPlanning(
        [this](const std::vector<common::ExposureSetting>& due) { return planner_->planCaptureForDueShot(due); },
        [this](const common::ExposureSetting& capture) { planner_->afterScheduleCapture(capture); });
  }
}

}  // namespace orvane::planning
