/*
 * Checks that moving a plan to a new time carries its linked reminder along and leaves another
 * plan's reminder alone. The helper puts a switched-on reminder for a plan into the shared list;
 * the tests then reschedule by plan id and compare the record's date fields, its scheduled times,
 * the pending notifications and the stored entries. One test moves an enabled reminder, the other
 * one that was switched off before the move.
 */
#include "user_data/reminders/plan_reminder_rescheduling.h"

#include <gtest/gtest.h>

#include "reminder_fixture.h"
#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

using base::DateTime;
using orvane::testing::runTask;

class PlanReminderReschedulingTest : public testing::ReminderTest {
 protected:
  std::shared_ptr<TimeReminder> addShot(const std::string& sid, std::vector<std::int64_t> leads) {
    // Five hours after the fixture's noon is 17:00, so the leads used here, up to 1800 seconds,
    // still lie ahead when the reminder is switched on.
    auto reminder = newShotTimeReminder("Moonrise", now.add(base::Duration::hours(5)).millisecondsSinceEpoch(), sid,
                                        base::Duration::seconds(0));
    reminder->durations.assign(std::move(leads));
    ReminderList::instance().add(reminder);
    EXPECT_TRUE(runTask(setReminderEnabled(reminder, nullptr, true)));
    return reminder;
  }
};

TEST_F(PlanReminderReschedulingTest, ThePlansRemindersMoveToItsTimeAndOthersStay) {
  const auto moved = addShot("plan-1", {0, 1800});
  const auto other = addShot("plan-2", {0});
  const std::vector<std::int64_t> otherTimes = timesOf(*other, "dateTime");
  // Copied before the move, because rescheduling replaces the entries in times.
  const std::vector<std::int64_t> oldIds = timesOf(*moved, "id");
  const DateTime planTime = DateTime::local(2031, 6, 16, 21, 30, 15);

  runTask(reschedulePlanReminders("plan-1", planTime));
  EXPECT_EQ(moved->dateYear, 2031);
  EXPECT_EQ(moved->dateMonth, 6);
  EXPECT_EQ(moved->dateDay, 16);
  EXPECT_EQ(moved->hour, 21);
  EXPECT_EQ(moved->minute, 30);
  EXPECT_EQ(moved->second, 15);
  EXPECT_TRUE(moved->enabled);
  const std::int64_t at = planTime.millisecondsSinceEpoch();
  // Leads are in seconds and times in milliseconds. Lead 1800 fires at 21:00:15 and lead 0 at
  // 21:30:15, and the earlier one comes first although lead 0 was given first.
  EXPECT_EQ(timesOf(*moved, "dateTime"), (std::vector<std::int64_t>{at - 1800 * 1000, at}));
  const std::vector<std::int64_t> pending = pendingIds();
  for (const std::int64_t id : oldIds) {
    EXPECT_EQ(std::count(pending.begin(), pending.end(), id), 0) << "the old notification is withdrawn";
  }
  EXPECT_EQ(timesOf(*other, "dateTime"), otherTimes);
  EXPECT_EQ(storedEntries().size(), 2u);
}

TEST_F(PlanReminderReschedulingTest, ASwitchedOffReminderMovesWithoutBeingScheduled) {
  const auto reminder = addShot("plan-1", {600});
  runTask(setReminderEnabled(reminder, nullptr, false));
  runTask(reschedulePlanReminders("plan-1", DateTime::local(2031, 7, 1, 5, 0, 0)));
  EXPECT_FALSE(reminder->enabled);
  EXPECT_TRUE(reminder->times.empty());
  EXPECT_EQ(reminder->dateMonth, 7);
  EXPECT_TRUE(pendingIds().empty());
  EXPECT_NE(storedEntries().front().find("\"dateMonth\":7"), std::string::npos);
}

}  // namespace
}  // namespace orvane::user_data
