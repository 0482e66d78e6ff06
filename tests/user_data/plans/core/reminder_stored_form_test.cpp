/*
 * Exercises the text form in which reminders are stored. timeReminderEntry writes one reminder as
 * a prefix followed by JSON, isTimeReminderEntry tells the kind from that prefix, and
 * readTimeReminderEntry turns the entry back into an equal reminder or throws ReminderEntryError.
 * A second pair, reminderListText and reminderListEntries, packs entries into one text and does
 * not require them to be valid reminders.
 */
#include "user_data/plans/core/reminder_stored_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

TEST(ReminderStoredForm, TimeRemindersReadBackAsWritten) {
  // One case fills the optional date fields and the other leaves them unset, so both forms go
  // through the round trip. Quotes and accented letters in the second title check the escaping.
  const std::vector<TimeReminder> cases = {
      // A shot reminder: dated, linked to its plan, two notifications waiting.
      {.planId = "plan-7",
       .title = "Moonrise over the Eiger",
       .enabled = true,
       .leadOffsets = {3600, 600},
       .year = 2027,
       .month = 3,
       .day = 14,
       .hour = 19,
       .minute = 42,
       .second = 0,
       .scheduled = {{.dateTimeMs = 1805000000000, .id = 12}, {.dateTimeMs = 1805003000000, .id = 13}}},
      // The next time the clock shows 05:30, switched off, belonging to no plan.
      {.title = "Blue hour \"Lac\" \u00e9t\u00e9", .enabled = false, .leadOffsets = {}, .hour = 5, .minute = 30,
       .second = 15},
  };
  for (const TimeReminder& reminder : cases) {
    const std::string entry = timeReminderEntry(reminder);
    EXPECT_TRUE(entry.starts_with("T:{")) << entry;
    EXPECT_TRUE(isTimeReminderEntry(entry));
    EXPECT_EQ(readTimeReminderEntry(entry), reminder) << entry;
  }
}

TEST(ReminderStoredForm, EntryKeepsTheStoredKeyOrderAndLeavesOutAMissingPlan) {
  const TimeReminder reminder{.title = "n", .enabled = true, .leadOffsets = {60}, .hour = 1, .minute = 2, .second = 3};
  EXPECT_EQ(timeReminderEntry(reminder),
            R"(T:{"note":"n","enabled":true,"durations":[60],"times":[],"hour":1,"minute":2,"second":3,)"
            R"("dateYear":null,"dateMonth":null,"dateDay":null})");
}

TEST(ReminderStoredForm, KindIsTakenFromThePrefix) {
  // Of these prefixes only I, E, D and F mark another kind. An unknown X and even an empty entry
  // count as time reminders, so a true answer does not mean the entry can be read: the empty one
  // is refused by the reader.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"T:{}", true}, {"X:{}", true}, {"", true}, {"I:{}", false}, {"E:{}", false}, {"D:{}", false}, {"F:{}", false},
  };
  for (const auto& [entry, time] : cases) EXPECT_EQ(isTimeReminderEntry(entry), time) << entry;
}

TEST(ReminderStoredForm, BrokenEntriesAreRefused) {
  // Shared tail with the closing brace, so the cases built on it differ only in their note.
  const std::string rest = R"("enabled":true,"durations":[],"times":[],"hour":1,"minute":2,"second":3})";
  // Missing fields, wrong types, a waiting time without its id and a number too large for a double
  // are refused alike. linkedPlanSid may be absent, yet a value of the wrong type in it is still
  // an error.
  const std::vector<std::string> cases = {
      "",
      "T:",
      "T:{\"note\":",
      "T:[1,2]",
      "T:{" + rest,                                   // no note
      R"(T:{"note":7,)" + rest,                       // note of the wrong type
      R"(T:{"note":"n","enabled":"yes","durations":[],"times":[],"hour":1,"minute":2,"second":3})",
      R"(T:{"note":"n","enabled":true,"durations":[1.5],"times":[],"hour":1,"minute":2,"second":3})",
      R"(T:{"note":"n","enabled":true,"durations":[],"times":[{"dateTime":5}],"hour":1,"minute":2,"second":3})",
      R"(T:{"note":"n","enabled":true,"durations":[],"times":[3],"hour":1,"minute":2,"second":3})",
      R"(T:{"note":"n","enabled":true,"durations":[],"times":[],"hour":null,"minute":2,"second":3})",
      R"(T:{"note":"n","enabled":true,"durations":[],"times":[],"hour":1,"minute":2})",
      R"(T:{"note":"n","enabled":true,"durations":[],"times":[],"hour":1,"minute":2,"second":1e999})",
      R"(T:{"note":"n","enabled":true,"durations":[],"times":[],"hour":1,"minute":2,"second":3,"dateDay":"x"})",
      R"(T:{"note":"n","enabled":true,"durations":[],"times":[],"hour":1,"minute":2,"second":3,"linkedPlanSid":4})",
  };
  for (const std::string& entry : cases) {
    EXPECT_THROW(readTimeReminderEntry(entry), ReminderEntryError) << entry;
  }
}

TEST(ReminderStoredForm, ListTextRoundTripsAndRefusesWhatIsNoListOfTexts) {
  const std::vector<std::string> entries = {"T:{\"note\":\"a\"}", "E:{}", ""};
  EXPECT_EQ(reminderListEntries(reminderListText(entries)), entries);
  EXPECT_EQ(reminderListEntries(reminderListText({})), std::vector<std::string>{});
  // An empty text is not an empty list: it is refused, as are an object, elements that are no
  // texts and a cut-off array.
  for (const char* text : {"", "{}", "[1]", "[\"a\",null]", "[\"a\""}) {
    EXPECT_THROW(reminderListEntries(text), ReminderEntryError) << text;
  }
}

}  // namespace
}  // namespace orvane::user_data
