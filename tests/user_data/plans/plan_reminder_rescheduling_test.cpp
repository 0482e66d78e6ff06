/*
 * Checks how a plan's reminders are moved when its planning time changes. ReminderService fills
 * the reminders port and keeps everything in memory: the reminders, the next notification id and
 * counters for saves and notices. reschedulePlanReminders switches each reminder of the plan off,
 * gives it the new local date and time, and schedules the leads that are still ahead. The
 * remaining tests cover the wrapping of notification ids, an absent service and the text that
 * shows the shot time.
 */
#include "user_data/plans/plan_reminder_rescheduling.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/settings/display_settings.h"
#include "root/locales/message_classes.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/plans/ports.h"

namespace orvane::user_data {
namespace {

using base::DateTime;
using base::Duration;
using orvane::testing::runTask;

// The reminder service and the notification scheduler as the rescheduling
// meets them: what was cancelled, scheduled and saved.
struct ReminderService {
  // Shared with the tests, which keep the pointer from add() and read the changed reminder through
  // it.
  std::vector<std::shared_ptr<TimeReminder>> reminders;
  // Holds the id that the next notification takes, not the last one used: the first one scheduled
  // gets 100 and leaves 101 here.
  std::int64_t lastId = 100;
  std::set<std::int64_t> refusedIds;  // the scheduler fails for these
  std::vector<std::string> cancelled;
  struct Notification {
    std::int64_t id;
    std::string title;
    std::string body;
    DateTime at;
  };
  std::vector<Notification> notifications;
  int savedIds = 0;
  int notices = 0;
  int saves = 0;

