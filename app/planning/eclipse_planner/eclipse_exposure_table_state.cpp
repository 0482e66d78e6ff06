/*
 * Turns one eclipse, the planning place and the exposure settings into table rows, and keeps them
 * current while the page is shown. Work runs in two stages: rebuildSchedule derives the schedule
 * from contacts, place and filter, then rebuildRows solves it with the settings, sky, shutter cap
 * and camera bracket. Listeners pick the cheapest stage that covers a change, down to a bare view
 * refresh. initExposureTable comes first, and onFirstFrame then builds the first schedule and
 * requests the forecast. The run controller reads the clock and the shots back through callbacks
 * into this object.
 */
#include "planning/eclipse_planner/eclipse_exposure_table_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astronomy/engine/sun_shortcuts.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/net/network_time.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "planning/eclipse_planner/core/eclipse_exposure_rows.h"
#include "planning/eclipse_planner/core/eclipse_exposure_schedule.h"
#include "planning/eclipse_planner/eclipse_shot_list.h"
#include "planning/exposure/core/exposure_ladders.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

// The overload for an optional contact passes a missing one on as none, so phases that do not
// occur stay absent from the schedule's input.
std::int64_t ms(const base::ZonedDateTime& t) { return t.millisecondsSinceEpoch(); }
std::optional<std::int64_t> ms(const std::optional<astro::EclipseContact>& c) {
  return c ? std::optional(ms(c->time)) : std::nullopt;
}

// Second and third contact are optional because a partial eclipse has neither. The fields are
// filled by position, so the order here must match the struct.
SolarScheduleContacts solarContacts(const astro::LocalSolarEclipseSummary& s) {
  return {s.kind, ms(s.firstContact.time), ms(s.secondContact), ms(s.greatest.time), ms(s.thirdContact),
          ms(s.fourthContact.time)};
}

LunarScheduleContacts lunarContacts(const LunarLocalCircumstances& l) {
  return {ms(l.penumbralBegin.time), ms(l.partialBegin), ms(l.totalBegin), ms(l.greatest.time),
          ms(l.totalEnd),            ms(l.partialEnd),   ms(l.penumbralEnd.time)};
}

// A sensor of 36 × 24 mm and 45 megapixels when none is selected.
common::CameraSensor limitSensor() {
  if (const auto& selected = common::selectedCameraNotifier().value()) return *selected;
  common::CameraSensor sensor = common::fallbackCameraBody();
  sensor.megapixels = 45;
  return sensor;
}

std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

EclipseExposureTableState::EclipseExposureTableState(EclipseExposureTableInputs inputs, base::MessageLookup messages)
    : inputs_(std::move(inputs)), messages_(std::move(messages)) {}

// Dropping the listeners first keeps later setting changes from reaching a half-destroyed object.
// Resetting alive_ expires the weak pointer held by a pending fetchForecast, which then ends
// without touching members.
EclipseExposureTableState::~EclipseExposureTableState() {
  changeCounter_.setValue(changeCounter_.value() + 1);
  listeners_.clear();
  if (runController_) runController_->dispose();
  alive_.reset();
}

void EclipseExposureTableState::initExposureTable() {
  common::restoreExposureSettings();
  common::restoreFocalLengthPref();
  common::loadCameraBodyPrefs();
  listenToSettings();
  // Both callbacks capture this and are evaluated when the controller asks, so it sees the current
  // rows and the rehearsal clock rather than copies from set-up.
  runController_ = std::make_unique<AutoShootSwitch>([this] { return tableClock(); },
                                                     [this] { return shotsAsExposureSettings(*this); });
  listeners_.push_back(runController_->addListener([this] { refreshView(); }));
  if (const auto& listen = cameraRemoteHooksPort.get().listenToCameraLink) {
    listeners_.push_back(listen([this] { onCameraLinkChanged(); }));
  }
  // The starting value for onCameraLinkChanged, so the first link event rebuilds rows only if the
  // bracket really differs.
  lastCameraBracket_ = cameraBracket();
  // The run fires by the synchronised clock.
  platform::runDetached(common::ensureTimeSync());
  // Returns at once while schedule_ is empty; on a fresh object the rows first appear through
  // onFirstFrame.
  rebuildRows();
}

