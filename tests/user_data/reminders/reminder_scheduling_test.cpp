/*
 * Covers switching reminders on and off, from working out the fire times to the pending
 * notifications and the stored state. A test builds a reminder, places the fixture's clock, runs
 * setReminderEnabled to its end and compares the entries in times with what the notification
 * service holds. Where nothing can be scheduled the switch returns false, in several cases with a
 * coded reason in lastSchedulingDetail. Further tests cover the id counter, the permission
 * question, deletion along with plans and the switching off of lapsed reminders.
 */
#include "user_data/reminders/reminder_scheduling.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/core/completer.h"
#include "reminder_fixture.h"
#include "support/task_runner.h"
#include "user_data/reminders/notification_permission.h"

namespace orvane::user_data {
namespace {

using base::DateTime;
using base::Duration;
using orvane::testing::runTask;

class ReminderSchedulingTest : public testing::ReminderTest {
 protected:
  // Adds the reminder to the shared list, which the checks on stored entries, plan deletion and
  // lapsing depend on; other tests switch on reminders that were never added. No date is set, so
  // the time means its next occurrence by the reminder clock.
  std::shared_ptr<TimeReminder> timeAt(int hour, int minute, int second = 0) {
    auto reminder = std::make_shared<TimeReminder>();
    reminder->hour = hour;
    reminder->minute = minute;
    reminder->second = second;
    ReminderList::instance().add(reminder);
    return reminder;
  }
  std::int64_t ms(const DateTime& time) const { return time.millisecondsSinceEpoch(); }
};

TEST_F(ReminderSchedulingTest, ATimeWithoutDateFallsOnTodayOrTomorrowByTheReminderClock) {
  const auto reminder = timeAt(7, 0);
  // One second past 7:00 puts the occurrence on the 16th; at 6:59:59, tried further down, it still
  // falls on the 15th.
  now = DateTime::local(2031, 6, 15, 7, 0, 1);
  EXPECT_TRUE(runTask(setReminderEnabled(reminder, nullptr, true)));
  EXPECT_EQ(timesOf(*reminder, "dateTime"), std::vector<std::int64_t>{ms(DateTime::local(2031, 6, 16, 7, 0, 0))});
  // Switching off empties times, so the next switch-on works them out afresh from the moved clock.
  runTask(setReminderEnabled(reminder, nullptr, false));
  now = DateTime::local(2031, 6, 15, 6, 59, 59);
  EXPECT_TRUE(runTask(setReminderEnabled(reminder, nullptr, true)));
  EXPECT_EQ(timesOf(*reminder, "dateTime"), std::vector<std::int64_t>{ms(DateTime::local(2031, 6, 15, 7, 0, 0))});
  // The last day of a month rolls into the next.
  runTask(setReminderEnabled(reminder, nullptr, false));
  now = DateTime::local(2031, 12, 31, 8, 0, 0);
  runTask(setReminderEnabled(reminder, nullptr, true));
  EXPECT_EQ(timesOf(*reminder, "dateTime"), std::vector<std::int64_t>{ms(DateTime::local(2032, 1, 1, 7, 0, 0))});
}

TEST_F(ReminderSchedulingTest, APastDatedReminderTriesItsTimeOrSaysNothingWasScheduled) {
  const auto reminder = timeAt(9, 0);
  reminder->dateYear = 2031;
  reminder->dateMonth = 6;
  reminder->dateDay = 14;
  // Lead 0 is tried at the past time itself, without a test against now.
  EXPECT_TRUE(runTask(setReminderEnabled(reminder, nullptr, true)));
  EXPECT_EQ(timesOf(*reminder, "dateTime"), std::vector<std::int64_t>{ms(DateTime::local(2031, 6, 14, 9, 0, 0))});
  runTask(setReminderEnabled(reminder, nullptr, false));
  // Lead 600 would fire at 08:50 on 14 June, before the clock's noon on the 15th. Unlike lead 0 it
  // is tested against now, so no time is left and the switch fails.
  reminder->durations.assign({600});
  setLastSchedulingDetail({});
  EXPECT_FALSE(runTask(setReminderEnabled(reminder, nullptr, true)));
  EXPECT_FALSE(reminder->enabled);
  // Searching backwards from position 0 makes this a prefix test: the result is 0 exactly when the
  // detail begins with this text, and whatever follows is left open.
  EXPECT_EQ(lastSchedulingDetail().rfind("NO_TIMES: time reminder \"June 14 09:00\" next at 2031-06-14 09:00:00.000 "
                                         "produced no scheduled reminders (durations=[600]).", 0),
            0u)
      << lastSchedulingDetail();
}

TEST_F(ReminderSchedulingTest, EventLeadsAreScheduledAscendingAndPassedOnesSkipped) {
  const DateTime sunset = DateTime::local(2031, 6, 15, 21, 26, 0);
  std::vector<EventType> asked;
  // The finder holds references to this test's locals. The fixture's destructor replaces it with
  // an empty one, so it does not outlast the test and get called with dangling references.
  setUpcomingEventFinder([&](EventType type) -> QCoro::Task<std::optional<DateTime>> {
    asked.push_back(type);
    co_return sunset;
  });
  auto reminder = std::make_shared<EventReminder>(EventType::Sunset);
  reminder->durations.assign({0, 1800});
  EXPECT_TRUE(runTask(setReminderEnabled(reminder, nullptr, true)));
  EXPECT_EQ(asked, std::vector<EventType>{EventType::Sunset});
  // The leads were given as 0 and 1800, but the times run earliest first: 20:56, then 21:26.
  EXPECT_EQ(timesOf(*reminder, "dateTime"), (std::vector<std::int64_t>{ms(sunset) - 1800000, ms(sunset)}));
  const auto pending = notifications->pending();
  ASSERT_EQ(pending.size(), 2u);
  // The notice at the event and the one ahead of it differ in title and body, so they are told
  // apart by fire time and not by their place in the pending list.
  for (const auto& notification : pending) {
    if (notification.at.millisecondsSinceEpoch() == ms(sunset)) {
      EXPECT_EQ(notification.title, "Sunset");
      EXPECT_EQ(notification.body, "Sunset right now");
    } else {
      EXPECT_EQ(notification.title, "Sunset reminder");
      EXPECT_EQ(notification.body, "30 mins until Sunset");
    }
  }
  // A lead whose time has passed is skipped while the others are scheduled.
  runTask(setReminderEnabled(reminder, nullptr, false));
  // At 21:16 the 1800-second lead would have had to fire at 20:56, so lead 0 alone is left.
  now = sunset.subtract(Duration::minutes(10));
  EXPECT_TRUE(runTask(setReminderEnabled(reminder, nullptr, true)));
  EXPECT_EQ(timesOf(*reminder, "dateTime"), std::vector<std::int64_t>{ms(sunset)});
}

TEST_F(ReminderSchedulingTest, AnEventThatDoesNotComeLeavesTheDetail) {
  // This test installs no event finder; the switch then ends as an event not found and not as an
  // error.
  auto reminder = std::make_shared<EventReminder>(EventType::MilkyWayVertical);
  EXPECT_FALSE(runTask(setReminderEnabled(reminder, nullptr, true)));
  EXPECT_EQ(lastSchedulingDetail(),
            "NO_EVENT: no upcoming \"Vertical Milky Way\" event found within the next two days.");
  EXPECT_FALSE(reminder->enabled);
}

TEST_F(ReminderSchedulingTest, AViewClosedWhileTheEventIsSoughtIsNotReadAgain) {
  platform::Completer<std::optional<DateTime>> found;
  // The completer keeps the search open until the test completes it, which leaves room to destroy
  // the view in between.
  setUpcomingEventFinder([&](EventType) -> QCoro::Task<std::optional<DateTime>> { co_return co_await found; });
  auto view = std::make_unique<QWidget>();
  common::LocalizationScope::provide(view.get(), l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  auto reminder = std::make_shared<EventReminder>(EventType::Sunset);
  // A QCoro task starts running when it is called, so the switch is already under way with the
  // view's pointer when the view is destroyed on the next line.
  QCoro::Task<bool> switching = setReminderEnabled(reminder, view.get(), true);
  view.reset();
  // Releases the search after the view is gone. From here on the pointer dangles, so the texts
  // must be at hand without it; the English body checked at the end shows that they are.
  found.complete(now.add(Duration::hours(2)));
  EXPECT_TRUE(runTask(std::move(switching)));
  ASSERT_EQ(notifications->pending().size(), 1u);
  EXPECT_EQ(notifications->pending().front().body, "Sunset right now");
}

TEST_F(ReminderSchedulingTest, AnEmptyLeadListGainsTheLeadZero) {
  const auto reminder = timeAt(13, 0);
  // An empty list does not mean nothing to schedule: switching on writes lead 0 into the record
  // itself, which gives one notice at 13:00.
  reminder->durations.assign({});
  EXPECT_TRUE(runTask(setReminderEnabled(reminder, nullptr, true)));
  EXPECT_EQ(reminder->durations.leads(), std::vector<std::int64_t>{0});
}

TEST_F(ReminderSchedulingTest, IntervalsRepeatCountTimesFromFiveSecondsAfterTheSwitch) {
  auto reminder = newIntervalReminderFrom(Duration::minutes(10));
  reminder->count = 3;
  EXPECT_TRUE(runTask(setReminderEnabled(reminder, nullptr, true)));
  const std::int64_t start = ms(now);
  // The first notice comes 5 seconds after the switch and does not wait for a whole interval; the
  // others follow 600 seconds apart, at 605 and 1205 seconds.
  EXPECT_EQ(timesOf(*reminder, "dateTime"),
            (std::vector<std::int64_t>{start + 5000, start + 605000, start + 1205000}));
  std::vector<std::string> bodies;
  for (const auto& notification : notifications->pending()) bodies.push_back(notification.body);
  // Sorting makes the comparison independent of the pending order, and it works because each body
  // begins with its running number.
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{"1 out of 3, at 10 mins interval", "2 out of 3, at 10 mins interval",
                                              "3 out of 3, at 10 mins interval"}));
  EXPECT_EQ(notifications->pending().front().title, "Interval Reminder");
}

TEST_F(ReminderSchedulingTest, IntervalsUnderFiveSecondsAreRefused) {
  struct Case {
    int day, hour, minute, second;
    bool accepted;
  };
  // The limit applies to the whole interval: 4 seconds is refused, 5 is just enough, and one day
  // passes although its seconds field is 0.
  for (const Case c : {Case{0, 0, 0, 4, false}, Case{0, 0, 0, 5, true}, Case{1, 0, 0, 0, true}}) {
    auto reminder = std::make_shared<IntervalReminder>();
    reminder->day = c.day;
    reminder->hour = c.hour;
    reminder->minute = c.minute;
    reminder->second = c.second;
    reminder->count = 1;
    setLastSchedulingDetail({});
    EXPECT_EQ(runTask(setReminderEnabled(reminder, nullptr, true)), c.accepted) << c.second;
    if (!c.accepted) {
      EXPECT_EQ(lastSchedulingDetail(),
                "INVALID_INTERVAL: interval reminder duration must be at least 5 seconds (got 4s).");
    }
  }
}

TEST_F(ReminderSchedulingTest, ATideWithinItsLeadIsNotScheduled) {
  auto tide = std::make_shared<TideReminder>();
  // A tide reminder fires 60 minutes before its target unless told otherwise. With the clock at
  // 12:00, a target at 12:59 would fire at 11:59, which has passed, while one at 13:01 fires at
  // 12:01.
  tide->target = ms(now.add(Duration::minutes(59)));
  EXPECT_FALSE(runTask(setReminderEnabled(tide, nullptr, true)));
  EXPECT_EQ(lastSchedulingDetail().rfind("TIDE_PAST: low tide 2031-06-15 12:59:00.000", 0), 0u) << lastSchedulingDetail();
  EXPECT_TRUE(notifications->pending().empty());
  tide->target = ms(now.add(Duration::minutes(61)));
  EXPECT_TRUE(runTask(setReminderEnabled(tide, nullptr, true)));
  ASSERT_EQ(notifications->pending().size(), 1u);
  EXPECT_EQ(notifications->pending().front().title, "Low tide soon");
  EXPECT_EQ(notifications->pending().front().body, "Low tide 0.00 m at 13:01 — good for seascapes.");
}

TEST_F(ReminderSchedulingTest, SwitchingOffCancelsExactlyItsIds) {
  const auto mine = timeAt(15, 0);
  mine->durations.assign({0, 600});
  const auto other = timeAt(16, 0);
  runTask(setReminderEnabled(mine, nullptr, true));
  runTask(setReminderEnabled(other, nullptr, true));
  // Two leads of the first reminder and one of the second.
  ASSERT_EQ(notifications->pending().size(), 3u);
  const std::vector<std::int64_t> otherIds = timesOf(*other, "id");
  EXPECT_TRUE(runTask(setReminderEnabled(mine, nullptr, false)));
  EXPECT_TRUE(mine->times.empty());
  EXPECT_FALSE(mine->enabled);
  // Comparing ids and not just the count shows that the right two notifications were withdrawn.
  EXPECT_EQ(pendingIds(), otherIds);
  // This reminder was added first, so it is the front entry. The stored form must follow the
  // switch: leads kept, times emptied.
  EXPECT_NE(storedEntries().front().find("\"enabled\":false,\"durations\":[0,600],\"times\":[]"), std::string::npos);
}

TEST_F(ReminderSchedulingTest, IdsWrapAfterTheLargestIntAndAreStored) {
  loadNotificationIdCounter(2147483646);
  // Each call hands out the counter's present value and stores the one to use next. After
  // 2147483647 the stored value is therefore 0, and after id 1 it is 2; ids stay within the
  // non-negative range of a 32-bit int.
  EXPECT_EQ(nextNotificationId(), 2147483646);
  EXPECT_EQ(nextNotificationId(), 2147483647);
  EXPECT_EQ(platform::Preferences::instance().getInt(kLastNotificationIdKey), 0);
  EXPECT_EQ(nextNotificationId(), 0);
  EXPECT_EQ(nextNotificationId(), 1);
  EXPECT_EQ(platform::Preferences::instance().getInt(kLastNotificationIdKey), 2);
  // A stored counter out of range starts again at 0.
  loadNotificationIdCounter(-5);
  EXPECT_EQ(notificationIdCounter(), 0);
  // One more than the largest 32-bit int restarts at 0 just as a negative value does, while the
  // largest value itself is still accepted.
  loadNotificationIdCounter(2147483648);
  EXPECT_EQ(notificationIdCounter(), 0);
  loadNotificationIdCounter(2147483647);
  EXPECT_EQ(notificationIdCounter(), 2147483647);
}

TEST_F(ReminderSchedulingTest, PermissionIsAskedWhereTheServiceAsks) {
  EXPECT_TRUE(runTask(ensureReminderPermission())) << "a service that never asks may always show";
  notifications->asks = true;
  notifications->permission = std::nullopt;
  EXPECT_FALSE(runTask(ensureReminderPermission())) << "a missing answer is a refusal";
  const auto reminder = timeAt(18, 0);
  // A refusal must stop the switch before anything reaches the notification service.
  EXPECT_FALSE(runTask(setReminderEnabled(reminder, nullptr, true)));
  EXPECT_TRUE(notifications->pending().empty());
  // The same reminder can be switched on once the answer changes, so the refusal may leave nothing
  // behind that blocks it.
  notifications->permission = true;
  EXPECT_TRUE(runTask(setReminderEnabled(reminder, nullptr, true)));

  // A flare reminder schedules nothing; switching it on notes when.
  auto flare = std::make_shared<FlareReminder>();
  EXPECT_TRUE(runTask(setReminderEnabled(flare, nullptr, true)));
  EXPECT_TRUE(flare->enabled);
  EXPECT_GT(flare->lastNotified, 0);
  EXPECT_TRUE(flare->times.empty());
}

TEST_F(ReminderSchedulingTest, PlanRemindersGoWithTheirPlans) {
  const auto linked = timeAt(19, 0);
  linked->linkedPlanSid = "plan-1";
  const auto kept = timeAt(20, 0);
  runTask(setReminderEnabled(linked, nullptr, true));
  runTask(setReminderEnabled(kept, nullptr, true));
  // No reminder is linked to plan-9, and the deletion passes over it. For plan-1 the record, its
  // pending notification and its stored entry all have to go, or a notice would still fire for a
  // deleted plan.
  runTask(deleteRemindersOfPlans({"plan-9", "plan-1"}));
  EXPECT_EQ(ReminderList::instance().reminders().size(), 1u);
  EXPECT_EQ(pendingIds(), timesOf(*kept, "id"));
  EXPECT_EQ(storedEntries().size(), 1u);
}

TEST_F(ReminderSchedulingTest, LapsedRemindersAreSwitchedOffAtStart) {
  const auto passed = timeAt(12, 30);
  const auto ahead = timeAt(14, 0);
  runTask(setReminderEnabled(passed, nullptr, true));
  runTask(setReminderEnabled(ahead, nullptr, true));
  auto flare = std::make_shared<FlareReminder>();
  ReminderList::instance().add(flare);
  runTask(setReminderEnabled(flare, nullptr, true));
  auto tide = std::make_shared<TideReminder>();
  // Set directly, because setReminderEnabled would refuse a tide whose fire time has passed.
  tide->enabled = true;
  // One second before the system clock, and so years before the fixture's clock: the tide is past
  // by either.
  tide->target = base::DateTime::now().millisecondsSinceEpoch() - 1000;
  ReminderList::instance().add(tide);

  // At 13:00 the 12:30 reminder has passed and the 14:00 one has not. The flare reminder has no
  // times that could pass, so it stays on.
  now = DateTime::local(2031, 6, 15, 13, 0, 0);
  EXPECT_TRUE(reminderHasLapsed(*passed));
  EXPECT_FALSE(reminderHasLapsed(*ahead));
  EXPECT_FALSE(reminderHasLapsed(*flare));
  EXPECT_TRUE(reminderHasLapsed(*tide));
  runTask(switchOffLapsedReminders());
  EXPECT_FALSE(passed->enabled);
  EXPECT_TRUE(passed->times.empty());
  EXPECT_TRUE(ahead->enabled);
  EXPECT_TRUE(flare->enabled);
  EXPECT_FALSE(tide->enabled);
  EXPECT_EQ(pendingIds(), timesOf(*ahead, "id"));
}

}  // namespace
}  // namespace orvane::user_data