  void fill(PlanRemindersPort& port) {
    port.reminders = [this] { return reminders; };
    // Recorded by title, so tests can tell which reminders were cancelled. Clearing the list drops
    // the old entries, as the rescheduling expects of a reminder switched off.
    port.switchOffReminder = [this](TimeReminder& reminder) -> QCoro::Task<> {
      cancelled.push_back(reminder.title);
      reminder.scheduled.clear();
      co_return;
    };
    port.lastNotificationId = [this] { return lastId; };
    port.setLastNotificationId = [this](std::int64_t id) { lastId = id; };
    port.saveLastNotificationIdIfLoaded = [this] { ++savedIds; };
    port.notifyReminderListeners = [this] { ++notices; };
    port.saveRemindersIfLoaded = [this]() -> QCoro::Task<> {
      ++saves;
      co_return;
    };
    port.scheduleReminderNotification = [this](std::int64_t id, std::string title, std::string body, DateTime at,
                                               std::string payload) -> QCoro::Task<std::optional<std::int64_t>> {
      EXPECT_EQ(payload, "");
      // An empty result is how the scheduler reports failure; no notification is recorded for it.
      if (refusedIds.contains(id)) co_return std::nullopt;
      notifications.push_back({id, std::move(title), std::move(body), at});
      co_return id;
    };
  }
  std::shared_ptr<TimeReminder> add(std::string plan, std::string title, bool enabled,
                                    std::vector<std::int64_t> leads) {
    auto reminder = std::make_shared<TimeReminder>(TimeReminder{
        .planId = std::move(plan), .title = std::move(title), .enabled = enabled, .leadOffsets = std::move(leads)});
    // An enabled reminder starts with an old notification, id 7, so a test can see that it is
    // replaced and not added to.
    if (enabled) reminder->scheduled = {{.dateTimeMs = 1, .id = 7}};
    reminders.push_back(reminder);
    return reminder;
  }
};

// The leading colons pick GoogleTest's namespace; plain testing:: in the members below finds the
// project's own helpers.
class PlanReminderReschedulingTest : public ::testing::Test {
 protected:
  testing::ScopedTimeZone zone{"Europe/Zurich"};
  // Has to come before the port filling, whose lambdas point into it.
  ReminderService service;
  testing::ScopedPortFill<PlanRemindersPort> port{planRemindersPort,
                                                  [this](PlanRemindersPort& p) { service.fill(p); }};
};

// The plan is 30 minutes away, so a lead of 3600 s is already past while 600 s is still 20 minutes
// ahead. A reminder left with no scheduled notification ends up disabled.
TEST_F(PlanReminderReschedulingTest, OnlyLeadsStillAheadAreScheduled) {
  const DateTime planTime = DateTime::now().add(Duration::minutes(30));
  struct Case {
    const char* name;
    bool enabled;
    std::vector<std::int64_t> leads;
    std::set<std::int64_t> refused;
    std::vector<std::int64_t> scheduledLeads;
    bool enabledAfter;
  };
  // In the third case the 600 s lead gets id 100 and is refused. The 300 s lead then succeeds,
  // which shows that the id moves on even after a refusal.
  const Case cases[] = {
      {"an hour before is past, ten minutes before is ahead", true, {3600, 600}, {}, {600}, true},
      {"every lead past", true, {3600, 7200}, {}, {}, false},
      {"a refused notification is left out", true, {600, 300}, {100}, {300}, true},
      {"every notification refused", true, {600}, {100}, {}, false},
      {"a reminder that was off stays off", false, {600}, {}, {}, false},
  };
  for (const Case& c : cases) {
    // Assigned in place, so the address held by the port's lambdas stays valid from case to case.
    service = ReminderService{};
    service.refusedIds = c.refused;
    const auto reminder = service.add("p1", "Dawn", c.enabled, c.leads);
    runTask(reschedulePlanReminders("p1", planTime));

    std::vector<std::int64_t> leads;
    for (const auto& scheduled : reminder->scheduled) {
      // Turns the scheduled time back into a lead in seconds, which can be compared although
      // planTime differs from run to run.
      leads.push_back((planTime.millisecondsSinceEpoch() - scheduled.dateTimeMs) / 1000);
    }
    EXPECT_EQ(leads, c.scheduledLeads) << c.name;
    EXPECT_EQ(reminder->enabled, c.enabledAfter) << c.name;
    // The switch-off happens once per reminder, even for one that was already disabled.
    EXPECT_EQ(service.cancelled, std::vector<std::string>{"Dawn"}) << c.name << ": its old notifications go";
    EXPECT_GE(service.saves, 1) << c.name;
  }
}

// Zurich is two hours ahead of UTC in June, so 22:15:20 on 30 June falls on the next day there.
// The reminder must store the local date, while the notification is set from the absolute time,
// 600 s earlier, at 22:05:20 UTC.
TEST_F(PlanReminderReschedulingTest, TheRemindersOfThePlanTakeItsLocalTimeAndTheOthersStay) {
  const auto mine = service.add("p1", "Dawn", true, {600});
  const auto other = service.add("p2", "Dusk", true, {600});
  // A copy by value, since other points to the very object that the rescheduling could change.
  const TimeReminder otherBefore = *other;
  const DateTime planTime = DateTime::utc(2031, 6, 30, 22, 15, 20);  // 1 July, 00:15:20 in Zurich
  runTask(reschedulePlanReminders("p1", planTime));

  EXPECT_EQ(*other, otherBefore);
  EXPECT_EQ((std::vector<std::optional<std::int64_t>>{mine->year, mine->month, mine->day}),
            (std::vector<std::optional<std::int64_t>>{2031, 7, 1}));
  EXPECT_EQ((std::vector<std::int64_t>{mine->hour, mine->minute, mine->second}), (std::vector<std::int64_t>{0, 15, 20}));
  ASSERT_EQ(service.notifications.size(), 1u);
  const auto& sent = service.notifications.front();
  EXPECT_EQ(sent.id, 100);
  EXPECT_EQ(sent.title, "Dawn");
  EXPECT_EQ(sent.at, planTime.subtract(Duration::seconds(600)));
  // The entry with id 7 from add() is gone, and the new one repeats the id and time given to the
  // scheduler.
  EXPECT_EQ(mine->scheduled, (std::vector<ScheduledReminderNotification>{
                                 {.dateTimeMs = sent.at.millisecondsSinceEpoch(), .id = 100}}));
  EXPECT_EQ(service.lastId, 101);
  EXPECT_EQ(service.savedIds, 1);
  EXPECT_EQ(service.notices, 1);
  EXPECT_EQ(service.saves, 2) << "once for the reminder, once at the end";
}

// The service holds a reminder, but of another plan. With no match, listeners are not told and
// nothing is written.
TEST_F(PlanReminderReschedulingTest, APlanWithoutRemindersChangesAndSavesNothing) {
  service.add("p2", "Dusk", true, {600});
  runTask(reschedulePlanReminders("p1", DateTime::now().add(Duration::hours(2))));
  EXPECT_TRUE(service.cancelled.empty());
  EXPECT_TRUE(service.notifications.empty());
  EXPECT_EQ(service.notices, 0);
  EXPECT_EQ(service.saves, 0);
}

// After the largest id the count starts again at 0. Starting from the largest, the 900 s lead
// takes that id, the 600 s lead takes 0, and 1 is left for the next.
TEST_F(PlanReminderReschedulingTest, NotificationIdsWrapAfterTheLargest) {
  EXPECT_EQ(nextNotificationId(5), 6);
  EXPECT_EQ(nextNotificationId(kMaxNotificationId - 1), kMaxNotificationId);
  EXPECT_EQ(nextNotificationId(kMaxNotificationId), 0);

  service.lastId = kMaxNotificationId;
  service.add("p1", "Dawn", true, {900, 600});
  // An hour ahead keeps both leads, 15 and 10 minutes, in the future, so both ids are used.
  runTask(reschedulePlanReminders("p1", DateTime::now().add(Duration::hours(1))));
  ASSERT_EQ(service.notifications.size(), 2u);
  EXPECT_EQ(service.notifications[0].id, kMaxNotificationId);
  EXPECT_EQ(service.notifications[1].id, 0);
  EXPECT_EQ(service.lastId, 1);
}

// Runs outside the fixture, so the reminders port is not filled here.
TEST(PlanReminderReschedulingWithoutService, SaysSoAndDoesNothing) {
  testing::LogCapture log;
  runTask(reschedulePlanReminders("p1", DateTime::now().add(Duration::hours(1))));
  EXPECT_TRUE(log.contains("the reminder service is not available"));
}

// 19:05 UTC is 21:05 in Zurich in summer. The first localization is the interface language and the
// second the English fallback; with neither, the label is dropped and the time remains.
TEST(ReminderTimeText, InTheInterfaceLanguageElseEnglishElseTheTimeAlone) {
  testing::ScopedTimeZone zone("Europe/Zurich");
  auto& settings = common::DisplaySettings::instance();
  // Fixes the date and clock formats, because the expected texts depend on the display settings as
  // well as on the language.
  settings.setDateFormat(common::AppDateFormat::yyyyMmDdDash);
  settings.setClockFormat(common::ClockFormat::hour24);
  const DateTime planTime = DateTime::utc(2031, 6, 30, 19, 5);
  const auto german = root::lookupAppLocalizations(common::parseLocaleName("de"));
  const auto english = root::lookupAppLocalizations(common::parseLocaleName("en"));
  EXPECT_EQ(formatReminderTime(planTime, german.get(), english.get()), "Aufnahmezeit: 2031-06-30 21:05");
  EXPECT_EQ(formatReminderTime(planTime, nullptr, english.get()), "Shot time: 2031-06-30 21:05");
  EXPECT_EQ(formatReminderTime(planTime, nullptr, nullptr), "2031-06-30 21:05");
  // The settings are one shared instance, so the formats chosen here would otherwise carry over
  // into later tests.
  settings.resetForTesting();
}

}  // namespace
}  // namespace orvane::user_data
