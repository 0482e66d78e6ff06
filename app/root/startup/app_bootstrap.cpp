#include "root/startup/app_bootstrap.h"

#include <QPointer>
#include <algorithm>
#include <memory>

#include "aerospace/aircraft/aircraft_sources_registration.h"
#include "common/l10n/message_override_store.h"
#include "common/settings/display_settings.h"
#include "common/settings/glass_chrome_settings.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/theme_bridge.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "home/date_time/date_time_panel_settings.h"
#include "home/page/home_page.h"
#include "home/shot_calendar/saved_shot_calendar.h"
#include "home/status/home_status_banners.h"
#include "home/status/sync_notice.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "home/timers/second_ticker.h"
#include "home/update_check/feedback_push_start.h"
#include "map/engines/providers/ui/provider_credentials_start.h"
#include "map/overlays/controller/deep_link_apply.h"
#include "map/state/home_map_camera_loading.h"
#include "planning/file_import/external_file_intake.h"
#include "platform/core/async.h"
#include "platform/core/framework_error.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/qt_device_location.h"
#include "platform/ui/navigator.h"
#include "platform/ui/platform_view.h"
#include "root/app_root.h"
#include "root/file_import/opened_files_listener.h"
#include "root/locales/root_localization.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/startup/bootstrap_hooks.h"
#include "root/startup/framework_error_handling.h"
#include "root/startup/install_planning_file_import.h"
#include "root/startup/install_user_data_reminders.h"
#include "root/startup/register_routes.h"
#include "root/startup/uncaught_error_handling.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_loading.h"
#include "user_data/aircraft_sources/aircraft_sources_sync.h"
#include "user_data/markers/marker_datum_migration.h"
#include "user_data/markers/marker_photo_migration.h"
#include "user_data/session/remote_config.h"
#include "user_data/session/usage_reports.h"
#include "user_data/sync/session_sync_start.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

// Shows the root view with the privacy gate as its home.
void runRootApp() {
  auto* root = new AppRoot();
  home::installSyncNotice(root);
  provideRootLocalization(root);
  registerRoutes(root->navigator().routeRegistry());
  // The home page opens once the user has accepted the privacy terms; files
  // opened with the application wait for it.
  QPointer<OpenedFilesListener> openedFiles = new OpenedFilesListener(root);
  root->showHome(new PrivacyGate([openedFiles] {
    auto* home = new home::HomePage;
    if (openedFiles) {
      openedFiles->start([](const std::string& uri) { return externalFileIntake().admitFileUri(uri); });
    }
    platform::runDetached(externalFileIntake().consumeInitialExternalFile());
    // After the files the application was opened with.
    platform::runDetached(map::listenDeepLinks());
    return home;
  }));
  platform::ui::attachRootView(root);
}

}  // namespace

std::string liveWebViewsValue(std::vector<std::string> openWebViews) {
  if (openWebViews.empty()) return "none";
  std::sort(openWebViews.begin(), openWebViews.end());
  std::string value;
  for (const std::string& id : openWebViews) value += (value.empty() ? "" : "+") + id;
  return value;
}

void setUpCrashReporting() {
  try {
    platform::services::setCrashReportingReady(true);
    // Web pages are made by the views, which do not exist yet.
    platform::services::crashReporter().setCustomKey("live_webviews", liveWebViewsValue({}));
  } catch (...) {
    platform::logLine("Crash reporting could not be initialised: " +
                      platform::describeError(std::current_exception()));
  }
}

QCoro::Task<> runAppBody() {
  setUpCrashReporting();
  platform::setFrameworkErrorHandler(&handleFrameworkError);
  installUncaughtErrorHandler();
  co_await bootstrapApp();
}

QCoro::Task<> bootstrapApp() {
  common::loadThemePalette();
  // The theme follows the palette for the life of the process.
  common::followThemePalette().release();
  // Sheets and floating panels take their glass look from these once read.
  common::loadGlassChromePreferences();
  applySavedAppLocale();
  platform::services::setDeviceLocation(std::make_shared<platform::services::QtDeviceLocation>());
  // The cached operator values before anything reads them; their refresh
  // from the backend runs on beside the start-up.
  co_await user_data::loadRemoteConfig();
  common::loadDisplaySettings();
  // Runs on: the home screen does not wait for the stored session, nor for
  // the sync service that starts once it is restored (its store opens then).
  QCoro::Task<int> markerDatumMigration = user_data::runMarkerDatumMigration(user_data::userDataSyncService());
  platform::runDetached(user_data::restoreSessionAndStartSync(std::move(markerDatumMigration), [] {
    // Push registers for the restored account (on HarmonyOS only).
    platform::runDetached(home::startFeedbackPushAfterRestore());
  }));
  // Runs on, beside the first screens: the photos embedded in marker data
  // move into the pictures folder.
  platform::runDetached([]() -> QCoro::Task<> {
    co_await user_data::runMarkerPhotoMigration(user_data::userDataSyncService());
  }());
  // Runs on: HGT tiles of the older support folder move to the documents one.
  platform::runDetached(geodata::migrateHgtTiles());
  // The provider keys, and the scheduler that keeps their backup current.
  map::startProviderCredentials();
  // The built-in aircraft source catalogue, then (running on) the cached
  // one and the backend's over it.
  aerospace::startAircraftSources();
  platform::runDetached(user_data::loadAircraftSourceCatalogue());
  // The recording storage notice and the interface-language listener, which
  // the restored language above did not reach.
  installBootstrapHooks();
  // Runs on: the pins and the camera and scene settings come back from the
  // preference store before the home map shows them.
  platform::runDetached(map::ensureHomeMapCameraState());
  home::startSecondTicker();
  // From here on features take the planning time as their reference time.
  home::markHomeNotifiersReady();
  home::installShotCalendar();
  installReminderHooks();
  // The daily map usage statistics.
  user_data::mapUsageReporter().startMapUsageStats();
  // Runs on: the aircraft user sources and their sync hooks.
  platform::runDetached(user_data::restoreAircraftUserSources());
  // The first frame shows the user's edited texts; a missing file completes
  // the load at once.
  co_await common::MessageOverrideStore::instance().ensureOverridesLoaded();
  runRootApp();
  // The home screen's map layers and feeds wait for the first frame.
  home::schedulePostFirstFrameBootstrap();
  // The home page's plan strip starts them too once it exists; only the
  // first start acts.
  home::startHomeStatusBanners();
}

}  // namespace orvane::root