void EclipseExposureTableState::listenToSettings() {
  auto& s = common::exposureSettings();
  const auto rebuild = [this] { rebuildRows(); };
  const auto add = [this](platform::Listenable& notifier, std::function<void()> listener) {
    listeners_.push_back(notifier.addListener(std::move(listener)));
  };
  // These values enter the row solving or its shutter cap but not the schedule, so rebuilding the
  // rows is enough.
  for (platform::Listenable* notifier : std::initializer_list<platform::Listenable*>{
           &s.aperture, &s.iso, &common::lensFocalLengthMm(), &common::selectedCameraNotifier(),
           &common::cocPixelLevel(), &s.widestAperture, &s.narrowestAperture, &s.lowestIso, &s.maxUsableIso,
           &s.highestIso, &s.longestShutter, &s.shortestShutter, &s.rampingPriority, &s.trackerInUse,
           &s.trackerLongest, &s.bracketsOn, &s.useCameraBracket, &s.bracketShots}) {
    add(*notifier, rebuild);
  }
  add(s.bracketMode, [this] {
    rebuildRows();
    ensureRowKeys(false);
  });
  // The intervals are no input to the rows. They are part of the shot budget's key, so a refresh
  // is enough for the budget to be computed anew when next asked for.
  add(s.partialInterval, [this] { refreshView(); });
  add(s.totalityInterval, [this] { refreshView(); });
  // Only a solar eclipse's partial phases are shot through the filter.
  add(s.solarFilterId, [this] {
    // The filter's stops go into the schedule itself, so rebuilding only the rows would keep the
    // old filter's exposures.
    if (solar()) rebuildSchedule();
  });
  // The altitudes, and with them the extinction and the rows shown, belong
  // to the planning place.
  add(common::PlanningContext::instance().place(), [this] { rebuildSchedule(); });
}

// Link events can arrive without a bracket change, for instance with a new per-frame time. Rows
// are solved again only when the bracket's presence, frames or step differ; otherwise the view
// alone refreshes.
void EclipseExposureTableState::onCameraLinkChanged() {
  const auto bracket = cameraBracket();
  const auto same = [](const std::optional<CameraBracket>& a, const std::optional<CameraBracket>& b) {
    return a.has_value() == b.has_value() && (!a || (a->frames == b->frames && a->step == b->step));
  };
  if (!same(bracket, lastCameraBracket_)) {
    lastCameraBracket_ = bracket;
    rebuildRows();
  } else {
    refreshView();
  }
}

void EclipseExposureTableState::refreshView() {
  // Counting up gives a new value for each refresh, so the notifier has a change to report.
  if (shown_) changed_.setValue(changed_.value() + 1);
}

std::pair<double, double> EclipseExposureTableState::planningPlace() const {
  return {common::readReferenceLatitude(), common::readReferenceLongitude()};
}

void EclipseExposureTableState::onFirstFrame() {
  // An existing schedule makes further calls return, so the forecast is not requested again from
  // here.
  if (!shown_ || schedule_) return;
  rebuildSchedule();
  const auto [latitude, longitude] = planningPlace();
  if (eclipseForecastHooksPort.get().fetchAtmosphereEstimate) {
    platform::runDetached(fetchForecast(greatestEclipseMs(), latitude, longitude));
  }
}

// Time and place are taken by value because the coroutine outlives its caller's locals.
QCoro::Task<> EclipseExposureTableState::fetchForecast(std::int64_t timeMs, double latitude, double longitude) {
  std::weak_ptr<bool> alive = alive_;
  // Copied into the coroutine, so the function object stays valid during the wait even if the port
  // is given another one.
  const auto fetch = eclipseForecastHooksPort.get().fetchAtmosphereEstimate;
  const auto estimate = co_await fetch(timeMs, latitude, longitude);
  // Must stay directly after the wait: the page may have been destroyed meanwhile, and any member
  // access before this test would use freed memory.
  if (alive.expired()) co_return;
  applyForecastAtmosphere(estimate);
}

void EclipseExposureTableState::applyForecastAtmosphere(const std::optional<AtmosphereEstimate>& estimate) {
  // An empty estimate leaves an earlier forecast in place.
  if (!shown_ || !estimate) return;
  forecastAtmosphere_ = estimate;
  rebuildRows();
}

void EclipseExposureTableState::rebuildSchedule() {
  if (!shown_) return;
  // The cached row drawings belong to the old schedule, so they go before the new one is built.
  discCache_.clear();
  shadeCache_.clear();
  const auto [latitude, longitude] = planningPlace();
  const double stops = ndFilterById(common::exposureSettings().solarFilterId.value()).stops;
  std::optional<SolarScheduleContacts> solar;
  std::optional<LunarScheduleContacts> lunar;
  if (inputs_.solar) solar = solarContacts(*inputs_.solar);
  if (inputs_.lunar) lunar = lunarContacts(*inputs_.lunar);
  schedule_ = buildEclipseExposureSchedule(messages_, lunar, solar, latitude, longitude, stops);
  loading_ = false;
  // Comes after schedule_ is set, since the rows and the tracker-less shutter limit both read it.
  rebuildRows();
}

