/*
 * Tests the service that holds the timed reminders and the counter for notification ids, and the
 * switching of a reminder on and off. Reminders are kept in the preferences as a list of text
 * entries, and the service must load them before it may save, or it would overwrite what is
 * stored. Switching a reminder changes the record, its scheduled notifications and the stored list
 * together. The service, the preferences and the notifications are shared by the process, so the
 * fixture resets the service and installs its own notifications around each test.
 */
#include "user_data/plans/reminder_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/zoned_date_time.h"
#include "platform/core/preferences.h"
#include "platform/services/local_notifications.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/plans/core/reminder_stored_form.h"
#include "user_data/plans/ports.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// A key that was never written and a stored empty list both give an empty result.
std::vector<std::string> storedEntries() {
  const std::optional<std::string> text =
      platform::Preferences::instance().getString(ReminderService::kRemindersKey);
  return text ? reminderListEntries(*text) : std::vector<std::string>{};
}

class ReminderServiceTest : public ::testing::Test {
 protected:
  ReminderServiceTest() {
    ReminderService::instance().resetForTesting();
    auto timed = std::make_unique<platform::services::TimedLocalNotifications>(
        [](const platform::services::PendingLocalNotification&) {});
    // The raw pointer is taken before ownership moves to the platform layer. It stays valid until
    // the destructor installs nullptr in its place.
    notifications = timed.get();
    platform::services::installLocalNotifications(std::move(timed));
  }
  ~ReminderServiceTest() override {
    platform::services::installLocalNotifications(nullptr);
    ReminderService::instance().resetForTesting();
  }

