/*
 * Drives LightMeterPageState through a fake sensor, clock, place and share sheet, so a test
 * decides when a reading arrives and how sharing ends. A lux value pushed into the sensor becomes
 * lastLux, a smoothed EV and a suggested exposure value, and while metering runs the solved value
 * is also written into the process-wide exposureSettings. Log samples are taken by calling
 * takeLogSample directly, so the recording tests do not wait for the timer. One test uses the
 * state's own default services instead and needs the event loop to see the result.
 */
#include "planning/exposure/light_meter_page_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/settings/exposure_settings.h"
#include "platform/core/platform_error.h"
#include "platform/core/preferences.h"
#include "platform/services/ambient_light_sensor.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using common::exposureSettings;
using platform::services::ShareOutcome;
using platform::services::ShareRequest;

// A sensor, a clock, a place and a share sheet the test controls.
struct FakePlatform {
  // The service hands out a copy of this stream while the tests push into the original, so copies
  // have to share their listeners.
  platform::Stream<double> sensor;
  // Keeps the keep-screen-on requests in call order; the last entry tells whether the screen is
  // still held.
  std::vector<bool> screenRequests;
  std::vector<ShareRequest> shared;
  ShareOutcome::Status shareStatus = ShareOutcome::Status::success;
  // The 900 ms tell truncation from rounding: a time cut to the second reads 7, a rounded one
  // would read 8.
  DateTime now = DateTime::local(2024, 6, 1, 21, 5, 7, 900);
  double latitude = 47.37;
  double longitude = 8.54;
  bool contextReady = true;

  // The lambdas hold a pointer to this object and read its fields when called. A change such as
  // latitude = 0 therefore takes effect in the middle of a test, and the object must stay in place
  // for as long as the state lives.
  LightMeterServices services() {
    return {
        .ambientLightStream = [this] { return sensor; },
        .keepScreenOn = [this](bool on) { screenRequests.push_back(on); },
        .share = [this](ShareRequest request) -> QCoro::Task<ShareOutcome> {
          shared.push_back(request);
          co_return ShareOutcome{shareStatus, {}};
        },
        .now = [this] { return now; },
        .latitude = [this] { return latitude; },
        .longitude = [this] { return longitude; },
        .planningContextReady = [this] { return contextReady; },
    };
  }
};

class LightMeterPageStateTest : public ::testing::Test {
 protected:
  void SetUp() override { exposureSettings().resetForTesting(); }
  void TearDown() override {
    // The state goes first, so it is no longer there to react when the shared settings are reset.
    state.reset();
    exposureSettings().resetForTesting();
  }

  FakePlatform fake;
  // Declared after fake because its services point into it: members are built in order and
  // destroyed in reverse. It is also built before SetUp runs, so it exists before the settings are
  // reset.
  std::unique_ptr<LightMeterPageState> state = std::make_unique<LightMeterPageState>(fake.services());
};

TEST_F(LightMeterPageStateTest, MetersSmoothsAndWritesTheSolvedShutterBack) {
  common::setExposureApertureSnapped(16);
  state->startMetering();
  EXPECT_TRUE(state->meteringActive);
  ASSERT_TRUE(fake.sensor.hasListener());
  // EV 15 is 40960 × 2 lux.
  fake.sensor.add(81920);
  ASSERT_EQ(state->lastLux, 81920);
  EXPECT_DOUBLE_EQ(*state->currentEv(), 15);
  // At f/16 and ISO 100, EV 15 gives 256 / 32768 = 1/128 s, which is shown, and written below, as
  // the nominal 1/125.
  EXPECT_EQ(state->suggestionText, QStringLiteral("1/125"));
  EXPECT_EQ(state->hintKey, std::nullopt);
  EXPECT_EQ(exposureSettings().shutter.value(), 1.0 / 125);

  // 0 lux is ignored: the reading stays.
  fake.sensor.add(0);
  EXPECT_EQ(state->lastLux, 81920);
  EXPECT_EQ(state->evWindow.size(), 1u);

  state->stopMetering();
  EXPECT_FALSE(state->meteringActive);
  EXPECT_FALSE(fake.sensor.hasListener());
  EXPECT_EQ(state->lastLux, 81920);  // still shown
  // Stopping empties the smoothing window but keeps the last lux for display, so a later start
  // does not mix old values into its median.
  EXPECT_TRUE(state->evWindow.empty());
}