void EclipseExposureTableState::rebuildRows() {
  if (!shown_ || !schedule_) return;
  const auto& s = common::exposureSettings();
  EclipseExposureRowSettings settings;
  settings.shortestShutter = s.shortestShutter.value();
  settings.longestShutter = s.longestShutter.value();
  settings.aperture = s.aperture.value();
  settings.narrowestAperture = s.narrowestAperture.value();
  settings.widestAperture = s.widestAperture.value();
  settings.iso = static_cast<int>(s.iso.value());
  settings.isoFloor = static_cast<int>(s.lowestIso.value());
  settings.isoMaxUsable = static_cast<int>(s.maxUsableIso.value());
  settings.isoCeiling = static_cast<int>(s.highestIso.value());
  settings.rampingPriority = s.rampingPriority.value();
  settings.bracketsOn = s.bracketsOn.value();
  // Any stored value but 1 counts as mode 0, matching the test in bracketsInCoverageMode.
  settings.bracketMode = s.bracketMode.value() == 1 ? 1 : 0;
  settings.bracketShots = s.bracketShots.value();
  settings.skyDimmingEv = effectiveAtmosphere().cloudDimmingEv;
  // With a tracker its own longest time caps the shutter; without one the cap comes from focal
  // length, sensor, circle of confusion and declination.
  settings.shutterCap = s.trackerInUse.value() ? std::optional(s.trackerLongest.value()) : noTrackerShutterLimit();
  settings.cameraBracket = cameraBracket();
  rows_ = buildExposureRows(*schedule_, settings);
  ensureRowKeys(false);
  // The budget's key does not describe the rows, so the cache must be dropped here or an aperture
  // change would return the old budget.
  cachedBudget_.reset();
  cachedBudgetKey_.clear();
  refreshView();
}

void EclipseExposureTableState::ensureRowKeys(bool visibleOnly) {
  const std::size_t count = visibleOnly ? visibleRows().size() : rows_.size();
  // Keys survive a rebuild that leaves the count unchanged, so the views keep their identity. On
  // another count all are replaced by unused numbers: keys 1 to 12 become 13 to 25 when a 13th row
  // appears.
  if (rowKeys_.size() == count) return;
  rowKeys_.clear();
  for (std::size_t i = 0; i < count; ++i) rowKeys_.push_back(nextRowKey_++);
}

std::vector<EclipseExposureRow> EclipseExposureTableState::visibleRows() const {
  VisibleRowRules rules;
  rules.lunar = !solar();
  rules.bracketsOn = common::exposureSettings().bracketsOn.value();
  rules.coverageMode = bracketsInCoverageMode();
  // Only the umbral contacts are collected, not the penumbral ones; a partial lunar eclipse has no
  // totality contacts and adds just two.
  if (inputs_.lunar) {
    for (const auto& contact : {inputs_.lunar->partialBegin, inputs_.lunar->totalBegin, inputs_.lunar->totalEnd,
                                inputs_.lunar->partialEnd}) {
      if (contact) rules.umbralContactsMs.push_back(ms(contact->time));
    }
  }
  rules.moonriseLabel = message("text_moonrise");
  rules.moonsetLabel = message("text_moonset");
  return visibleExposureRows(rows_, rules, [this](std::int64_t t) { return bodyAltitudeAt(t); });
}

double EclipseExposureTableState::bodyAltitudeAt(std::int64_t timeMs) const {
  const auto [latitude, longitude] = planningPlace();
  return solar() ? astro::sunAltitudeAt(timeMs, latitude, longitude) : astro::moonAltitudeAt(timeMs, latitude, longitude);
}

bool EclipseExposureTableState::bracketsInCoverageMode() const {
  const auto& s = common::exposureSettings();
  return s.bracketsOn.value() && s.bracketMode.value() != 1;
}

std::optional<CameraBracket> EclipseExposureTableState::cameraBracket() const {
  if (!common::exposureSettings().useCameraBracket.value()) return std::nullopt;
  const auto camera = currentEclipseCameraLink();
  // A bracket needs at least two frames and a positive step; the negated comparison also refuses a
  // NaN step.
  if (!camera || !camera->bracket || camera->bracket->frames <= 1 || !(camera->bracket->step > 0)) return std::nullopt;
  return camera->bracket;
}

std::optional<double> EclipseExposureTableState::noTrackerShutterLimit() const {
  // The declination comes from the schedule, so before the first one there is no limit to give.
  if (!schedule_) return std::nullopt;
  const common::CameraSensor sensor = limitSensor();
  const double coc = common::circleOfConfusionMm(sensor, common::cocPixelLevel().value());
  return noTrackerShutterLimitSeconds(common::lensFocalLengthMm().value(), sensor.widthMm, coc,
                                      schedule_->declinationDeg);
}

