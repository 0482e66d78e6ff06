/*
 * Turns one pass and the planner's choices into a time window, an exposure length, a frame plan
 * and the texts for them. The window functions are the base: the visible part plus lead time
 * decides bulb mode and bounds the plan, whose frames then feed the plan text and the preview
 * request. The exposure side reads the shared exposure settings and the skyglow port afresh on
 * each call, so the same pass can give another safe shutter after those change.
 */
#include "aerospace/station_transits/pass_shoot_planner_state.h"

#include <algorithm>
#include <cmath>

#include "aerospace/station_transits/core/pass_exposure_guide.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_pass_shoot_run.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::aerospace {
namespace {

double lightPollution() {
  // Calling an empty std::function throws, so the port's function is tested before the call.
  const auto& level = passShootSkyglowPort.get().lightPollutionLevel;
  const std::optional<double> value = level ? level() : std::nullopt;
  return value.value_or(0.0);
}

std::int64_t windowWholeSeconds(const StationPass& pass, const PassShootPlannerState& state) {
  return passWindowDuration(pass, state).inSeconds();
}

}  // namespace

const std::vector<double>& passFocalLengthChoices() { return common::standardFocalLengths(); }

const std::vector<std::int64_t>& passIsoChoices() {
  // Copied from the ladder once, on the first call; being static, it keeps the returned reference
  // valid after the call.
  static const std::vector<std::int64_t> choices(common::kStandardIsoLadder.begin(), common::kStandardIsoLadder.end());
  return choices;
}

const std::vector<double>& passFNumberChoices() {
  static const std::vector<double> choices(common::kFNumberLadder.begin(), common::kFNumberLadder.end());
  return choices;
}

std::vector<int> passLeadTimeChoices() {
  std::vector<int> seconds;
  for (int s = 2; s <= 15; ++s) seconds.push_back(s);
  return seconds;
}

PassShootPlannerState createPassShootPlannerState(const StationPass& pass) {
  PassShootPlannerState state;
  const double safe = passSafeShutter(pass);
  state.frameLength = base::Duration::seconds(clampedPassExposureSeconds(safe));
  // The window here uses the default lead time of 5 s: 60 s of visibility gives 70 s, so a safe
  // exposure of 70 s or more starts in bulb mode. A later change of leadTime moves the window but
  // does not revisit this flag. frameLength is filled in either case, ready for when bulb is off.
  state.bulb = safe >= static_cast<double>(windowWholeSeconds(pass, state));
  return state;
}

// Lead time and exposure are not part of the key, so changing them leaves the pass's key the same.
PassShootKey passShootKeyOf(const StationPass& pass) {
  return {.start = pass.visibleSummary.visibleStart, .objectName = pass.objectName};
}

base::DateTime passWindowStart(const StationPass& pass, const PassShootPlannerState& state) {
  return pass.visibleSummary.visibleStart.subtract(state.leadTime);
}

base::DateTime passWindowEnd(const StationPass& pass, const PassShootPlannerState& state) {
  return pass.visibleSummary.visibleEnd.add(state.leadTime);
}

base::Duration passWindowDuration(const StationPass& pass, const PassShootPlannerState& state) {
  return passWindowEnd(pass, state).difference(passWindowStart(pass, state));
}

double passSafeShutter(const StationPass& pass) {
  const auto& exposure = common::exposureSettings();
  return passSafeShutterSeconds(static_cast<double>(exposure.iso.value()), exposure.aperture.value(),
                                pass.visibleSummary.sunAltitudeAtStart, lightPollution());
}

StationPassShotPlan currentPassShotPlan(const StationPass& pass, const PassShootPlannerState& state) {
  const base::Duration length = state.bulb ? passWindowDuration(pass, state) : state.frameLength;
  // The window's end goes before its start in this call; both are DateTime values, so a swap would
  // still compile.
  return buildPassShotPlan(length, passWindowEnd(pass, state), passWindowStart(pass, state));
}

std::string recommendedShutterText(const l10n::cards::Messages& messages, double safeSeconds, base::Duration window) {
  // Same test as in createPassShootPlannerState, on the unclamped value; the clamp only shapes the
  // number shown. The caller supplies the window, so a longer lead time can turn "Bulb" into
  // seconds.
  if (safeSeconds >= static_cast<double>(window.inSeconds())) return messages.stationPassesShootBulb();
  return std::to_string(clampedPassExposureSeconds(safeSeconds)) + "s";
}

std::string passShutterLabel(const l10n::cards::Messages& messages, const PassShootPlannerState& state) {
  if (state.bulb) return messages.stationPassesShootBulb();
  return std::to_string(state.frameLength.inSeconds()) + "s";
}

std::string passPlanText(const l10n::cards::Messages& messages, const StationPassShotPlan& plan) {
  // front() on an empty vector is undefined, hence the test first. Only the first frame is
  // measured, so a frame of another length does not show in the text.
  const std::int64_t firstSeconds =
      plan.frames.empty() ? 0 : plan.frames.front().end.difference(plan.frames.front().start).inSeconds();
  if (plan.frames.size() > 1) {
    return messages.stationPassesShootPlanSplit(static_cast<std::int64_t>(plan.frames.size()), firstSeconds);
  }
  return messages.stationPassesShootPlanSingle(firstSeconds);
}

std::optional<double> recommendedFocalForPass(const StationPass& pass) {
  const VisiblePassSummary& s = pass.visibleSummary;
  const common::CameraSensor sensor = common::selectedCameraNotifier().value().value_or(common::fallbackCameraBody());
  // Calls the overload that takes points and sensor size, not itself. Each point is given as
  // elevation, then azimuth.
  return recommendedFocalForPass({s.startElevation, s.startAzimuth}, {s.peakElevation, s.peakAzimuth},
                                 {s.endElevation, s.endAzimuth}, sensor.widthMm, sensor.heightMm,
                                 passFocalLengthChoices());
}

PassAutoShootStatus passAutoShootStatus() {
  // The shared pointer held here keeps the run alive while its phase and start are read.
  const std::shared_ptr<StationPassShootRun> run = currentShootRun();
  if (!run) return {};
  switch (run->phase) {
    case ShootRunPhase::capturing:
    case ShootRunPhase::betweenFrames:
      return {.capturing = true};
    case ShootRunPhase::waiting:
      // Rounded up, so 3.2 s reads as 4 and 0 appears only once the start is reached; a start
      // already past also gives 0.
      return {.capturing = false, .secondsToStart = static_cast<int>(std::max(0.0, std::ceil(secondsToFirstFrame(*run))))};
    default:
      return {};
  }
}

std::optional<PassPreviewRequest> passPreviewRequest(const StationPass& pass, const StationPassShotPlan& plan) {
  if (plan.frames.empty()) return std::nullopt;
  PassPreviewRequest request{.objectName = pass.objectName,
                             .elementSet = pass.elementSet,
                             .siteLatitude = pass.siteLatitude,
                             .siteLongitude = pass.siteLongitude,
                             .frames = {}};
  for (const PassShotFrame& frame : plan.frames) request.frames.push_back({frame.start, frame.end});
  return request;
}

}  // namespace orvane::aerospace
