/*
 * Turns an eclipse shooting window and the shared exposure settings into timed shots, hands them
 * to Auto Shoot runs, and keeps the page's camera, exposure-check and countdown state in step.
 * Settings are snapshotted, turned into exposure limits and solved into cached rows, which the
 * shot lists, the displayed rows and the tick read. The shot planner and the run controller call
 * back into the page, so they are built with it and quieted before it goes. Asynchronous work is
 * matched against aeEpoch, aeCheckGeneration and the alive_ token, so a late answer for an old
 * camera, setting or page is dropped.
 */
#include "planning/eclipse_planner/sequence/shoot_schedule_page_state.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "common/context/planning_place.h"
#include "common/format/value_formatters.h"
#include "common/net/network_time.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"
#include "planning/eclipse_planner/core/eclipse_exposure_table_rows.h"
#include "planning/eclipse_planner/core/eclipse_shot_timeline.h"
#include "planning/eclipse_planner/reminders/eclipse_reminders.h"
#include "planning/eclipse_planner/sequence/camera_exposure_limits.h"
#include "planning/eclipse_planner/sequence/schedule_run_hooks.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"
#include "platform/core/async.h"
#include "platform/core/listenable.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

// Numbers start at 1 and go up by one per request. The counter is atomic, so two callers cannot
// draw the same number. The identity becomes part of the row cache key.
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

// The last argument is fixed at 0, so the limit moves only with the focal length, the sensor and
// the pixel-level setting, not with the selected subjects. It reads the same fallback sensor as
// limitSensor when no body is selected.
std::optional<double> noTrackerLimitAtEquator() {
  const common::CameraSensor sensor = limitSensor();
  const double coc = common::circleOfConfusionMm(sensor, common::cocPixelLevel().value());
  return noTrackerShutterLimitSeconds(common::lensFocalLengthMm().value(), sensor.widthMm, coc, 0);
}

}  // namespace

// Order matters here: saved settings are restored before the window's interval is set, the planner
// exists before the controller whose runs use it, and the listeners are attached last, once the
// objects their handlers use are in place.
ShootSchedulePageState::ShootSchedulePageState(ShootScheduleRequest request)
    : request_(std::move(request)), requestIdentity_(nextRequestIdentity()) {
  common::restoreExposureSettings();
  // The page starts at the window's own interval (5 s when it has none).
  common::setGenericInterval(static_cast<double>(request_.interval.inMilliseconds()) / 1000.0);
  // The lambdas below capture this reference, which names the shared settings object and not a
  // local copy, so they stay usable after the constructor returns and read current values on each
  // call.
  const auto& settings = common::exposureSettings();
  planner_ = std::make_unique<ScheduleShotPlanner>(ScheduleShotServices{
      .rampOn = [this] { return ramp_.on(); },
      .solveWithCurrentLimits = [this](double ev) { return solveWithCurrentLimits(ev); },
      .correctShotExposure = [this](const common::ExposureSetting& capture,
                                    bool strict) { return correctShotExposure(capture, strict); },
      .measuredPhotoReturnMs = [this] { return ramp_.measuredPhotoReturnMs(); },
      .cameraLink = [] { return currentEclipseCameraLink(); },
      // Every run the controller starts is attached and counted, so the count names it.
      .currentRun = [this]() -> std::optional<std::uint64_t> {
        // The controller is created after the planner, so this callback must cope with a null
        // controller as well as with one that has no runner.
        if (!runController_ || !runController_->runner()) return std::nullopt;
        return static_cast<std::uint64_t>(planner_->runCounter());
      },
      // A run's returned photos are metered by its own hooks (attachScheduleRunHooks).
      .meterReturnedPhoto = {},
      .planRows = [this]() -> const std::vector<EclipseExposureRow>& { return planRowsForSchedule(); },
      .genericInterval = [&settings] { return settings.genericInterval.value(); },
      .bracketsOn = [&settings] { return settings.bracketsOn.value(); },
      .bracketShots = [&settings] { return settings.bracketShots.value(); },
  });
  // The controller asks for shots through a callback instead of holding a list, so a run started
  // later is built from the settings of that moment.
  runController_ = std::make_unique<AutoShootSwitch>(
      [] { return common::syncedNow(); }, [this] { return shotsAsExposureSettings(); },
      [this](ScheduleRun& run, const EclipseCameraLink& camera) { attachScheduleToRun(run, camera); });
  // The present camera is noted before listening starts, so a later notification with the same
  // source and id is not taken for a camera change.
  if (const auto& source = camera::activeCaptureSource().value()) {
    watchedSource_ = source.get();
    watchedSourceId_ = source->sourceId();
  }
  sourceListener_ = camera::activeCaptureSource().addListener([this] { onWatchedSourceChanged(); });
  auto& s = common::exposureSettings();
  // All these inputs lead to one handler, which refreshes the ramp and stops a current run. A new
  // setting that changes the planned exposures has to be added here, or a run would go on with the
  // old shots.
  for (platform::Listenable* input : std::initializer_list<platform::Listenable*>{
           &s.aperture, &s.iso, &s.widestAperture, &s.narrowestAperture, &s.lowestIso, &s.maxUsableIso,
           &s.highestIso, &s.longestShutter, &s.shortestShutter, &s.rampingPriority, &s.trackerInUse,
           &s.trackerLongest, &s.bracketsOn, &s.bracketShots, &s.genericInterval, &s.selectedSubjects,
           &s.exposurePriorities, &common::lensFocalLengthMm(), &common::selectedCameraNotifier(),
           &common::cocPixelLevel()}) {
    inputListeners_.push_back(input->addListener([this] { onExposureInputsChanged(); }));
  }
  // The ramp gets its priorities and frame fraction before its listener is attached, so this
  // seeding does not call back into a page still under construction.
  ramp_.applyExposurePriorities(s.exposurePriorities.value());
  ramp_.setSubjectFrameFraction(subjectFrameFraction(common::lensFocalLengthMm().value()));
  rampListener_ = ramp_.addListener([this] { onRampOrRunnerChanged(); });
}

