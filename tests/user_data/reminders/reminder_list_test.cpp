/*
 * Exercises the process-wide reminder list: when it writes to the preferences, what loading does
 * with an entry it cannot decode, and how removal and the lookup by plan behave. The tests change
 * the list and then read the stored entries back, so that the state in memory and the stored form
 * are compared side by side.
 */
#include "user_data/reminders/reminder_list.h"

#include <gtest/gtest.h>

#include "reminder_fixture.h"
#include "support/log_capture.h"

namespace orvane::user_data {
namespace {

class ReminderListTest : public testing::ReminderTest {};

bool logged(const orvane::testing::LogCapture& log, const std::string& text) {
  for (const std::string& line : log.lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST_F(ReminderListTest, NothingIsStoredBeforeTheLoad) {
  ReminderList& list = ReminderList::instance();
  list.resetForTesting();
  platform::Preferences::instance().setString(ReminderList::kRemindersKey, R"(["T:kept"])");
  // After the reset the list counts as not loaded, so this add must leave the preferences alone; a
  // write here would replace stored reminders that have not been read yet.
  list.add(std::make_shared<EventReminder>());
  EXPECT_EQ(storedEntries(), std::vector<std::string>{"T:kept"});
  list.load({});
  EXPECT_TRUE(list.reminders().empty()) << "the load replaces the list";
  list.add(std::make_shared<EventReminder>());
  EXPECT_EQ(storedEntries().size(), 1u);
}

TEST_F(ReminderListTest, AnUnreadableEntryIsLoggedAndKeptAsStored) {
  const orvane::testing::LogCapture log;
  const std::string event = R"(E:{"note":"","enabled":true,"durations":[0],"times":[],"type":2})";
  const std::string broken = R"(E:{"note":"","enabled":true,"durations":[0],"times":[],"type":99})";
  const std::string time =
      R"(T:{"note":"n","enabled":false,"durations":[60],"times":[],"hour":1,"minute":2,"second":3,)"
      R"("dateYear":null,"dateMonth":null,"dateDay":null,"linkedPlanSid":"p1"})";
  ReminderList& list = ReminderList::instance();
  list.load({event, broken, time});
  ASSERT_EQ(list.reminders().size(), 2u);
  EXPECT_EQ(list.reminders()[0]->kind(), ReminderKind::event);
  // The number in the message is the zero-based position among the loaded entries, so the second
  // entry is 1.
  EXPECT_TRUE(logged(log, "Failed to load preferences: stored reminder 1: reminder entry: \"type\" is not an event type"));
  saveRemindersIfLoaded();
  // The entry with type 99 is missing from the list, but its text is held and written after the
  // readable ones. The stored order thus becomes event, time, broken.
  EXPECT_EQ(storedEntries(), (std::vector<std::string>{event, time, broken})) << "nothing stored is lost";
}

TEST_F(ReminderListTest, RemovingStoresOnlyWhatWasThereAndPlansFindTheirReminder) {
  ReminderList& list = ReminderList::instance();
  auto first = std::make_shared<TimeReminder>();
  first->linkedPlanSid = "plan-1";
  auto interval = std::make_shared<IntervalReminder>();
  interval->linkedPlanSid = "plan-2";
  auto second = std::make_shared<TimeReminder>();
  second->linkedPlanSid = "plan-2";
  list.add(first);
  list.add(interval);
  list.add(second);
  EXPECT_EQ(list.findPlanTimeReminder("plan-2"), second) << "an interval reminder is no plan's time reminder";
  EXPECT_EQ(list.findPlanTimeReminder("plan-3"), nullptr);
  EXPECT_TRUE(ReminderList::isLinkedToAnyOf({"plan-9", "plan-1"}, *first));
  // The plan id matches, yet an interval reminder does not count as linked.
  EXPECT_FALSE(ReminderList::isLinkedToAnyOf({"plan-2"}, *interval));
  EXPECT_FALSE(ReminderList::isLinkedToAnyOf({}, *second));

  // Flushes what the three adds have queued before the listener is attached, so that told counts
  // the removals alone.
  platform::drainMicrotasks();
  int told = 0;
  const platform::ListenerHandle handle = list.addListener([&] { ++told; });
  // With the key gone, a write becomes visible: the failed removal leaves the store empty, the
  // successful one writes the two remaining reminders.
  platform::Preferences::instance().remove(ReminderList::kRemindersKey);
  EventReminder stranger;
  EXPECT_FALSE(list.remove(&stranger));
  platform::drainMicrotasks();
  EXPECT_EQ(told, 0);
  EXPECT_TRUE(storedEntries().empty()) << "nothing was stored";
  EXPECT_TRUE(list.remove(first.get()));
  platform::drainMicrotasks();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(storedEntries().size(), 2u);
}

}  // namespace
}  // namespace orvane::user_data