AtmosphereEstimate EclipseExposureTableState::effectiveAtmosphere() const {
  // The qualifier is needed: the bare name would find this member instead of the namespace
  // function. A sky condition chosen by the user is passed along with the forecast.
  return planning::effectiveAtmosphere(userSkyCondition_, forecastAtmosphere_);
}

std::vector<RowChangeFlags> EclipseExposureTableState::rowChangeFlags(std::span<const EclipseExposureRow> rows) const {
  return exposureRowChangeFlags(rows, [this](std::int64_t t) { return bodyAltitudeAt(t); });
}

std::int64_t EclipseExposureTableState::greatestEclipseMs() const {
  // A solar eclipse's greatest moment here can lie an hour or more from the
  // catalogue's global peak; the place's own is the one that is seen.
  if (inputs_.solar) return ms(inputs_.solar->greatest.time);
  if (inputs_.lunar) return ms(inputs_.lunar->greatest.time);
  return inputs_.entry.peakMs;
}

std::optional<std::string> EclipseExposureTableState::horizonWarning() const {
  // Measured at the place's own greatest moment when circumstances are present; an altitude of
  // exactly 0 already warns.
  if (bodyAltitudeAt(greatestEclipseMs()) > 0) return std::nullopt;
  return message(solar() ? "eclipse_exposure_sun_below" : "eclipse_exposure_moon_below");
}

// The offset is added to the synchronised time, so a rehearsal clock keeps running: an offset of
// 3,600,000 ms shows one hour ahead. The UTC flag is carried over.
base::DateTime EclipseExposureTableState::tableClock() const {
  const base::DateTime now = common::syncedNow();
  if (!rehearsing_) return now;
  return base::DateTime::fromMillisecondsSinceEpoch(now.millisecondsSinceEpoch() + rehearsalOffsetMs_, now.isUtc());
}

void EclipseExposureTableState::setUserSkyCondition(std::optional<SkyCondition> condition) {
  userSkyCondition_ = condition;
  rebuildRows();
}

void EclipseExposureTableState::setRehearsal(bool rehearsing, std::int64_t offsetMs) {
  rehearsing_ = rehearsing;
  // Cleared when rehearsal ends, so rehearsalOffsetMs never reports a leftover offset.
  rehearsalOffsetMs_ = rehearsing ? offsetMs : 0;
  refreshView();
}

double EclipseExposureTableState::cameraOverheadMs() const {
  const auto camera = currentEclipseCameraLink();
  return camera && camera->perFrameMs ? *camera->perFrameMs : kDefaultCameraOverheadMs;
}

EclipseShotBudget EclipseExposureTableState::cachedShotBudget() {
  const double overhead = cameraOverheadMs();
  const auto& s = common::exposureSettings();
  // Intervals of 10 and 2 s with brackets on give a key starting 10|2|true. Whatever else shapes
  // the shots must reach the cache through the reset in rebuildRows.
  const std::string key = numberText(s.partialInterval.value()) + "|" + numberText(s.totalityInterval.value()) + "|" +
                          (s.bracketsOn.value() ? "true" : "false") + "|" + std::to_string(s.bracketShots.value()) +
                          "|" + numberText(overhead);
  if (cachedBudget_ && cachedBudgetKey_ == key) return *cachedBudget_;
  cachedBudgetKey_ = key;
  const auto shots = shotsAsExposureSettings(*this);
  cachedBudget_ = shotBudget(shots, 0, overhead);
  return *cachedBudget_;
}

// Not const, because asking for the warning may fill the budget cache.
std::optional<BurstWarning> EclipseExposureTableState::burstWarning() {
  const auto& s = common::exposureSettings();
  return burstWarningFor(cachedShotBudget().longestBurstMs, s.partialInterval.value(), s.totalityInterval.value());
}

void EclipseExposureTableState::toggleScheduleRun() {
  // There is no controller until initExposureTable has run.
  if (!runController_) return;
  auto shots = shotsAsExposureSettings(*this);
  const auto warning = burstWarning();
  // A set toggle takes over entirely and receives the shots and the warning. The fallback below
  // passes neither, as the controller has its own callback for the shots.
  if (runToggle_) {
    runToggle_(*runController_, std::move(shots), warning);
    return;
  }
  if (runController_->armed) {
    disarmAutoShoot(*runController_);
  } else {
    armAutoShoot(*runController_);
  }
}

}  // namespace orvane::planning
