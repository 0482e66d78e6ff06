/*
 * Pins the text form in which reminders are stored: a two-character prefix for the kind, followed
 * by a JSON object. Encoding and decoding must undo each other for each kind, and the exact key
 * order and defaults are fixed by literal texts. Decoding is lenient about unknown prefixes and
 * some missing keys, but refuses broken entries with a ReminderEntryError that names the key at
 * fault. A separate pair of functions packs many entries into one JSON list of texts.
 */
#include "user_data/reminders/core/reminder_stored_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

// Leaves the other fields at their defaults, which the literal texts below depend on.
StoredReminder ofKind(ReminderKind kind) {
  StoredReminder reminder;
  reminder.kind = kind;
  return reminder;
}

TEST(ReminderStoredForm, EveryKindReadsBackAsWritten) {
  StoredReminder shot = ofKind(ReminderKind::time);
  shot.note = "Moonrise over the Eiger";
  shot.enabled = true;
  shot.durations = {600, 3600};
  shot.times = Json::array({Json{{"dateTime", 1805000000000}, {"id", 12}}});
  // The date and the linked plan are optional fields; setting them here covers the round trip of
  // present values, as the default texts further down cover absent ones.
  shot.time = {.hour = 19, .minute = 42, .second = 5, .dateYear = 2027, .dateMonth = 3, .dateDay = 14,
               .linkedPlanSid = "plan-7"};
  StoredReminder interval = ofKind(ReminderKind::interval);
  interval.note = "Lapse";
  interval.time = {.hour = 1, .minute = 10, .second = 30};
  interval.interval = {.day = 2, .count = 3};
  StoredReminder event = ofKind(ReminderKind::event);
  event.eventType = 41;
  event.durations = {0, 1800};
  StoredReminder flare = ofKind(ReminderKind::flare);
  flare.flare = {.threshold = FlareClass::x, .lastNotified = 1700000000123};
  StoredReminder tide = ofKind(ReminderKind::tide);
  // The height is a fraction and is compared exactly, so writing it must not lose digits.
  tide.tide = {.target = 1798000000000, .height = 0.425, .unit = "ft", .lead = 45};

  const std::vector<std::pair<StoredReminder, std::string>> cases = {
      {shot, "T:"}, {interval, "I:"}, {event, "E:"}, {flare, "F:"}, {tide, "D:"}};
  for (const auto& [reminder, prefix] : cases) {
    // The prefix is checked apart from the round trip, since an encoder and decoder that agreed on
    // a wrong letter would still pass the second check.
    const std::string entry = encodeStoredReminder(reminder);
    EXPECT_EQ(entry.substr(0, 2), prefix) << entry;
    EXPECT_EQ(decodeStoredReminder(entry), reminder) << entry;
  }
}

TEST(ReminderStoredForm, ObjectsKeepTheirKeyOrder) {
  // Whole texts are compared, so a moved, added or renamed key fails. Unset date parts are written
  // as null, while an unset linkedPlanSid is left out, and an interval entry repeats the clock and
  // date keys of a time entry before its own.
  const std::vector<std::pair<ReminderKind, std::string>> cases = {
      {ReminderKind::time,
       R"(T:{"note":"","enabled":false,"durations":[0],"times":[],"hour":0,"minute":0,"second":0,)"
       R"("dateYear":null,"dateMonth":null,"dateDay":null})"},
      {ReminderKind::interval,
       R"(I:{"note":"","enabled":false,"durations":[0],"times":[],"hour":0,"minute":0,"second":0,)"
       R"("dateYear":null,"dateMonth":null,"dateDay":null,"day":0,"count":10})"},
      {ReminderKind::event, R"(E:{"note":"","enabled":false,"durations":[0],"times":[],"type":0})"},
      {ReminderKind::flare, R"(F:{"note":"","enabled":false,"durations":[0],"times":[],"threshold":1,"lastNotified":0})"},
      {ReminderKind::tide,
       R"(D:{"note":"","enabled":false,"durations":[0],"times":[],"target":0,"height":0.0,"unit":"m","lead":60})"},
  };
  for (const auto& [kind, text] : cases) EXPECT_EQ(encodeStoredReminder(ofKind(kind)), text);
}

TEST(ReminderStoredForm, OptionalKindKeysTakeTheirDefaults) {
  const std::string common = R"("note":"","enabled":false,"durations":[0],"times":[])";
  // Only the keys shared by all kinds are given. A missing threshold reads as class m and a
  // missing lastNotified as 0, the same values a new flare reminder is written with.
  const StoredReminder flare = decodeStoredReminder("F:{" + common + "}");
  EXPECT_EQ(flare.kind, ReminderKind::flare);
  EXPECT_EQ(flare.flare.threshold, FlareClass::m);
  EXPECT_EQ(flare.flare.lastNotified, 0);
  // A null unit counts as missing and gives "m".
  const StoredReminder tide = decodeStoredReminder("D:{" + common + ",\"unit\":null}");
  EXPECT_EQ(tide.tide, (TideReminderFields{.target = 0, .height = 0, .unit = "m", .lead = 60}));
  // A unit that is no text is kept as its text form.
  EXPECT_EQ(decodeStoredReminder("D:{" + common + ",\"unit\":3}").tide.unit, "3");
}