// Teardown first makes pending work stale, then cuts the incoming notifications, and only then
// disposes the controller and the ramp.
ShootSchedulePageState::~ShootSchedulePageState() {
  // Writes still in flight find the page gone.
  alive_.reset();
  ++aeCheckGeneration;
  ++aeEpoch;
  // Listeners go before the controller and the ramp are disposed, so a change reported during that
  // teardown cannot run a handler on a half-destroyed page.
  sourceListener_.remove();
  rampListener_.remove();
  for (platform::ListenerHandle& listener : inputListeners_) listener.remove();
  checkLimit_.reset();
  runController_->dispose();
  disposeExposureRamp(ramp_);
}

std::vector<base::DateTime> ShootSchedulePageState::scheduleSampleTimes() const {
  // The namespace qualifier is needed: inside the class the bare name finds this member, which
  // hides the free function taking the request and the interval.
  return planning::scheduleSampleTimes(request_, common::exposureSettings().genericInterval.value());
}

// Reads the settings afresh on each call and keeps nothing, so two calls around a settings change
// can differ. Callers that need consistent values take one snapshot and pass it on, as
// planRowsForSchedule does.
SequencePlanSettings ShootSchedulePageState::planSettings() const {
  const auto& s = common::exposureSettings();
  SequencePlanSettings plan;
  plan.selectedSubjects = s.selectedSubjects.value();
  plan.genericInterval = s.genericInterval.value();
  plan.aperture = s.aperture.value();
  plan.iso = static_cast<int>(s.iso.value());
  // These values are matched by position, not by name, and several share a type. Swapping two of
  // them would still compile, for instance the shortest shutter, which comes before the longest
  // one.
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
  // Without a hook the skyglow factor is 0, so the plan can still be built when nobody supplies
  // one.
  plan.skyglow = hooks.skyglowExposureFactor ? hooks.skyglowExposureFactor() : 0;
  plan.latitude = common::readReferenceLatitude();
  plan.longitude = common::readReferenceLongitude();
  return plan;
}

// Gives either the user's own limits or the limits for a real schedule, which add the camera, its
// per-frame overhead, the interval and the sky limit. No value means that no exposure is allowed,
// and callers then plan nothing.
std::optional<ExposureLimits> ShootSchedulePageState::currentExposureLimits(bool forSchedule) const {
  const SequencePlanSettings plan = planSettings();
  const ExposureLimitSettings& u = plan.limits;
  // With a tracker in use its own longest shutter replaces the general one; the two are not
  // combined.
  const double longest = u.tracker ? u.trackerLongest : u.longestShutter;
  if (!forSchedule) {
    // An interval longer than any shutter: only the user's limits apply.
    return cameraExposureLimits(nullptr, 0, u.isoCeiling, u.isoMaxUsable, u.isoFloor, u.narrowestAperture,
                                u.widestAperture, 1 + longest, longest, u.shortestShutter);
  }
  // The sky limit can only shorten the shutter. With a longest shutter of 30 s and a sky limit of
  // 2.5 s, 2.5 s is passed on; with no sky limit it stays 30 s.
  const std::optional<double> sky =
      skyShutterLimit(u.tracker, plan.selectedSubjects, plan.focalLength, plan.noTrackerLimit);
  const std::optional<EclipseCameraLink> link = currentEclipseCameraLink();
  const double overheadMs = link && link->perFrameMs ? *link->perFrameMs : kDefaultCameraOverheadMs;
  return cameraExposureLimits(camera::activeCaptureSource().value().get(), static_cast<int>(std::lround(overheadMs)),
                              u.isoCeiling, u.isoMaxUsable, u.isoFloor, u.narrowestAperture, u.widestAperture,
                              plan.genericInterval, sky ? std::min(longest, *sky) : longest, u.shortestShutter);
}

