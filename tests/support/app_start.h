#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>
#include <QWidget>

#include "aerospace/aircraft/aircraft_nearby_fetch.h"
#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/satellites/catalogue_request_slots.h"
#include "aerospace/rockets/launch_library_address.h"
#include "aerospace/rockets/rocket_transit_layer.h"
#include "aerospace/satellites/catalogue_sources.h"
#include "common/settings/glass_chrome_settings.h"
#include "home/shell/home_workspace_state.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/overlays/live_track/live_track_line.h"
#include "map/overlays/markers/user_marker_layer.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_preferences.h"
#include "map/state/marker_layer_flags.h"
#include "map/surface/google_substitute.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/home_map_settings_restore.h"
#include "map/surface/layers_after_first_frame.h"
#include "map/selection/tracks/track_overlay.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/platform_view.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/settle_with_events.h"
#include "user_data/account/account_service.h"
#include "viewfinder/page/ui/viewfinder_page_host.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"
#include "user_data/tracks/track_samples_files.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/night_sky/aurora_records.h"
#include "weather/space_weather/space_weather_services.h"

// Starting the application in a test as the host starts it.
namespace orvane::testing {

// Waits until the root view stands and the stored session's restore, which
// runs on past it, has ended, so that the restore ends within the test.
inline bool waitForAppStart() {
  return orvane::testing::runLoopUntil(
      [] { return root::AppRoot::current() != nullptr && user_data::accountService().restored(); });
}

// The catalogue's requests of a started app are not spaced apart: the spacing
// has tests of its own, and a request still waiting for its slot when the
// test ends would outlive the app.
class UnspacedCatalogueSlotClock final : public aerospace::CatalogueSlotClock {
 public:
  base::DateTime now() const override { return base::DateTime::now().toUtc(); }
  QCoro::Task<> sleepFor(base::Duration) override { co_return; }
};

// Before a test runs the application's entry: the satellite catalogue's
// sources, the public aircraft networks, the forecast and the space-weather
// services point at a closed local port, so that the home page's pass
// search, the live aircraft, the forecasts, the space-weather cards and the
// comets never leave the machine, and the catalogue's requests are not
// spaced apart.
inline void keepStartedAppOnTheMachine() {
  static UnspacedCatalogueSlotClock unspaced;
  aerospace::setCatalogueSlotClockForTesting(&unspaced);
  const std::string closed = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort());
  for (const char* key : {aerospace::kCelestrakBaseUrlKey, aerospace::kIssEphemerisBaseUrlKey,
                          aerospace::kCssOrbitPageBaseUrlKey, aerospace::kLaunchLibraryBaseUrlKey,
                          aerospace::kStarlinkStatisticsBaseUrlKey, aerospace::kAirplanesLiveUrlKey,
                          aerospace::kAdsbFiUrlKey, aerospace::kAdsbLolUrlKey, weather::kForecastBaseUrlKey,
                          weather::kSwpcBaseUrlKey, weather::kGfzKpBaseUrlKey}) {
    if (!platform::Preferences::instance().containsKey(key)) platform::Preferences::instance().setString(key, closed);
  }
  // The comet services are settings of the process: only their public
  // addresses are replaced, not a local server a test has set.
  planning::CometServiceSettings& comets = planning::cometServiceSettings();
  const planning::CometServiceSettings published;
  if (comets.cobsBaseUrl == published.cobsBaseUrl) comets.cobsBaseUrl = closed;
  if (comets.smallBodyBaseUrl == published.smallBodyBaseUrl) comets.smallBodyBaseUrl = closed;
  if (comets.mpcBaseUrl == published.mpcBaseUrl) comets.mpcBaseUrl = closed;
}

// After a started app has gone: the overlays its first frame started stop,
// so that the next test's first frame starts them as in a new process, and
// the track list forgets this test's tracks, which it would otherwise write
// into the next test's store.
inline void forgetStartedAppState() {
  map::UserMarkerLayer::instance().detach();
  map::TrackOverlay::instance().resetForTesting();
  map::LiveTrackLine::instance().resetForTesting();
  runLoopUntil([] { return user_data::trackIndex().idle(); });
  user_data::trackIndex().resetForTesting();
  user_data::resetTrackSamplesDirectoryForTesting();
  // The map's choices are read from the preferences once per process: the
  // next start reads its own test's.
  map::resetHomeMapChoicesForTesting();
  map::resetGoogleSubstituteForTesting();
  map::resetMapPreferencesForTesting();
  map::resetHomeMapLayerFlagsForTesting();
  map::resetMarkerLayerFlagsLoadedForTesting();
  map::resetHomeMapSettingsRestoreForTesting();
  // So are the viewfinder's settings; a viewfinder page waiting a frame for
  // its next host closes, and the slots its openers fill are emptied.
  viewfinder::forgetViewfinderSettingsLoadForTesting();
  viewfinder::closeUnhostedViewfinderPagesForTesting();
  viewfinder::resetViewfinderPageSlotsForTesting();
  // The corridor controller loads its settings once per process and keeps
  // the site it holds: the next start loads its own test's.
  aerospace::AircraftCorridorController::instance().resetForTesting();
  // The planning place starts following the pins at the first map host, as
  // in a new process, not through the restores of the next start.
  map::forgetPinFollowingForTesting();
  // The map camera of the process: the next start's map opens where its own
  // test's planning place and store put it.
  map::homeMapCamera().resetForTesting();
  // An aurora grid load the app left unfinished would hold back the next
  // test's: the grid, its live copy and the loading flag go.
  weather::forgetAuroraStateForTesting();
  // The layers made after the first frame stand for the process; a station
  // transit layer left standing would still move the time slider.
  map::forgetLayersAfterFirstFrameForTesting();
  // So does the rocket transit layer behind its map layer, whose listener on
  // the launch view would still move the time slider.
  aerospace::RocketTransitLayer::instance().resetForTesting();
}

// Runs the application's entry on `view` as the host does, and waits for it.
inline bool startAppOn(QWidget& view) {
  keepStartedAppOnTheMachine();
  // The workspace's panes are read from the store once per process: this
  // start reads its own test's.
  home::HomeWorkspaceState::instance().reloadForTesting();
  platform::ui::setDefaultView(&view);
  root::appMain();
  return waitForAppStart();
}

// The application started on a plain offscreen view, which each test sizes
// and shows as it needs.
class StartedAppTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(startAppOn(view)); }
  void TearDown() override {
    // The root navigator answers the home page's push once it has gone.
    delete view.findChild<root::AppRoot*>();
    platform::drainMicrotasks();
    // Requests the app left in flight end now, as at the app's exit, so that
    // no task is still waiting on an answer when the test ends. A task still
    // in its background step (reading a cache file) sends its request only
    // after that step's result reaches the loop, so the pool is waited on and
    // its results delivered first. A cancelled task may send its next
    // request; a few rounds end those too.
    for (int round = 0; round < 8; ++round) {
      QThreadPool::globalInstance()->waitForDone();
      QCoreApplication::processEvents();
      platform::drainMicrotasks();
      if (platform::httpRequestsInFlight() == 0 && QThreadPool::globalInstance()->activeThreadCount() == 0) break;
      platform::cancelHttpRequests();
      platform::drainMicrotasks();
    }
    platform::ui::setDefaultView(nullptr);
    common::GlassChromeSettings::instance().resetForTesting();
    forgetStartedAppState();
    // The app opened the shared user-data store in this test's folder, which
    // goes with the test.
    user_data::userDataSyncService().closeStoreForTesting();
  }

  platform::ui::ManualAnimationClock clock;
  QWidget view;
};

}  // namespace orvane::testing
