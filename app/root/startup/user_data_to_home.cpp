#include "root/startup/user_data_to_home.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "home/menu/ports.h"
#include "home/page/ports.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "user_data/landmark_plans/ui/server_plan_list_page.h"
#include "user_data/lists/ui/lists_registration.h"
#include "user_data/lists/ui/plan_list_page.h"
#include "user_data/lists/ui/user_marker_list_page.h"
#include "user_data/offline_regions/ui/offline_flow_sheet.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/reminder_scheduling.h"
#include "user_data/reminders/ui/reminder_list_sheet.h"
#include "user_data/tracks/recording/track_recorder.h"
#include "user_data/tracks/recording/ui/recording_overlay.h"

namespace orvane::root {
namespace {

void connectHomeMenu() {
  home::HomeMenuPort menu = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  menu.userPlanListPage = [](std::optional<common::GeoPoint> place) -> QWidget* {
    return user_data::homePlanListPage(place ? place->latitude : 0, place ? place->longitude : 0, std::nullopt);
  };
  menu.userMarkerListPage = [](std::optional<common::GeoPoint> place) -> QWidget* {
    // Without a place the list measures from the home map alone.
    return user_data::makeUserMarkerListPage({.referenceLatitude = place ? place->latitude : 0,
                                              .referenceLongitude = place ? place->longitude : 0,
                                              .tag = std::nullopt,
                                              .online = false});
  };
  menu.openServerPlans = [](const QWidget* context) { user_data::openServerPlanList(context); };
  menu.enterOfflineFlow = [](const QWidget* context) { user_data::enterOfflineFlow(context); };
  home::homeMenuPort.fill(std::move(menu));
}

// The home page's other services are the shell's and other areas', which
// add theirs to what they find.
void connectHomePageReminders() {
  home::HomePageServicesPort home =
      home::homePageServicesPort.filled() ? home::homePageServicesPort.get() : home::HomePageServicesPort{};
  home.loadReminders = [](std::int64_t lastNotificationId, std::vector<std::string> entries) {
    user_data::loadNotificationIdCounter(lastNotificationId);
    user_data::ReminderList::instance().load(entries);
  };
  home.refreshReminders = [] { platform::runDetached(user_data::switchOffLapsedReminders()); };
  home.openRemindersSheet = [](QWidget* context) {
    // Reminders whose times have all passed show switched off.
    platform::runDetached(user_data::switchOffLapsedReminders());
    if (platform::ui::Navigator::rootOf(context)) platform::runDetached(user_data::showReminderListSheet(context));
  };
  home::homePageServicesPort.fill(std::move(home));
}

// The track recording overlay over the home map.
void connectRecordingOverlay() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildRecordingOverlay = [](QWidget* host) -> std::function<void()> {
    QPointer<user_data::RecordingOverlay> overlay(
        new user_data::RecordingOverlay(user_data::trackRecorder(), {}, host));
    return [overlay] {
      if (overlay) overlay->raiseViews();
    };
  };
  home::homePageViewsPort.fill(std::move(views));
}

}  // namespace

void connectUserDataToHome() {
  connectHomeMenu();
  connectHomePageReminders();
  connectRecordingOverlay();
}

}  // namespace orvane::root