// Solves for the given EV with the current ISO and aperture settings as inputs. No value comes
// back when no exposure fits, and callers have to handle that.
std::optional<ExposureTriple> ShootSchedulePageState::solveWithCurrentLimits(double ev) const {
  const auto& s = common::exposureSettings();
  return solveExposureWithin(currentExposureLimits(), camera::activeCaptureSource().value().get(),
                             static_cast<int>(s.iso.value()), s.rampingPriority.value(), ev, s.aperture.value());
}

// Shifts a planned shot by the ramp's correction and solves it again within the current limits. A
// fixed shot, or any shot while the ramp is off, comes back unchanged. Only a strict call updates
// the ramp's at-limit flag, so a non-strict one can probe without changing that state.
std::optional<common::ExposureSetting> ShootSchedulePageState::correctShotExposure(
    const common::ExposureSetting& capture, bool strict) {
  if (!ramp_.on() || capture.fixed) return capture;
  // A positive correction lowers the EV and so asks for more light: a shot at EV 12 with a
  // correction of +1 is solved for EV 11, which is twice the exposure.
  const std::optional<ExposureTriple> triple =
      solveWithCurrentLimits(common::exposureValue100(capture) - ramp_.correctionEv());
  if (strict) ramp_.setAtExposureLimit(!triple);
  if (!triple) return std::nullopt;
  // Starting from a copy keeps the time, the label and the other fields; only the exposure triple
  // is replaced.
  common::ExposureSetting corrected = capture;
  corrected.iso = triple->iso;
  corrected.fNumber = triple->fNumber;
  corrected.shutterSeconds = triple->shutterSeconds;
  return corrected;
}

// With the ramp off the key is the same for all cameras, because the rows then use the user's
// limits alone and a camera change need not rebuild them. With it on, the identity, the delivery
// mode and the overhead each make a new key.
std::string ShootSchedulePageState::cameraKey() const {
  if (!ramp_.on()) return "off";
  const std::optional<EclipseCameraLink> camera = currentEclipseCameraLink();
  if (!camera) return "on|none";
  char overhead[32];
  // Seventeen significant digits tell any two different doubles apart, so even a tiny change in
  // overhead changes the key. The longest such text still fits the buffer.
  std::snprintf(overhead, sizeof overhead, "%.17g", camera->perFrameMs.value_or(kDefaultCameraOverheadMs));
  return "on|" + camera->identity + "|" + (camera->savesEveryFrameToHost ? "host" : "card") + "|" + overhead;
}

