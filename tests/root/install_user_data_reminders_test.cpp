/*
 * Exercises plan reminders as start-up connects them: the reminder list and the notification id
 * counter are written to the preferences as they change, and the home page's port loads them back.
 * Notifications are held by an in-process service, so the tests can count the pending ones.
 * Leaving the foreground is tested as a second way to store the same data, along with place names
 * and the session plan. The list, counter, ports and preferences are process-wide, so the fixture
 * resets what it touches before and after each test.
 */
#include "root/startup/install_user_data_reminders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/page/ports.h"
#include "home/search/place_name_cache.h"
#include "home/shot_calendar/local_shot_reminders.h"
#include "home/shot_calendar/ui/shot_calendar_export.h"
#include "home/shot_calendar/ui/shot_reminder_lead_picker.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/services/app_lifecycle.h"
#include "platform/services/local_notifications.h"
#include "root/startup/app_state_on_pause.h"
#include "support/scoped_port_fill.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/plans/active_plan.h"
#include "root/startup/user_data_to_home.h"
#include "user_data/plans/plans_registration.h"
#include "user_data/plans/ports.h"
#include "user_data/reminders/core/reminder_stored_form.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/reminder_scheduling.h"
#include "user_data/reminders/ui/reminders_registration.h"
#include "user_data/items/user_data_items.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using platform::services::AppLifecycle;
using platform::services::AppLifecycleState;
using user_data::ReminderList;

// Reads the preferences directly and not through the ReminderList, so it shows what was really
// written. A missing key gives an empty list.
std::vector<std::string> storedEntries() {
  const std::optional<std::string> text = platform::Preferences::instance().getString(ReminderList::kRemindersKey);
  return text ? user_data::reminderListEntries(*text) : std::vector<std::string>{};
}