  // Schedules a real pending notification `minutesAhead` from now.
  ScheduledReminderNotification pendingIn(std::int64_t id, std::int64_t minutesAhead) {
    const base::DateTime at = base::DateTime::fromMillisecondsSinceEpoch(
        base::DateTime::now().millisecondsSinceEpoch() + minutesAhead * 60'000);
    // The notification is really scheduled, so a later cancellation can be seen in pendingIds and
    // not just in the reminder's own list.
    runTask(platform::services::localNotifications().zonedSchedule({.id = id, .title = "t", .body = "b", .at = base::ZonedDateTime(at)}));
    return {at.millisecondsSinceEpoch(), id};
  }

  std::vector<std::int64_t> pendingIds() const {
    std::vector<std::int64_t> ids;
    for (const auto& notification : notifications->pending()) ids.push_back(notification.id);
    return ids;
  }

  // A reminder holds its moment as calendar fields, so its meaning depends on the local zone; a
  // fixed one keeps the tests independent of the machine.
  testing::ScopedTimeZone zone{"Europe/Zurich"};
  platform::services::TimedLocalNotifications* notifications = nullptr;
};

TEST_F(ReminderServiceTest, NothingIsStoredBeforeTheStoredRemindersAreLoaded) {
  platform::Preferences::instance().setString(ReminderService::kRemindersKey, R"(["T:kept"])");
  platform::Preferences::instance().setInt(ReminderService::kLastNotificationIdKey, 41);
  // The service has not loaded anything yet, so neither this reminder nor the 99 may reach the
  // preferences: the stored entry and the 41 have to stay.
  ReminderService::instance().append(std::make_shared<TimeReminder>(TimeReminder{.title = "early"}));
  ReminderService::instance().setLastNotificationId(99);
  saveRemindersIfLoaded();
  saveLastNotificationIdIfLoaded();
  EXPECT_EQ(storedEntries(), std::vector<std::string>{"T:kept"});
  EXPECT_EQ(platform::Preferences::instance().getInt(ReminderService::kLastNotificationIdKey), 41);
}

TEST_F(ReminderServiceTest, RemindersAndTheCounterSurviveARestart) {
  ReminderService& service = ReminderService::instance();
  // Loading, even with an empty list, is what allows the saves below to write.
  service.load(7, {});
  auto shot = std::make_shared<TimeReminder>(TimeReminder{.planId = "p1",
                                                          .title = "Milky Way",
                                                          .enabled = true,
                                                          .leadOffsets = {1800},
                                                          .year = 2031,
                                                          .month = 8,
                                                          .day = 2,
                                                          .hour = 23,
                                                          .scheduled = {{.dateTimeMs = 1943562600000, .id = 7}}});
  service.append(shot);
  service.setLastNotificationId(8);
  saveRemindersIfLoaded();
  saveLastNotificationIdIfLoaded();
  // The values must be written out before the preferences are reopened, since the reopened
  // instance stands for a new start of the program.
  platform::Preferences::instance().flush();

  platform::Preferences::reopenForTesting();
  service.resetForTesting();
  // Taken only after the reopening, so that it refers to the new instance.
  const platform::Preferences& stored = platform::Preferences::instance();
  service.load(stored.getInt(ReminderService::kLastNotificationIdKey).value_or(0), storedEntries());
  ASSERT_EQ(service.reminders().size(), 1u);
  // Compares the contents, since loading builds a new object that is never the same pointer.
  EXPECT_EQ(*service.reminders().front(), *shot);
  EXPECT_EQ(service.lastNotificationId(), 8);
}

TEST_F(ReminderServiceTest, ABrokenStoredReminderIsDroppedAndLoggedWhileTheOthersStayInOrder) {
  const std::string good = timeReminderEntry(TimeReminder{.title = "good", .hour = 6});
  // The second entry is cut off in the middle of its JSON and is dropped under its index, 1. The
  // first and last are of kinds that do not appear among the reminders but keep their places, so
  // three of the four entries are written back in the old order.
  const std::vector<std::string> stored = {R"(E:{"note":"eclipse"})", "T:{\"note\":", good, R"(F:{"threshold":2})"};
  orvane::testing::LogCapture log;
  ReminderService& service = ReminderService::instance();
  service.load(0, stored);
  EXPECT_TRUE(log.contains("stored reminder 1 dropped"));
  ASSERT_EQ(service.reminders().size(), 1u);
  EXPECT_EQ(service.reminders().front()->title, "good");
  // Kinds the service does not read itself are written back untouched.
  EXPECT_EQ(service.remindersStoredForm(), (std::vector<std::string>{stored[0], good, stored[3]}));
}

TEST_F(ReminderServiceTest, RemovingTakesOutOnlyTheGivenRecord) {
  ReminderService& service = ReminderService::instance();
  service.load(0, {});
  // The two reminders are equal in content, so only a search by pointer can remove the second and
  // leave the first.
  auto first = std::make_shared<TimeReminder>(TimeReminder{.title = "same"});
  auto second = std::make_shared<TimeReminder>(TimeReminder{.title = "same"});
  service.append(first);
  service.append(second);
  EXPECT_TRUE(service.remove(second));
  EXPECT_FALSE(service.remove(second));
  ASSERT_EQ(service.reminders().size(), 1u);
  EXPECT_EQ(service.reminders().front(), first);
}

TEST_F(ReminderServiceTest, SwitchingOffCancelsItsNotificationsStoresAndTells) {
  ReminderService& service = ReminderService::instance();
  service.load(0, {});
  auto reminder = std::make_shared<TimeReminder>(TimeReminder{.planId = "p", .title = "off", .enabled = true});
  reminder->scheduled = {pendingIn(3, 60), pendingIn(4, 120)};
  // Belongs to no reminder here, so it has to survive when the reminder's own two are cancelled.
  const ScheduledReminderNotification other = pendingIn(5, 90);
  service.append(reminder);
  int told = 0;
  const platform::ListenerHandle listening = service.addListener([&] { ++told; });

  runTask(setReminderEnabled(*reminder, nullptr, false));
  EXPECT_FALSE(reminder->enabled);
  EXPECT_TRUE(reminder->scheduled.empty());
  EXPECT_EQ(pendingIds(), std::vector<std::int64_t>{other.id});
  // Listeners are told once for the whole change, not once for each cancelled notification.
  EXPECT_EQ(told, 1);
  const std::vector<std::string> entries = storedEntries();
  ASSERT_EQ(entries.size(), 1u);
  // Reading the entry back shows that the list was stored after the change, with the reminder off
  // and its notifications gone.
  EXPECT_EQ(readTimeReminderEntry(entries.front()), *reminder);
}

TEST_F(ReminderServiceTest, SwitchingOnSchedulesTheLeadsStillAhead) {
  std::vector<std::int64_t> asked;
  // Each request is accepted and answered with its own id, so the ids asked for can be compared
  // with the counter.
  const orvane::testing::ScopedPortFill<PlanRemindersPort> port(planRemindersPort, [&](PlanRemindersPort& p) {
    p.scheduleReminderNotification = [&](std::int64_t id, std::string, std::string, base::DateTime,
                                         std::string) -> QCoro::Task<std::optional<std::int64_t>> {
      asked.push_back(id);
      co_return id;
    };
  });
  ReminderService& service = ReminderService::instance();
  // Starts the counter at the largest signed 32-bit value to test the wrap: the first notification
  // takes 2147483647, the second takes 0, and the counter is left at 1, the next id to use.
  service.load(2147483647, {});
  const base::DateTime at = base::DateTime::now().add(base::Duration::hours(3)).toLocal();
  // The reminder is due in three hours. A lead of four hours lies in the past and is skipped,
  // while those of one hour and of ten minutes are scheduled.
  auto reminder = std::make_shared<TimeReminder>(TimeReminder{
      .title = "on", .leadOffsets = {4 * 3600, 3600, 600}, .year = at.year(), .month = at.month(), .day = at.day(),
      .hour = at.hour(), .minute = at.minute(), .second = at.second()});
  service.append(reminder);

  runTask(setReminderEnabled(*reminder, nullptr, true));
  // The lead four hours before is already past; the counter wraps to 0.
  EXPECT_EQ(asked, (std::vector<std::int64_t>{2147483647, 0}));
  EXPECT_TRUE(reminder->enabled);
  ASSERT_EQ(reminder->scheduled.size(), 2u);
  EXPECT_EQ(service.lastNotificationId(), 1);
  EXPECT_EQ(platform::Preferences::instance().getInt(ReminderService::kLastNotificationIdKey), 1);

  // With every lead gone by, a reminder cannot stay on.
  reminder->leadOffsets = {5 * 3600};
  runTask(setReminderEnabled(*reminder, nullptr, true));
  EXPECT_FALSE(reminder->enabled);
  EXPECT_TRUE(reminder->scheduled.empty());
}

}  // namespace
}  // namespace orvane::user_data