// Rebuilds the rows only when the key of request, camera and settings changes. The returned
// reference points at the page's own vector, so a later call with a new key replaces its contents;
// copy what must outlast that.
const std::vector<EclipseExposureRow>& ShootSchedulePageState::planRowsForSchedule() {
  const SequencePlanSettings settings = planSettings();
  const std::string key = sequencePlanCacheKey(std::to_string(requestIdentity_), cameraKey(), settings);
  if (rowsKey_ == key) return rows_;
  // The key is stored before the early return below, so an empty result for no subjects or no
  // legal exposure is cached too and not worked out again on each call.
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

// Gives one shot per row at the row's own exposure, without expanding brackets. This is the list
// the run controller starts its runs from.
std::vector<common::ExposureSetting> ShootSchedulePageState::shotsAsExposureSettings() {
  std::vector<common::ExposureSetting> shots;
  for (const EclipseExposureRow& row : planRowsForSchedule()) {
    common::ExposureSetting shot;
    shot.time = row.time;
    shot.iso = row.exposure.iso;
    shot.fNumber = row.exposure.fNumber;
    shot.shutterSeconds = row.exposure.shutterSeconds;
    shot.label = row.subLabel.value_or("");
    shots.push_back(std::move(shot));
  }
  return shots;
}

void ShootSchedulePageState::toggleAutoShoot() {
  AutoShootSwitch& controller = *runController_;
  if (controller.armed) {
    disarmAutoShoot(controller);
    return;
  }
  armAutoShoot(controller);
}

// The hooks have to be in place before the run starts. ShootPlanRunner is both a ScheduleRun and a
// ShotPlanningRun, so for staff users it passes both casts below and gets the planning as well as
// the metering hooks.
void ShootSchedulePageState::attachScheduleToRun(ScheduleRun& run, const EclipseCameraLink&) {
  // Counted before the staff check, so the number handed out as the current run's identity changes
  // with each attached run, whoever the user is.
  planner_->noteRunAttached();
  // The schedule shapes and meters its runs for staff users only; for
  // everybody else a run fires the plan as given.
  if (!eclipseStaffToolsEnabled()) return;
  if (auto* planning = dynamic_cast<ShotPlanningRun*>(&run)) {
    planning->setShotPlanning(
        [this](const std::vector<common::ExposureSetting>& due) { return planner_->planCaptureForDueShot(due); },
        [this](const common::ExposureSetting& capture) { planner_->afterScheduleCapture(capture); });
  }
  if (auto* runner = dynamic_cast<ShootPlanRunner*>(&run)) {
    attachScheduleRunHooks(*runner, ramp_,
                           {.intervalSeconds = [] { return common::exposureSettings().genericInterval.value(); },
                            .frameOverheadMs = [this] { return planner_->cameraOverheadMs(); }});
  }
}

}  // namespace orvane::planning

namespace orvane::planning {

// Expands each bracketed row into single frames around its base exposure. Five frames with a step
// of 1 give offsets -2 to 2, so a base of 1/100 s aims at 1/400, 1/200, 1/100, 1/50 and 1/25 s
// before each is moved to the nearest shutter speed. ISO and aperture stay those of the base.
std::vector<common::ExposureSetting> staticBracketShots(const std::vector<EclipseExposureRow>& rows, bool bracketsOn) {
  std::vector<common::ExposureSetting> shots;
  for (const EclipseExposureRow& row : rows) {
    common::ExposureSetting shot;
    shot.time = row.time;
    shot.label = row.subLabel.value_or("");
    // A row lacking a base exposure, a positive step or more than one frame falls back to a single
    // shot at its planned exposure, so no row is lost.
    const bool bracket = bracketsOn && row.bracket && row.bracket->frames > 1 && row.bracket->step > 0 &&
                         row.bracketBaseExposure;
    if (!bracket) {
      shot.iso = row.exposure.iso;
      shot.fNumber = row.exposure.fNumber;
      shot.shutterSeconds = row.exposure.shutterSeconds;
      shots.push_back(std::move(shot));
      continue;
    }
    const ExposureTriple& reference = *row.bracketBaseExposure;
    const int half = (row.bracket->frames - 1) / 2;
    for (int k = -half; k <= half; ++k) {
      // Each frame copies the row's time. Because these frames also stand next to each other,
      // groupBySlot puts them into one slot.
      common::ExposureSetting frame = shot;
      frame.iso = reference.iso;
      frame.fNumber = reference.fNumber;
      frame.shutterSeconds = common::nearestShutterSpeed(reference.shutterSeconds * std::exp2(k * row.bracket->step));
      frame.bracketStep = row.bracket->step;
      shots.push_back(std::move(frame));
    }
  }
  return shots;
}

// Taken from the sample times and not from the rows, so the instants are there even when no
// exposure can be solved.
std::vector<std::int64_t> ShootSchedulePageState::shotInstantsMs() const {
  std::vector<std::int64_t> instants;
  for (const base::DateTime& time : scheduleSampleTimes()) instants.push_back(time.millisecondsSinceEpoch());
  return instants;
}

// The anchor is the first row whose time equals the requested one to the millisecond. Without a
// match the row choice is made with no anchor. The result is a copy, so it outlives a rebuild of
// the cached rows.
std::vector<EclipseExposureRow> ShootSchedulePageState::displayedScheduleRows() {
  const std::vector<EclipseExposureRow>& rows = planRowsForSchedule();
  std::optional<std::size_t> anchor;
  if (request_.anchorTime) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].time.millisecondsSinceEpoch() == request_.anchorTime->millisecondsSinceEpoch()) {
        anchor = i;
        break;
      }
    }
  }
  std::vector<EclipseExposureRow> shown;
  for (const std::size_t i : displayedRowIndices(rows.size(), anchor)) shown.push_back(rows[i]);
  return shown;
}