// The reminder hooks as start-up fills them, over notifications the
// application keeps itself, and the home page's loading of the stored ones.
class InstallUserDataRemindersTest : public ::testing::Test {
 protected:
  // The ports are emptied before the registrations, so what the tests find in them was put there
  // by these calls. The list and the id counter outlive a single test and are therefore reset
  // first.
  InstallUserDataRemindersTest() {
    previousHome = home::homePageServicesPort.exchange(std::nullopt);
    previousExport = user_data::planExportPort.exchange(std::nullopt);
    ReminderList::instance().resetForTesting();
    user_data::resetNotificationIdCounterForTesting();
    user_data::registerReminders();
    installReminderHooks();
    connectUserDataToHome();
    user_data::registerPlans();
    auto timed = std::make_unique<platform::services::TimedLocalNotifications>(
        [](const platform::services::PendingLocalNotification&) {});
    // The plain pointer is taken before ownership moves to the installed service. It is valid
    // until the destructor installs null in its place.
    notifications = timed.get();
    platform::services::installLocalNotifications(std::move(timed));
    window = std::make_unique<QWidget>();
    window->resize(420, 720);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window->show();
  }
  ~InstallUserDataRemindersTest() override {
    // The window goes first, so that no widget is left using the services and ports taken down
    // below.
    window.reset();
    platform::services::installLocalNotifications(nullptr);
    ReminderList::instance().resetForTesting();
    user_data::resetNotificationIdCounterForTesting();
    user_data::setReminderStoreHook({});
    home::PlaceNameCache::resetForTesting();
    home::homePageServicesPort.exchange(std::move(previousHome));
    user_data::planExportPort.exchange(std::move(previousExport));
    // Runs what is still queued, deferred deletes included, so that nothing from this test is
    // carried out during the next one.
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // What the home page does at its start: the stored counter and entries go
  // to the service.
  void loadAsTheHomePageDoes() {
    const platform::Preferences& stored = platform::Preferences::instance();
    // On a first run nothing is stored, and the counter then starts from 0.
    home::homePageServicesPort.get().loadReminders(
        stored.getInt(user_data::kLastNotificationIdKey).value_or(0), storedEntries());
  }

  std::optional<home::HomePageServicesPort> previousHome;
  std::optional<user_data::PlanExportPort> previousExport;
  // Chatham time is 12:45 or 13:45 ahead of UTC, so code that assumes whole-hour offsets would
  // show up here.
  orvane::testing::ScopedTimeZone zone{"Pacific/Chatham"};
  platform::services::TimedLocalNotifications* notifications = nullptr;
  std::unique_ptr<QWidget> window;
};

// Gives a time on a whole minute, since the division drops the seconds. With now at 125000 ms and
// 2 minutes asked, 125000 / 60000 is 2, plus 2 is 4, which gives 240000 ms: 115 seconds ahead. The
// result is thus up to a minute nearer than asked.
base::DateTime inMinutes(int minutes) {
  const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
  return base::DateTime::fromMillisecondsSinceEpoch((now / 60000 + minutes) * 60000);
}

TEST_F(InstallUserDataRemindersTest, AShotReminderIsKeptOverARestartListedAgainAndGoesWithItsPlan) {
  loadAsTheHomePageDoes();
  // Fifteen hours ahead, so that both leads, 120 and 15 minutes before the start, are still to
  // come and can be scheduled.
  const base::DateTime start = inMinutes(900);
  std::vector<int> offered;
  std::vector<int> answer{120, 15};
  int sheets = 0;
  // Takes the place of the sheet the user would see: it builds the picker, notes which leads it
  // has selected and returns the current answer. A widget of another type is noted as -1, which
  // fails the comparisons below.
  home::ShotReminderLeadChooser chooser = [&](common::SheetBuilder builder) -> QCoro::Task<nlohmann::json> {
    std::unique_ptr<QWidget> view(builder());
    auto* picker = dynamic_cast<home::ShotReminderLeadPicker*>(view.get());
    offered = picker != nullptr ? picker->selectedMinutes() : std::vector<int>{-1};
    // Only the second sheet is pictured, the one that opens with the stored leads.
    if (picker != nullptr && ++sheets == 2) {
      // The unique_ptr still owns the view. It is deleted before the window and so drops out of
      // the window's children, which prevents a second delete.
      view->setParent(window.get());
      view->resize(400, 700);
      view->show();
      platform::drainMicrotasks();
      EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/shot_reminder_lead_picker_kept.png"));
    }
    co_return nlohmann::json(answer);
  };
  EXPECT_TRUE(runTask(home::addLocalShotReminders(window.get(), {60min}, std::string("plan-3"), chooser, start,
                                                  "Star trails")));
  // The plan has no reminder yet, so the sheet opens with the 60-minute default passed in.
  EXPECT_EQ(offered, std::vector<int>{60});
  // Two leads make two notifications but a single stored reminder, which holds both times.
  EXPECT_EQ(notifications->pending().size(), 2u);
  ASSERT_EQ(storedEntries().size(), 1u);

  // A new run reads the stored reminder back: the sheet shows its leads.
  platform::Preferences::instance().flush();
  platform::Preferences::reopenForTesting();
  // The list is emptied after the store is reopened, so the reminder found below can only have
  // come from the stored entries.
  ReminderList::instance().resetForTesting();
  loadAsTheHomePageDoes();
  const std::shared_ptr<user_data::TimeReminder> kept = ReminderList::instance().findPlanTimeReminder("plan-3");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->note, "Star trails");
  EXPECT_EQ(kept->times.size(), 2u);
  answer = {120, 15};
  EXPECT_TRUE(runTask(home::addLocalShotReminders(window.get(), {60min}, std::string("plan-3"), chooser, start,
                                                  "Star trails")));
  // The 60-minute default was passed again, but the leads of the stored reminder take its place.
  EXPECT_EQ(offered, (std::vector<int>{120, 15}));
  // Choosing the same leads again replaces the reminder rather than adding one.
  EXPECT_EQ(ReminderList::instance().reminders().size(), 1u);
  // Still two and not four: the notifications of the replaced reminder are gone.
  EXPECT_EQ(notifications->pending().size(), 2u);

  // plan-9 has no reminder and does not disturb the removal for plan-3. The reminder must leave
  // the list, the pending notifications and the stored entries alike.
  runTask(user_data::deleteRemindersOfPlans({"plan-9", "plan-3"}));
  EXPECT_TRUE(ReminderList::instance().reminders().empty());
  EXPECT_TRUE(notifications->pending().empty());
  EXPECT_TRUE(storedEntries().empty());
}