TEST_F(LightMeterPageStateTest, SolvingTheApertureOutOfRangeLeavesTheSharedValue) {
  common::setIsoSetting(400);
  state->startMetering();
  // Chosen before the first reading: with the shutter as target, that reading would overwrite the
  // 1/125 s the expected f-number rests on.
  state->onSolveTargetChosen(ExposureSolveTarget::aperture);
  fake.sensor.add(81920);  // EV 15 at 1/125 s and ISO 400 needs f/32.4
  EXPECT_EQ(state->suggestionText, QStringLiteral("—"));
  EXPECT_EQ(state->hintKey, "lm_hint_lower_iso_slower_shutter");
  // An unreachable solution shows a dash and a hint but writes nothing, so the aperture keeps its
  // value from before the reading.
  EXPECT_EQ(exposureSettings().aperture.value(), 8.0);
}

TEST_F(LightMeterPageStateTest, ChangingTheTargetResolvesFromTheSmoothedReading) {
  // Without a reading nothing is solved.
  state->onSolveTargetChosen(ExposureSolveTarget::iso);
  EXPECT_EQ(state->suggestionText, std::nullopt);

  common::setExposureApertureSnapped(2.8);
  common::setExposureShutter(1.0 / 30);
  state->startMetering();
  fake.sensor.add(80);  // EV 5
  // f/2.8 at 1/30 s and EV 5 needs 100 × 7.84 × 30 / 32 = ISO 735, and the nearest step is 800.
  EXPECT_EQ(state->suggestionText, QStringLiteral("ISO 800"));
  EXPECT_EQ(exposureSettings().iso.value(), 800);
  // A hand change of a wheel re-solves while metering.
  common::setExposureShutter(1.0 / 60);
  // No new sensor value arrives here; the settings change alone triggers the solve. Half the time
  // doubles the need to ISO 1470, shown as 1600.
  EXPECT_EQ(state->suggestionText, QStringLiteral("ISO 1600"));
  EXPECT_EQ(exposureSettings().iso.value(), 1600);

  // After Stop the target change solves without writing.
  state->stopMetering();
  // The window is empty after Stop, so this solve can only rest on the reading that was kept.
  state->onSolveTargetChosen(ExposureSolveTarget::shutter);
  // EV 5 at f/2.8 and the ISO 1600 the meter wrote: 1/65 s, shown as 1/60.
  EXPECT_EQ(state->suggestionText, QStringLiteral("1/60"));
  // At f/4 the solve would give 16 / 512 = 1/32 s, so a write after Stop would show up as a
  // shutter other than 1/60.
  common::setExposureApertureSnapped(4);
  EXPECT_EQ(exposureSettings().shutter.value(), 1.0 / 60);  // not written after Stop
}

TEST_F(LightMeterPageStateTest, CalibrationIsStoredAndKeepsTheWindow) {
  state->startMetering();
  fake.sensor.add(1000);
  state->saveCalibrationOffset(0.5);
  EXPECT_EQ(platform::Preferences::instance().getDouble(kLightMeterCalibrationKey), 0.5);
  // log2(400) is about 8.64, so 9.14 is expected: the new offset counts at once, without waiting
  // for another sensor value.
  EXPECT_NEAR(*state->currentEv(), std::log2(1000 / 2.5) + 0.5, 1e-12);
  EXPECT_EQ(state->evWindow.size(), 1u);  // the older value stays in the median
  // The offset is read while the state is constructed, so a second state sees it without any
  // further call.
  LightMeterPageState another(fake.services());
  EXPECT_EQ(another.calibrationOffset, 0.5);

  // A calibration against no reading gives no number: the stored offset stays.
  EXPECT_FALSE(state->saveCalibrationOffset(std::nan("")));
  EXPECT_EQ(platform::Preferences::instance().getDouble(kLightMeterCalibrationKey), 0.5);
  EXPECT_EQ(state->calibrationOffset, 0.5);
  // Zero is a valid offset and, unlike NaN, replaces the stored 0.5.
  EXPECT_TRUE(state->saveCalibrationOffset(0));
  EXPECT_EQ(platform::Preferences::instance().getDouble(kLightMeterCalibrationKey), 0.0);
}