bool ShootSchedulePageState::autoExposureDrivesShots() const { return eclipseStaffToolsEnabled() ? ramp_.on() : true; }

// Non-staff users get the static brackets. Staff users get one shot per row, solved again from the
// row's EV while auto exposure drives the shots, or kept as planned when it does not.
std::vector<common::ExposureSetting> ShootSchedulePageState::plannedShots() {
  const std::vector<EclipseExposureRow>& rows = planRowsForSchedule();
  if (!eclipseStaffToolsEnabled()) return staticBracketShots(rows, common::exposureSettings().bracketsOn.value());
  const bool keep = !autoExposureDrivesShots();
  std::vector<common::ExposureSetting> shots;
  for (const EclipseExposureRow& row : rows) {
    std::optional<ExposureTriple> exposure = row.exposure;
    // The capture sources of this build report no current exposure, so a kept
    // shot takes the planned one.
    if (!keep) exposure = solveWithCurrentLimits(row.ev);
    // A row whose EV has no solution within the limits is left out, so this list can be shorter
    // than the rows and must not be matched to them by index.
    if (!exposure) continue;
    common::ExposureSetting shot;
    shot.time = row.time;
    shot.iso = exposure->iso;
    shot.fNumber = exposure->fNumber;
    shot.shutterSeconds = exposure->shutterSeconds;
    shot.label = row.subLabel.value_or("");
    // A kept shot is marked fixed, which makes correctShotExposure hand it back untouched even if
    // the ramp is on.
    shot.fixed = keep;
    shots.push_back(std::move(shot));
  }
  return shots;
}

const CadencePlan& ShootSchedulePageState::cadencePlan() {
  const auto& s = common::exposureSettings();
  const int overhead = planner_->cameraOverheadMs();
  const std::string key = common::formatNumberTrimmed(s.genericInterval.value()) + "|" +
                          (s.bracketsOn.value() ? "true" : "false") + "|" + std::to_string(s.bracketShots.value()) +
                          "|" + std::to_string(overhead);
  if (cadencePlanCache_ && cadencePlanKey_ == key) return *cadencePlanCache_;
  cadencePlanKey_ = key;
  std::vector<CadenceShot> shots;
  for (const common::ExposureSetting& shot : plannedShots()) {
    shots.push_back({shot.time.millisecondsSinceEpoch(), shot.iso, shot.fNumber, shot.shutterSeconds});
  }
  cadencePlanCache_ = buildCadencePlan(shots, 0.0, overhead);
  return *cadencePlanCache_;
}

std::optional<CadenceOverrun> ShootSchedulePageState::cadenceOverrun() {
  return planning::cadenceOverrun(static_cast<double>(cadencePlan().longestBusyMs),
                                  common::exposureSettings().genericInterval.value());
}

// Answers true when the question does not arise: no staff tools, no source, or photos that do not
// go to the computer. Otherwise the ramp must be on and the source able to return frames before
// the shutter times, overhead and feedback allowance are weighed against the interval.
bool ShootSchedulePageState::feedbackFitsCadence(const camera::AstroCaptureSource* source) {
  if (!eclipseStaffToolsEnabled() || source == nullptr || !source->deliversToComputer()) return true;
  if (!ramp_.on() || !source->canReturnCapturedFrame()) return false;
  std::vector<double> shutters;
  for (const common::ExposureSetting& shot : plannedShots()) shutters.push_back(shot.shutterSeconds);
  return feedbackFitsInterval(shutters, common::exposureSettings().genericInterval.value(), planner_->cameraOverheadMs(),
                              planner_->photoFeedbackAllowanceMs());
}

// Picks the last row at or before the given instant, which relies on rows in ascending time. With
// rows at 10:00:00 and 10:00:05, 10:00:07 picks the second, while 09:59:00 picks the first. No
// value means no rows or, when adjusted, no legal exposure.
std::optional<common::ExposureSetting> ShootSchedulePageState::plannedExposureAt(base::DateTime at, bool rampAdjusted) {
  const std::vector<EclipseExposureRow>& rows = planRowsForSchedule();
  if (rows.empty()) return std::nullopt;
  const EclipseExposureRow* pick = &rows.front();
  for (const EclipseExposureRow& row : rows) {
    if (row.time.millisecondsSinceEpoch() > at.millisecondsSinceEpoch()) break;
    pick = &row;
  }
  common::ExposureSetting shot;
  shot.time = pick->time;
  shot.iso = pick->exposure.iso;
  shot.fNumber = pick->exposure.fNumber;
  shot.shutterSeconds = pick->exposure.shutterSeconds;
  shot.label = pick->subLabel.value_or("");
  // The strict correction also records on the ramp whether this exposure hit the limit.
  return rampAdjusted ? correctShotExposure(shot, true) : std::optional(shot);
}