TEST(ReminderStoredForm, AnyOtherPrefixIsATimeReminder) {
  const std::string rest = R"({"note":"","enabled":false,"durations":[],"times":[],"hour":7,"minute":0,"second":0})";
  // The match is on both characters and on case: "t:" and "I;" are read as time reminders. Had
  // "I;" been taken for an interval, the missing "day" would have refused it.
  for (const char* prefix : {"T:", "X:", "t:", "I;"}) {
    const StoredReminder read = decodeStoredReminder(prefix + rest);
    EXPECT_EQ(read.kind, ReminderKind::time) << prefix;
    EXPECT_EQ(read.time.hour, 7);
    EXPECT_FALSE(read.time.dateYear);
    // A stored empty list stays empty and is not replaced by the default of one zero duration.
    EXPECT_TRUE(read.durations.empty());
  }
}

TEST(ReminderStoredForm, BrokenEntriesAreRefusedWithTheirReason) {
  const std::string common = R"("note":"n","enabled":true,"durations":[],"times":[])";
  const std::string clock = R"("hour":1,"minute":2,"second":3)";
  // Null counts as missing for a required key, and fractions are refused rather than rounded.
  // 4294967296 is 2^32 and does not fit the hour's integer, 18446744073709551615 is 2^64 - 1 and
  // lies beyond a signed 64-bit target, and 1e999 overflows a double, so the parser itself rejects
  // the text. Where several keys are missing, as in the entry holding only the clock, "note" is
  // the one reported.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not JSON"},
      {"T:", "not JSON"},
      {"T:{\"note\":", "not JSON"},
      {"T:[1,2]", "not a JSON object"},
      {"T:{" + clock + "}", "\"note\" is missing"},
      {R"(T:{"note":7,"enabled":true,"durations":[],"times":[],)" + clock + "}", "\"note\" is not a text"},
      {R"(T:{"note":"n","enabled":"yes","durations":[],"times":[],)" + clock + "}", "\"enabled\" is not a flag"},
      {R"(T:{"note":"n","enabled":true,"durations":[1.5],"times":[],)" + clock + "}", "\"durations\" is not an integer"},
      {R"(T:{"note":"n","enabled":true,"durations":[],"times":{},)" + clock + "}", "\"times\" is not a list"},
      {"T:{" + common + R"(,"hour":null,"minute":2,"second":3})", "\"hour\" is missing"},
      {"T:{" + common + R"(,"hour":1,"minute":2})", "\"second\" is missing"},
      {"T:{" + common + R"(,"hour":1,"minute":2,"second":1e999})", "not JSON"},
      {"T:{" + common + R"(,"hour":4294967296,"minute":2,"second":3})", "\"hour\" is out of range"},
      {"T:{" + common + "," + clock + R"(,"dateDay":"x"})", "\"dateDay\" is not an integer"},
      {"T:{" + common + "," + clock + R"(,"linkedPlanSid":4})", "\"linkedPlanSid\" is not a text"},
      {"I:{" + common + "," + clock + R"(,"count":3})", "\"day\" is missing"},
      {"E:{" + common + "}", "\"type\" is missing"},
      {"E:{" + common + R"(,"type":42})", "\"type\" is not an event type"},
      {"E:{" + common + R"(,"type":-1})", "\"type\" is not an event type"},
      {"F:{" + common + R"(,"threshold":3})", "\"threshold\" is not a flare class"},
      {"D:{" + common + R"(,"height":"low"})", "\"height\" is not a number"},
      {"D:{" + common + R"(,"target":18446744073709551615})", "\"target\" is out of range"},
  };
  for (const auto& [entry, reason] : cases) {
    try {
      decodeStoredReminder(entry);
      // Reached only when nothing was thrown; without it an entry that decodes by mistake would
      // pass unnoticed.
      ADD_FAILURE() << "read: " << entry;
    } catch (const ReminderEntryError& error) {
      // The reason is searched for inside the message, so the wording around it may change.
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << entry << ": " << error.what();
    }
  }
}

// Complements the refusals above: types 0 and 41 are the last accepted values next to -1 and 42,
// and threshold 2 is the last before 3.
TEST(ReminderStoredForm, EventTypesAtBothEndsOfTheirRangeRead) {
  const std::string common = R"("note":"","enabled":false,"durations":[0],"times":[])";
  EXPECT_EQ(decodeStoredReminder("E:{" + common + R"(,"type":0})").eventType, 0);
  EXPECT_EQ(decodeStoredReminder("E:{" + common + R"(,"type":41})").eventType, 41);
  EXPECT_EQ(decodeStoredReminder("F:{" + common + R"(,"threshold":0})").flare.threshold, FlareClass::c);
  EXPECT_EQ(decodeStoredReminder("F:{" + common + R"(,"threshold":2})").flare.threshold, FlareClass::x);
}

TEST(ReminderStoredForm, ListTextRoundTripsAndRefusesWhatIsNoListOfTexts) {
  // The list only carries texts and does not decode them: "E:{}" passes through here, though
  // decoding it would fail for want of its keys.
  const std::vector<std::string> entries = {"T:{\"note\":\"a\"}", "E:{}", ""};
  EXPECT_EQ(reminderListEntries(reminderListText(entries)), entries);
  EXPECT_EQ(reminderListEntries(reminderListText({})), std::vector<std::string>{});
  // One element that is not a text refuses the whole list, so "a" is not returned from ["a",null].
  for (const char* text : {"", "{}", "[1]", "[\"a\",null]", "[\"a\""}) {
    EXPECT_THROW(reminderListEntries(text), ReminderEntryError) << text;
  }
}

}  // namespace
}  // namespace orvane::user_data
