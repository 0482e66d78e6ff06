/*
 * Gives the pass shoot tests a ready-made pass and a fixture in which time moves only by hand.
 * SetUp hangs the theme and texts on the navigator, ties the pass clock to the manual clock and
 * installs the global services; TearDown takes them out in an order that lets running work end
 * first. Tests name moments with in(), counted from the origin, build widgets under the navigator,
 * and call settle() to move time and let tasks and Qt events catch up. The shared state is
 * process-wide, so a subclass that overrides SetUp or TearDown has to call these too.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "aerospace/station_transits/core/station_pass.h"
#include "aerospace/station_transits/pass_alert.h"
#include "aerospace/station_transits/station_pass_shoot_run.h"
#include "camera/astro_capture/astro_capture_source.h"
#include "common/backend/ports.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/local_notifications.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/recording_capture_source.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::aerospace::testing {

// A night pass of the ISS from `start` (UTC) for `visibleSeconds`, rising in
// the north-west, culminating at 60 degrees in the south-west and setting in
// the south-east; the Sun 30 degrees down at its start.
inline StationPass nightPass(base::DateTime start, int visibleSeconds) {
  StationPass pass;
  pass.objectName = "ISS";
  pass.visibleSummary.visibleStart = start;
  pass.visibleSummary.visibleEnd = start.add(base::Duration::seconds(visibleSeconds));
  pass.visibleSummary.startElevation = 10;
  pass.visibleSummary.startAzimuth = 300;
  // Whole-number division: a 5 s pass peaks 2 s after its start.
  pass.visibleSummary.peakTime = start.add(base::Duration::seconds(visibleSeconds / 2));
  pass.visibleSummary.peakElevation = 60;
  pass.visibleSummary.peakAzimuth = 220;
  pass.visibleSummary.peakRange = 480;
  pass.visibleSummary.endElevation = 10;
  pass.visibleSummary.endAzimuth = 130;
  pass.visibleSummary.sunAltitudeAtStart = -30;
  pass.visibleSummary.brightestMagnitude = -3.1;
  // The predicted pass begins 60 s before the visible part and ends with it; its peak repeats the
  // summary's time, elevation, azimuth and range, so the two have to be changed together.
  pass.predictedPass = {start.subtract(base::Duration::seconds(60)), pass.visibleSummary.visibleEnd,
                        pass.visibleSummary.peakTime, 60, 220, 480};
  pass.siteLatitude = 48.2;
  pass.siteLongitude = 16.4;
  return pass;
}

// A navigator with the theme and the English texts, a manual clock, the pass
// capture clock on it, a synced network clock, a staff user, a local
// notification service and the exposure and lens settings at their defaults.
class PassShootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(420, 900);
    navigator.show();
    // The origin is the real time, so that times given to the notification service lie in the real
    // future; from here on the pass clock moves only with the manual clock.
    origin = base::DateTime::now().toUtc();
    setPassShootClock([this] { return origin.add(base::Duration::microseconds(clock.now().count())); });
    // The sample's 24 ms is shown by the clock row as ±12 ms, half of it, so a change here changes
    // that expected text.
    common::timeSyncState().setValue(
        {common::NtpSample{base::Duration{}, base::Duration::milliseconds(24), "test"}, base::DateTime::now(),
         false});
    auto service = std::make_unique<platform::services::TimedLocalNotifications>(
        [](const platform::services::PendingLocalNotification&) {});
    // The service slot takes ownership in the next step; this pointer is for reading and dangles
    // once TearDown has removed the service.
    notifications = service.get();
    platform::services::installLocalNotifications(std::move(service));
    common::exposureSettings().resetForTesting();
    common::resetCameraPreferencesForTesting();
  }
  void TearDown() override {
    // The alert and the run are stopped while the clock, the camera source and the notifications
    // are still in place. The queued microtasks and events are then worked off before those
    // services are taken away.
    orvane::testing::runTask(disarmPassAlert());
    stopCurrentShootRun();
    passShootRunSlots() = {};
    camera::activeCaptureSource().setValue(nullptr);
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    common::timeSyncState().setValue({});
    platform::services::installLocalNotifications(nullptr);
    setPassShootClock({});
    common::exposureSettings().resetForTesting();
    common::resetCameraPreferencesForTesting();
  }
  // The clock moves first, then the tasks it woke run, then Qt handles the events they posted.
  // With no argument no time passes, and just the pending work is done.
  void settle(std::chrono::milliseconds span = std::chrono::milliseconds(0)) {
    clock.advance(span);
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
  }
  // Counted from the origin and not from the present: after settling for 5 s, in(5) is now.
  base::DateTime in(int seconds) const { return origin.add(base::Duration::seconds(seconds)); }

  // Declared before the navigator, so the clock outlives the navigator and the widgets under it.
  platform::ui::ManualAnimationClock clock;
  platform::ui::Navigator navigator;
  base::DateTime origin;
  platform::services::TimedLocalNotifications* notifications = nullptr;
  std::shared_ptr<orvane::testing::RecordingCaptureSource> camera =
      std::make_shared<orvane::testing::RecordingCaptureSource>();
  bool staff = true;
  orvane::testing::ScopedPortFill<common::BackendUserDataPort> account{
      common::backendUserDataPort, [this](auto& port) {
        // The flag is read at each call, so a test can change it at any time and the next query
        // sees the new user.
        port.signedInUser = [this] { return std::optional(common::SignedInUser{"u1", "t", staff ? 30 : 10}); };
      }};
};

}  // namespace orvane::aerospace::testing