namespace {

bool sameTriple(const common::ExposureSetting& a, const common::ExposureSetting& b) {
  return a.iso == b.iso && a.fNumber == b.fNumber && a.shutterSeconds == b.shutterSeconds;
}

}  // namespace

// Puts the planned exposure on the camera while no run exists, since a run writes its own
// exposures. The busy flag keeps writes from overlapping, and the exposure counts as reached only
// once the camera reports it back.
QCoro::Task<> ShootSchedulePageState::applyStandaloneExposure(base::DateTime at) {
  if (!ramp_.on() || aeTickBusy_ || runController_->runner()) co_return;
  const std::shared_ptr<camera::AstroCaptureSource> source = camera::activeCaptureSource().value();
  if (!source || !source->connected() || source->busy() || !source->canChangeSettings() ||
      source->shutterSettable() == false) {
    co_return;
  }
  const std::optional<common::ExposureSetting> target = plannedExposureAt(at, true);
  if (!target) co_return;
  // A confirmed exposure belongs to one camera. With another source it is forgotten, so the new
  // camera is written to even if the target is the same.
  if (standaloneCamera_.lock() != source) {
    standaloneCamera_ = source;
    standaloneExposure_.reset();
  }
  const std::optional<common::ExposureSetting> current = source->currentExposure();
  // Already there, or written and the camera reports nothing to compare.
  if (standaloneExposure_ && sameTriple(*standaloneExposure_, *target) && (!current || sameTriple(*current, *target))) {
    co_return;
  }
  // Nothing suspends between the check at the top and this line, so a second call cannot slip in
  // and start its own write.
  aeTickBusy_ = true;
  const int epoch = ++aeEpoch;
  // The page can be destroyed while the write is awaited. The weak token is a local, so it can be
  // tested afterwards without touching the page.
  std::weak_ptr<bool> alive = alive_;
  bool written = false;
  try {
    co_await source->applyExposure(*target, current);
    written = true;
  } catch (const std::exception& error) {
    platform::logLine(std::string("schedule shoot: standalone exposure failed — ") + error.what());
  }
  if (alive.expired()) co_return;
  // If the epoch moved, the ramp went off or the camera changed during the write, the result
  // describes an old state and is not recorded.
  if (written && aeEpoch == epoch && ramp_.on() && camera::activeCaptureSource().value() == source) {
    const std::optional<common::ExposureSetting> readBack = source->currentExposure();
    if (readBack && common::sameExposureSetting(*target, &*readBack)) {
      standaloneExposure_ = readBack;
    } else {
      standaloneExposure_.reset();
      platform::logLine("schedule shoot: standalone exposure was not confirmed by readback");
    }
  }
  // Reached after a failed write as well as a good one, so an error does not block later writes. A
  // run is then tried again, and listeners are told only if that reports a start.
  aeTickBusy_ = false;
  if (startRunIfReady(*runController_)) runController_->notifyListeners();
}

// Picking 0 switches brackets off but leaves the stored count alone, so it is still there when
// they are switched on again.
void ShootSchedulePageState::onBracketShotsPicked(int count) {
  if (count == 0) {
    common::setBracketsOn(false);
    return;
  }
  common::setBracketsOn(true);
  common::setBracketShots(count);
}

void ShootSchedulePageState::onIntervalPicked(double seconds) { common::setGenericInterval(seconds); }

void ShootSchedulePageState::setRemindersOn(bool on) {
  if (on == remindersOn_) return;
  remindersOn_ = on;
  // The first tick after switching on scrolls to the active row.
  if (on) lastActiveRow_ = -1;
  eclipseRemindersActive().setValue(on);
  // Auto Shoot shoots while the alerts run.
  setAlertWindowOpen(*runController_, on);
}

int ShootSchedulePageState::markedRow() const { return remindersOn_ ? lastActiveRow_ : -1; }