TEST_F(LightMeterPageStateTest, WithNoStoredOffsetTheMeterStartsAtZero) {
  // The fixture's state already exists at this point, so the key is removed first and a new state
  // is built to read the missing value.
  platform::Preferences::instance().remove(kLightMeterCalibrationKey);
  LightMeterPageState fresh(fake.services());
  EXPECT_EQ(fresh.calibrationOffset, 0.0);
}

TEST_F(LightMeterPageStateTest, SensorErrorsGiveTheirCodeAndStopEverything) {
  state->startMetering();
  fake.sensor.add(500);
  state->startRecording();
  ASSERT_TRUE(state->recording);
  // The code of a PlatformError is passed on unchanged, and the error ends metering, recording,
  // the timer and the subscription together.
  fake.sensor.addError(std::make_exception_ptr(platform::PlatformError("PERMISSION_DENIED", "no")));
  EXPECT_EQ(state->errorCode, "PERMISSION_DENIED");
  EXPECT_FALSE(state->meteringActive);
  EXPECT_FALSE(state->recording);
  EXPECT_FALSE(state->recordTimerActive());
  EXPECT_FALSE(state->hasSensorSubscription());
  EXPECT_EQ(fake.screenRequests.back(), false);

  // Another error kind reads as unavailable; a new start clears the code.
  state->startMetering();
  EXPECT_EQ(state->errorCode, std::nullopt);
  // A plain runtime_error carries no code, so the state falls back to a fixed one.
  fake.sensor.addError(std::make_exception_ptr(std::runtime_error("gone")));
  EXPECT_EQ(state->errorCode, "UNAVAILABLE");
}

// Uses the default services rather than the fake. The error arrives through the event loop, hence
// the wait, and the test relies on the machine having no usable light sensor.
TEST(LightMeterPlatformSensor, ThisDesktopSaysUnavailableOnTheFirstStart) {
  LightMeterPageState state;
  state.startMetering();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return state.errorCode.has_value(); }));
  EXPECT_EQ(state.errorCode, "UNAVAILABLE");
  EXPECT_FALSE(state.meteringActive);
}

TEST_F(LightMeterPageStateTest, RecordingLogsSamplesAndWaitsForAPlace) {
  // Record while metering is off starts it; with no reading yet nothing is logged.
  state->startRecording();
  EXPECT_TRUE(state->meteringActive);
  EXPECT_TRUE(state->recording);
  EXPECT_TRUE(state->recordTimerActive());
  // One request only, although this call started both metering and recording.
  EXPECT_EQ(fake.screenRequests, std::vector<bool>{true});
  EXPECT_TRUE(state->readings.empty());

  fake.sensor.add(1250);
  state->takeLogSample();
  ASSERT_EQ(state->readings.size(), 1u);
  const LightMeterReading& first = state->readings[0];
  EXPECT_EQ(first.time.second(), 7);
  EXPECT_EQ(first.time.millisecond(), 0);  // truncated to the second
  EXPECT_EQ(first.lux, 1250);
  EXPECT_NEAR(first.ev100, std::log2(1250 / 2.5), 1e-12);
  // Computed from the clock with its 900 ms. The logged time is truncated but the sky positions
  // are not, and the exact comparisons below depend on that.
  const SkyPositions sky = skyPositionsAt(fake.now, fake.latitude, fake.longitude);
  EXPECT_EQ(first.sunAltitude, sky.sunAltitude);  // of 21:05:07.900
  EXPECT_EQ(first.moonAzimuth, sky.moonAzimuth);
  EXPECT_EQ(state->revision, 1);

  // No place: no reading, the waiting flag once.
  fake.latitude = 0;
  fake.longitude = 0;
  int rebuilds = 0;
  state->onChanged = [&] { ++rebuilds; };
  state->takeLogSample();
  state->takeLogSample();
  EXPECT_TRUE(state->waitingForLocation);
  // Two samples were refused but the page was told once, because only the change of the flag is
  // reported.
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(state->readings.size(), 1u);
  // Longitude stays 0 on purpose: a place counts as missing when both coordinates are 0, not when
  // one of them is.
  fake.latitude = 47.37;
  state->takeLogSample();
  EXPECT_FALSE(state->waitingForLocation);
  EXPECT_EQ(state->readings.size(), 2u);

  // The chart scale doubles at three quarters.
  while (state->readings.size() < 37) state->takeLogSample();
  // Three quarters of 50 is 37.5, so 37 readings still fit and the 38th doubles the capacity.
  EXPECT_EQ(state->chartCapacity, 50);
  state->takeLogSample();
  EXPECT_EQ(state->chartCapacity, 100);

  state->stopRecording();
  EXPECT_FALSE(state->recording);
  EXPECT_FALSE(state->recordTimerActive());
  EXPECT_EQ(state->readings.size(), 38u);  // the log stays
  EXPECT_EQ(fake.screenRequests.back(), false);
}

