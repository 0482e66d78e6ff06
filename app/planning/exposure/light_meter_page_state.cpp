/*
 * Turns a stream of lux readings into a smoothed EV, solves one exposure value from it and can log
 * the readings with place and sky positions. Samples enter evWindow, and its median feeds both the
 * solution and the log. While metering, the solution is written to the shared exposure settings,
 * whose listeners call back here, so a change made elsewhere is solved again too. Recording needs
 * metering: starting it starts the meter, and stopping the meter ends it. Changes reach the page
 * through changed().
 */
#include "planning/exposure/light_meter_page_state.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "common/context/planning_place.h"
#include "common/format/value_formatters.h"
#include "common/settings/exposure_settings.h"
#include "common/settings/preference_readers.h"
#include "planning/exposure/core/light_meter_metering.h"
#include "platform/core/log.h"
#include "platform/core/platform_error.h"
#include "platform/core/preferences.h"
#include "platform/services/ambient_light_sensor.h"
#include "platform/services/screen_wake.h"

namespace orvane::planning {

// Each service is wrapped in a lambda, so building the struct calls none of them, and time and
// place are read afresh at each use.
LightMeterServices defaultLightMeterServices() {
  return {
      .ambientLightStream = [] { return platform::services::ambientLightStream(); },
      .keepScreenOn = [](bool on) { platform::services::keepScreenOn(on); },
      .share = [](platform::services::ShareRequest request) {
        return platform::services::shareContent(std::move(request));
      },
      .now = [] { return base::DateTime::now(); },
      .latitude = [] { return common::currentLatitude(); },
      .longitude = [] { return common::currentLongitude(); },
      .planningContextReady = [] { return common::isHomeScreenStateCreated(); },
  };
}

SkyPositions skyPositionsAt(const base::DateTime& time, double latitude, double longitude) {
  // All date fields have to come from the UTC time, as the day and even the year can differ from
  // the local ones: 00:30 on 1 January at UTC+2 is 22:30 on 31 December.
  const base::DateTime utc = time.toUtc();
  const int year = static_cast<int>(utc.year());
  const double seconds = utc.second() + utc.millisecond() / 1000.0;
  const astro::SunSkyState sun = astro::sunPositionAtCivilTime(latitude, longitude, year, utc.month(), utc.day(),
                                                               utc.hour(), utc.minute(), seconds, 0, 0);
  const astro::MoonSkyState moon = astro::computeMoonSkyState(latitude, longitude, year, utc.month(), utc.day(),
                                                              utc.hour(), utc.minute(), seconds, 0, 0);
  return {sun.altitude, sun.azimuth, moon.altitude, moon.azimuth};
}

LightMeterPageState::LightMeterPageState(LightMeterServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  recordTimer_.setInterval(kLogIntervalMs);
  QObject::connect(&recordTimer_, &QTimer::timeout, this, [this] { takeLogSample(); });
  // Comes before the listeners are added, so restoring the stored settings does not call back into
  // an object that is still being built.
  common::restoreExposureSettings();
  common::ExposureSettings& shared = common::exposureSettings();
  for (platform::Listenable* value : std::initializer_list<platform::Listenable*>{
           &shared.aperture, &shared.shutter, &shared.iso}) {
    exposureListeners_.push_back(value->addListener([this] { onExposureSettingsChanged(); }));
  }
  loadCalibrationOffset();
}

void LightMeterPageState::loadCalibrationOffset() {
  calibrationOffset =
      common::readPreferenceDouble(platform::Preferences::instance(), kLightMeterCalibrationKey).value_or(0.0);
  changed();
}

// Shuts down step by step and not through stopMetering, so onChanged does not run while the object
// is being destroyed. The screen hold is also released when the page closes during a recording.
LightMeterPageState::~LightMeterPageState() {
  recordTimer_.stop();
  services_.keepScreenOn(false);
  // The platform stream itself stays open for the next page.
  sensorSubscription_.reset();
}

void LightMeterPageState::changed() {
  if (onChanged) onChanged();
}

std::optional<double> LightMeterPageState::currentEv() const {
  // Only a positive reading (or one that is not a number) gives an EV.
  if (!lastLux || !(*lastLux > 0 || std::isnan(*lastLux))) return std::nullopt;
  return luxToEv100(*lastLux, calibrationOffset);
}

std::optional<double> LightMeterPageState::smoothedEv() const {
  // After metering stops the window is empty and the last reading takes over, which is why a new
  // solve target can still get a suggestion then.
  if (auto median = evWindowMedian(evWindow)) return median;
  return currentEv();
}

void LightMeterPageState::startMetering() {
  // A held subscription means the meter is already running; going on would clear the samples
  // gathered so far.
  if (sensorSubscription_) return;
  evWindow.clear();
  meteringActive = true;
  errorCode.reset();
  changed();
  sensorSubscription_ = services_.ambientLightStream().listen(
      [this](const double& lux) { onLightSample(lux); },
      [this](std::exception_ptr error) { onLightStreamError(std::move(error)); });
}

void LightMeterPageState::stopMetering() {
  // Recording ends first, because without the sensor its timer would go on logging the same last
  // reading.
  if (recording) stopRecording();
  sensorSubscription_.reset();
  evWindow.clear();
  // lastLux stays: the reading remains on screen.
  meteringActive = false;
  changed();
}

void LightMeterPageState::onLightSample(double lux) {
  const double ev = luxToEv100(lux, calibrationOffset);
  // 0 lux (or less) gives no EV and leaves the shown reading as it was.
  const std::optional<double> median = pushEvSample(evWindow, ev);
  // A rejected sample ends here, so lastLux, the solution and the page stay as they were.
  if (!median) return;
  lastLux = lux;
  // Solves from the median and not from this sample, which keeps a brief flicker from moving the
  // shared exposure: a window of 9, 10 and 14 solves for 10.
  solveExposure(true, *median);
  changed();
}

void LightMeterPageState::onLightStreamError(std::exception_ptr error) {
  std::string code = "UNAVAILABLE";
  // An exception_ptr can only be examined by rethrowing it. A PlatformError supplies its own code;
  // other exceptions are logged and keep "UNAVAILABLE".
  try {
    std::rethrow_exception(error);
  } catch (const platform::PlatformError& platformError) {
    code = platformError.code();
  } catch (const std::exception& other) {
    platform::logLine(std::string("[light meter] sensor stream failed: ") + other.what());
  } catch (...) {
    platform::logLine("[light meter] sensor stream failed");
  }
  // Resets the state directly and not through stopMetering, so the page is told once, with the
  // error code and the stopped state together. lastLux is kept, as it is after a normal stop.
  evWindow.clear();
  recordTimer_.stop();
  services_.keepScreenOn(false);
  errorCode = code;
  meteringActive = false;
  recording = false;
  sensorSubscription_.reset();
  changed();
}

// Solves for the value named by solveFor and sets the suggestion and the hint. It does not call
// changed() itself, so callers do that afterwards.
void LightMeterPageState::solveExposure(bool apply, double ev) {
  const common::ExposureSettings& shared = common::exposureSettings();
  const LightMeterSolution solution = solveLightMeterExposure(solveFor, ev, shared.aperture.value(),
                                                              shared.shutter.value(), shared.iso.value());
  // Set before the early return, so a dash can still come with a hint that explains it.
  hintKey = solution.hintKey ? std::optional<std::string>(std::string(*solution.hintKey)) : std::nullopt;
  if (!solution.snapped) {
    // With no value to offer, nothing is written and the shared exposure keeps its setting, even
    // with apply.
    suggestionText = QStringLiteral("—");
    return;
  }
  const double value = *solution.snapped;
  switch (solveFor) {
    case ExposureSolveTarget::iso:
      // In each case the text is set before the shared setter, because the setter can notify
      // onExposureSettingsChanged, which solves again and rebuilds the page before the call
      // returns.
      suggestionText = QStringLiteral("ISO %1").arg(static_cast<qint64>(value));
      if (apply) common::setIsoSetting(static_cast<std::int64_t>(value));
      break;
    case ExposureSolveTarget::aperture:
      suggestionText = QStringLiteral("f/") + QString::fromStdString(formatFNumber(value));
      if (apply) common::setExposureApertureSnapped(value);
      break;
    case ExposureSolveTarget::shutter:
      suggestionText = QString::fromStdString(common::formatExposureTime(value));
      if (apply) common::setExposureShutter(value);
      break;
  }
}

void LightMeterPageState::onSolveTargetChosen(ExposureSolveTarget target) {
  const std::optional<double> ev = smoothedEv();
  solveFor = target;
  // Cleared and shown before solving, so that without a reading the page does not keep the former
  // target's suggestion under the new target.
  suggestionText.reset();
  hintKey.reset();
  changed();
  if (ev) {
    // Applies only while metering; with the meter stopped, a new target shows its suggestion and
    // leaves the shared exposure alone.
    solveExposure(meteringActive, *ev);
    changed();
  }
}

void LightMeterPageState::onExposureSettingsChanged() {
  // Writing the solved value back notifies again; it solves to the same rung,
  // and a shared value set to what it holds does not notify, so this ends.
  if (meteringActive) {
    // A change to the solved value itself is overwritten here: with the shutter as target, a
    // shutter set elsewhere goes back to the metered one.
    if (auto ev = smoothedEv()) solveExposure(true, *ev);
  }
  changed();
}

bool LightMeterPageState::saveCalibrationOffset(double offset) {
  // The store cannot keep an infinite or not-a-number offset (it would drop
  // the key and lose the stored one): such an offset changes nothing.
  if (!std::isfinite(offset)) {
    platform::logLine("[light meter] calibration offset not saved: not a finite number");
    return false;
  }
  platform::Preferences::instance().setDouble(kLightMeterCalibrationKey, offset);
  // The window keeps its values: older ones with the former offset still
  // take part in the median until they drop out.
  calibrationOffset = offset;
  changed();
  return true;
}

void LightMeterPageState::startRecording() {
  if (recording) return;
  if (!meteringActive) startMetering();
  services_.keepScreenOn(true);
  recording = true;
  // Only raises the capacity, so a chart that has already grown keeps its size when recording
  // starts again.
  chartCapacity = std::max(chartCapacity, kMinimumChartCapacity);
  changed();
  // Takes the first sample at once instead of after a full interval. If no reading has arrived yet
  // this does nothing, and the timer makes the next attempt.
  takeLogSample();
  recordTimer_.start();
}

// Leaves the readings in place, so the log can still be exported and a later recording adds to it.
void LightMeterPageState::stopRecording() {
  recordTimer_.stop();
  services_.keepScreenOn(false);
  recording = false;
  waitingForLocation = false;
  changed();
}

void LightMeterPageState::takeLogSample() {
  const std::optional<double> ev = smoothedEv();
  if (!lastLux || !ev || !services_.planningContextReady()) return;
  const double latitude = services_.latitude();
  const double longitude = services_.longitude();
  // Only both coordinates at 0 count as no place; latitude 0 with longitude 30 is logged as a
  // point on the equator.
  if (latitude == 0 && longitude == 0) {
    // No place known yet: nothing is logged until there is one.
    if (!waitingForLocation) {
      // The page is told only when waiting begins, not again on each timer tick.
      waitingForLocation = true;
      changed();
    }
    return;
  }
  const base::DateTime now = services_.now();
  const SkyPositions sky = skyPositionsAt(now, latitude, longitude);
  // The log time is cut to the whole second, 12:00:05.730 becoming 12:00:05.000, while the sky
  // positions use the full instant. Passing isUtc keeps the time local or UTC as it was.
  const base::DateTime second = base::DateTime::fromMillisecondsSinceEpoch(
      now.millisecondsSinceEpoch() - now.millisecond(), now.isUtc());
  waitingForLocation = false;
  revision += 1;
  // Filled by position, so these values must stay in the order of the fields of LightMeterReading;
  // swapped doubles would still compile.
  readings.push_back({second, *lastLux, *ev, latitude, longitude, sky.sunAltitude, sky.sunAzimuth,
                      sky.moonAltitude, sky.moonAzimuth});
  chartCapacity = grownChartCapacity(chartCapacity, readings.size());
  changed();
}

QCoro::Task<> LightMeterPageState::exportLightMeterCsv(QString shareTitle) {
  if (readings.empty()) co_return;
  // The page can be closed while the share is pending, which would leave this dangling after the
  // co_await. The QPointer becomes null in that case and the notice is skipped. The CSV is built
  // before the wait, so later readings are not part of it.
  QPointer<LightMeterPageState> self(this);
  const std::string csv = buildLightMeterCsv(readings);
  platform::services::ShareRequest request;
  request.subject = std::move(shareTitle);
  request.files.push_back({.bytes = QByteArray::fromStdString(csv),
                           .path = {},
                           .mimeType = QStringLiteral("text/csv"),
                           .fileName = QString::fromStdString(lightMeterCsvFileName(services_.now()))});
  bool failed = false;
  try {
    const platform::services::ShareOutcome outcome = co_await services_.share(std::move(request));
    // A platform that cannot share files did not export anything.
    failed = outcome.status == platform::services::ShareOutcome::Status::unavailable;
    if (failed) platform::logLine("[light meter] CSV export: " + outcome.raw.toStdString());
  } catch (const std::exception& error) {
    platform::logLine(std::string("[light meter] CSV export failed: ") + error.what());
    failed = true;
  }
  // Only an unavailable share or an exception counts as failed; other outcomes show no notice.
  if (failed && self && self->onNotice) self->onNotice("light_meter_export_failed", 4000);
}

}  // namespace orvane::planning