// Works out what this tick should do and returns it for the caller to carry out. It remembers the
// last active row and countdown second, so several ticks within one second do not repeat a scroll
// or a beep.
ScheduleTickEffects ShootSchedulePageState::onTick(base::DateTime now) {
  ScheduleTickEffects effects;
  if (!remindersOn_) return effects;
  std::vector<std::int64_t> instants;
  for (const EclipseExposureRow& row : displayedScheduleRows()) instants.push_back(row.time.millisecondsSinceEpoch());
  if (instants.empty()) return effects;
  const std::int64_t nowMs = now.millisecondsSinceEpoch();
  const int active = activeRowIndex(nowMs, instants);
  if (active != lastActiveRow_) {
    lastActiveRow_ = active;
    // A negative index means no active row. It is remembered but does not scroll, so the next real
    // row counts as a change.
    if (active >= 0) effects.scrollToRow = active;
  }
  const std::optional<ScheduleCountdown> countdown = countdownFor(nowMs, instants);
  // Entry and second are compared together: a new entry that happens to show the same second still
  // sounds.
  if (!countdown || (countdown->entryKeyMs == lastCountdownEntry_ && countdown->second == lastCountdownSecond_)) {
    return effects;
  }
  lastCountdownEntry_ = countdown->entryKeyMs;
  lastCountdownSecond_ = countdown->second;
  // With Auto Shoot armed, a countdown through 3, 2, 1 is silent until 1; otherwise each of those
  // seconds beeps. The final flag is set from 1 on in both cases.
  effects.finalBeep = countdown->second < 2;
  // While Auto Shoot runs only the last second sounds.
  if (effects.finalBeep || !runController_->armed) effects.beep = countdown;
  return effects;
}

}  // namespace orvane::planning

namespace orvane::planning {

// Starts a check and returns its generation, which the caller passes to checkStillValid after each
// wait. Raising the counter makes an earlier check stale, and the flags and error it left behind
// are cleared.
int ShootSchedulePageState::beginExposureCheck(double shutterSeconds, camera::CameraClock& clock) {
  const int generation = ++aeCheckGeneration;
  ++aeEpoch;
  aeCheckBusy = true;
  aeCheckSlow = false;
  aeCheckCancelRequested = false;
  aeCheckError.reset();
  hostRuntimeStopped = false;
  // A 2.5 s test exposure gets 2500 + 25000 = 27500 ms. Rounding up keeps a part of a millisecond
  // from being cut off.
  cameraExposure.reset();
  // A long test exposure gets its own length on top of the transfer margin.
  const auto limit = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(shutterSeconds * 1000)) + 25000);
  std::weak_ptr<bool> alive = alive_;
  // The token is tested before the page is used, as the timer may fire once the page is gone.
  checkLimit_ = clock.start(limit, false, [this, alive, generation] {
    if (!alive.expired()) onCheckTimeout(generation);
  });
  notifyChanged();
  return generation;
}

// The source is compared by address only and never dereferenced here, so a pointer to a camera
// that has since been replaced may be passed in.
bool ShootSchedulePageState::checkStillValid(int generation, const camera::AstroCaptureSource* source) const {
  return pageShown && aeCheckGeneration == generation && !aeCheckCancelRequested && ramp_.enabled() &&
         camera::activeCaptureSource().value().get() == source;
}

// The generation stays as it is and the check stays busy; the cancel flag alone makes
// checkStillValid fail. The busy state ends with finishCheck.
void ShootSchedulePageState::onCheckTimeout(int generation) {
  if (!pageShown || aeCheckGeneration != generation) return;
  aeCheckSlow = true;
  aeCheckCancelRequested = true;
  notifyChanged();
  platform::runDetached(cancelExposureCheckFeedback());
}

// Dropping the timer keeps a finished check from being reported as slow. An error, if there is
// one, stays for the status display until the next check begins.
void ShootSchedulePageState::finishCheck() {
  checkLimit_.reset();
  aeCheckBusy = false;
  aeCheckSlow = false;
  notifyChanged();
}

void ShootSchedulePageState::storeCameraExposure(const camera::AstroCaptureSource& source) {
  cameraExposure = source.currentExposure();
  notifyChanged();
}

// The flag guards against re-entry: storing the exposure notifies listeners, and one of them may
// ask for another read before this one has returned.
void ShootSchedulePageState::readCameraExposure(const camera::AstroCaptureSource& source) {
  if (readingCamera || source.busy()) return;
  // The sources report their exposure as they last read it; there is no
  // separate property refresh to wait for.
  readingCamera = true;
  storeCameraExposure(source);
  readingCamera = false;
  notifyChanged();
}

// The order counts: the epoch is raised so a write in flight cannot record its result, and the
// confirmed exposure is dropped so the next target is written afresh. The standalone write comes
// after the runner is told to stop, because it does nothing while a runner exists.
void ShootSchedulePageState::setAutoExposure(bool on) {
  if (on == ramp_.enabled()) return;
  ++aeEpoch;
  ramp_.setEnabled(on);
  hostRuntimeStopped = false;
  standaloneExposure_.reset();
  if (runController_->runner()) runController_->stopRunner();
  if (on) platform::runDetached(applyStandaloneExposure(common::syncedNowUtc()));
  notifyChanged();
}