TEST_F(InstallUserDataRemindersTest, TheNotificationCounterIsStoredAsItMoves) {
  loadAsTheHomePageDoes();
  // The largest 32-bit int is still handed out as an id. The counter stored after it is 0, so it
  // starts over instead of overflowing.
  user_data::loadNotificationIdCounter(2147483647);
  EXPECT_EQ(user_data::nextNotificationId(), 2147483647);
  EXPECT_EQ(platform::Preferences::instance().getInt(user_data::kLastNotificationIdKey), 0);
}

TEST_F(InstallUserDataRemindersTest, ExportedPlansFallBackToTheActivePlanTitle) {
  ASSERT_TRUE(user_data::planExportPort.get().activePlanTitle);
  EXPECT_EQ(user_data::planExportPort.get().activePlanTitle(), "Orvane");
}

TEST_F(InstallUserDataRemindersTest, LeavingTheForegroundStoresRemindersPlaceNamesAndTheSessionPlan) {
  platform::Preferences& preferences = platform::Preferences::instance();
  loadAsTheHomePageDoes();
  home::PlaceNameCache::rememberPlaceName("Waitangi", -43.95, -176.56);

  struct Case {
    AppLifecycleState state;
    bool saves;
  };
  const std::vector<Case> cases = {{AppLifecycleState::inactive, false}, {AppLifecycleState::paused, true},
                                   {AppLifecycleState::hidden, true},    {AppLifecycleState::detached, true},
                                   {AppLifecycleState::resumed, false}};
  int round = 0;
  for (const Case& c : cases) {
    ++round;
    // Reports a different state first, so that the report under test is a real change: inactive
    // before resumed, and resumed before the others.
    AppLifecycle::instance().report(AppLifecycleState::resumed == c.state ? AppLifecycleState::inactive
                                                                          : AppLifecycleState::resumed);
    // Cleared after that first report, so that nothing it may have stored is counted for this
    // case.
    preferences.remove(ReminderList::kRemindersKey);
    preferences.remove(user_data::kLastNotificationIdKey);
    preferences.remove(home::PlaceNameCache::kPreferenceKey);
    auto reminder = std::make_shared<user_data::TimeReminder>();
    reminder->note = "r" + std::to_string(round);
    ReminderList::instance().add(reminder);
    // Adding a reminder stores the list by itself, so the key is removed again; only the state
    // change can then bring it back.
    preferences.remove(ReminderList::kRemindersKey);
    // The round number serves as the counter, so each case expects a value of its own and one left
    // from an earlier round would be noticed.
    user_data::loadNotificationIdCounter(round);

    AppLifecycle::instance().report(c.state);
    platform::drainMicrotasks();
    const int state = static_cast<int>(c.state);
    EXPECT_EQ(preferences.containsKey(home::PlaceNameCache::kPreferenceKey), c.saves) << state;
    EXPECT_EQ(preferences.getInt(user_data::kLastNotificationIdKey),
              c.saves ? std::optional<std::int64_t>(round) : std::nullopt)
        << state;
    // The list is not emptied between rounds, so it holds as many reminders as rounds so far:
    // paused, in round 2, stores 2 entries, hidden 3 and detached 4.
    EXPECT_EQ(storedEntries().size(), c.saves ? static_cast<std::size_t>(round) : 0u) << state;
  }

  // Without an active plan the session goes into the autosave item, not into a plan of its own.
  runTask(saveSessionPlanOnPause());
  user_data::UserDataStore* store = runTask(user_data::userDataSyncService().getUserDataStore());
  const auto autosave = user_data::readStoredItem(*store, user_data::OrvaneUserDataKind::plan,
                                                  user_data::kSessionAutosaveSid);
  // The item must exist before its data is parsed, as reading an empty optional is undefined.
  ASSERT_TRUE(autosave);
  EXPECT_EQ(nlohmann::json::parse(autosave->data)["title"], "Last session");
  EXPECT_FALSE(user_data::activePlanNotifier().value());
}

}  // namespace
}  // namespace orvane::root