TEST_F(LightMeterPageStateTest, NoSampleBeforeThePlanningContextExists) {
  // Lux and coordinates are both valid here, so the missing context alone must block the sample.
  fake.contextReady = false;
  state->startMetering();
  fake.sensor.add(1250);
  state->takeLogSample();
  EXPECT_TRUE(state->readings.empty());
}

TEST_F(LightMeterPageStateTest, ExportsTheLogAsOneCsvFile) {
  std::vector<std::string> notices;
  state->onNotice = [&](const std::string& key, int ms) {
    notices.push_back(key);
    EXPECT_EQ(ms, 4000);
  };
  // An empty log shares nothing.
  orvane::testing::runTask(state->exportLightMeterCsv(QStringLiteral("Light meter recording")));
  EXPECT_TRUE(fake.shared.empty());

  state->startMetering();
  fake.sensor.add(1250);
  state->takeLogSample();
  orvane::testing::runTask(state->exportLightMeterCsv(QStringLiteral("Light meter recording")));
  ASSERT_EQ(fake.shared.size(), 1u);
  const ShareRequest& request = fake.shared[0];
  EXPECT_EQ(request.subject, QStringLiteral("Light meter recording"));
  ASSERT_EQ(request.files.size(), 1u);
  EXPECT_EQ(request.files[0].mimeType, QStringLiteral("text/csv"));
  EXPECT_EQ(request.files[0].fileName, QStringLiteral("orvane_light_meter_20240601_210507.csv"));
  // Compares with the builder's own output: this checks that the export sends the whole log
  // unchanged, not how the CSV is laid out.
  EXPECT_EQ(request.files[0].bytes->toStdString(), buildLightMeterCsv(state->readings));
  EXPECT_TRUE(notices.empty());

  // A platform that cannot share files: the failure is said, the log stays.
  fake.shareStatus = ShareOutcome::Status::unavailable;
  orvane::testing::runTask(state->exportLightMeterCsv(QStringLiteral("Light meter recording")));
  // The list holds just this entry because neither the empty log nor the successful share gave a
  // notice.
  EXPECT_EQ(notices, std::vector<std::string>{"light_meter_export_failed"});
  EXPECT_EQ(state->readings.size(), 1u);
}

TEST_F(LightMeterPageStateTest, ClosingThePageReleasesTheScreenAndTheSensor) {
  state->startRecording();
  fake.sensor.add(1250);
  // Destroyed while still recording, without a stop call, so the destructor has to release the
  // sensor and the screen. The second reset in TearDown then finds an empty pointer, which is
  // harmless.
  state.reset();
  EXPECT_FALSE(fake.sensor.hasListener());
  EXPECT_EQ(fake.screenRequests.back(), false);
}

}  // namespace
}  // namespace orvane::planning