// Raises the generation, so the running check and its timeout both become stale. Calling it with
// no check running does nothing.
void ShootSchedulePageState::cancelExposureCheck() {
  if (!aeCheckBusy) return;
  ++aeCheckGeneration;
  aeCheckCancelRequested = true;
  platform::runDetached(cancelExposureCheckFeedback());
  if (pageShown) notifyChanged();
}

// Cancels the ramp's own feedback first, then the camera's if a hook is set. Nothing after the
// wait touches the page, so it may be destroyed meanwhile; a failure is only logged.
QCoro::Task<> ShootSchedulePageState::cancelExposureCheckFeedback() {
  ramp_.cancelRampFeedback();
  if (!ramp_.cancelCameraFeedback) co_return;
  // The ramp may be gone once the cancel answers; the copy stays.
  const std::function<QCoro::Task<>()> cancel = ramp_.cancelCameraFeedback;
  try {
    co_await cancel();
  } catch (const std::exception& error) {
    platform::logLine(std::string("schedule AE: feedback cancellation failed — ") + error.what());
  }
}

AutoExposureStatusFacts ShootSchedulePageState::autoExposureFacts() const {
  AutoExposureStatusFacts facts;
  facts.checkFailed = aeCheckError.has_value();
  facts.hostRuntimeStopped = hostRuntimeStopped;
  facts.checkSlow = aeCheckSlow;
  // Missing limits count as a problem only while auto exposure is enabled.
  facts.noLegalExposure = ramp_.enabled() && !currentExposureLimits().has_value();
  facts.bracketBudgetExceeded = bracketBudgetExceeded;
  facts.bracketCoverageStops = bracketCoverageStops;
  facts.bracketTargetStops = bracketTargetStops;
  facts.block = ramp_.block();
  facts.status = ramp_.status();
  facts.messageCode = ramp_.messageCode();
  return facts;
}

bool ShootSchedulePageState::isShootController(const camera::AstroCaptureSource* source) {
  const auto& hooks = cameraRemoteHooksPort.get();
  return source != nullptr && hooks.isShootController && hooks.isShootController(*source);
}

// Both pointer and id are compared, because a new source can land at the address of a freed one
// and one source can change its id. A notification that changes neither leaves the ramp and the
// readings alone.
void ShootSchedulePageState::onWatchedSourceChanged() {
  const std::shared_ptr<camera::AstroCaptureSource>& source = camera::activeCaptureSource().value();
  const std::string id = source ? source->sourceId() : std::string();
  if (source.get() == watchedSource_ && id == watchedSourceId_) return;
  watchedSource_ = source.get();
  watchedSourceId_ = id;
  forgetCamera();
}

// Both counters are raised so that neither a pending write nor a running check can store results
// of the former camera after the state is cleared.
void ShootSchedulePageState::forgetCamera() {
  ++aeEpoch;
  ++aeCheckGeneration;
  standaloneExposure_.reset();
  standaloneCamera_.reset();
  cameraExposure.reset();
  ramp_.resetExposureRamp();
  if (pageShown) notifyChanged();
}

// The ramp takes the new priorities and frame fraction first, so that the exposure written below,
// and the next run, already follow them.
void ShootSchedulePageState::onExposureInputsChanged() {
  ramp_.applyExposurePriorities(common::exposureSettings().exposurePriorities.value());
  ramp_.setSubjectFrameFraction(subjectFrameFraction(common::lensFocalLengthMm().value()));
  cameraExposure.reset();
  // A run keeps the shots it was started with; once stopped, the controller
  // starts another with the new ones while Auto Shoot stays armed.
  if (runController_->runner()) runController_->stopRunner();
  if (ramp_.enabled()) platform::runDetached(applyStandaloneExposure(common::syncedNow()));
  if (pageShown) notifyChanged();
}

void ShootSchedulePageState::onRampOrRunnerChanged() {
  using S = ScheduleAutoExposureStatus;
  const S status = ramp_.status();
  // The stored camera reading is dropped once metering or one of these results supersedes it.
  // Requiring a stored reading means listeners hear of this once, not on each ramp change.
  if (cameraExposure && (ramp_.metering() || status == S::adjustedFromPhoto || status == S::subjectUnlocated ||
                         status == S::targetsConflict || status == S::atRampingLimit)) {
    cameraExposure.reset();
    if (pageShown) notifyChanged();
  }
}

}  // namespace orvane::planning
