/*
 * Checks the reminder records and the texts made from them, apart from scheduling. Builder
 * functions turn a time, a duration or a plan's shot into a record; encoding and decoding carry a
 * record to its stored text and back; the lead list tells listeners about changes; and the title,
 * description and tide helpers read a record, some of them together with a set of locale texts.
 * Several expected values depend on the clock and the Zurich time zone that the fixture sets.
 */
#include "user_data/reminders/reminder.h"

#include <gtest/gtest.h>

#include "common/settings/display_settings.h"
#include "reminder_fixture.h"
#include "user_data/reminders/reminder_texts.h"

namespace orvane::user_data {
namespace {

using base::DateTime;
using base::Duration;

class ReminderRecordTest : public testing::ReminderTest {
 protected:
  ReminderTexts texts = testing::englishTexts();
};

TEST_F(ReminderRecordTest, NewRemindersTakeTheirFieldsFromTheGivenTimes) {
  // The 30 seconds are cut to 0 and the date is not kept, so this reminder stands for the next
  // 21:47 and not for 15 June.
  const auto at = newTimeReminderAt(DateTime::local(2031, 6, 15, 21, 47, 30));
  EXPECT_EQ(std::tuple(at->hour, at->minute, at->second), std::tuple(21, 47, 0));
  EXPECT_FALSE(at->hasDate());
  EXPECT_FALSE(at->linkedPlanSid);
  EXPECT_EQ(at->durations.leads(), std::vector<std::int64_t>{0});

  // The duration is split from the largest unit down, so 75 seconds become 1 minute and 15
  // seconds. The count of 10 is not passed in; it is what a new interval reminder starts with.
  const auto interval = newIntervalReminderFrom(Duration::days(1) + Duration::hours(2) + Duration::seconds(75));
  EXPECT_EQ(std::tuple(interval->day, interval->hour, interval->minute, interval->second, interval->count),
            std::tuple(1, 2, 1, 15, 10));

  // A shot reminder, in contrast, keeps its full date and its seconds. The lead is given as a
  // duration but held in seconds, so 30 minutes become 1800.
  const auto shot = newShotTimeReminder("Eiger", DateTime::local(2031, 12, 31, 23, 59, 58).millisecondsSinceEpoch(),
                                        "plan-9", Duration::minutes(30));
  EXPECT_EQ(std::tuple(*shot->dateYear, *shot->dateMonth, *shot->dateDay, shot->hour, shot->minute, shot->second),
            std::tuple(2031, 12, 31, 23, 59, 58));
  EXPECT_EQ(shot->note, "Eiger");
  EXPECT_EQ(shot->linkedPlanSid, "plan-9");
  EXPECT_EQ(shot->durations.leads(), std::vector<std::int64_t>{1800});
}

TEST_F(ReminderRecordTest, ANewTimeReminderStoresItsDateAsNullAndNoPlan) {
  // An unset date is written as nulls, while the plan's key is left out altogether. The whole text
  // is compared, so the order of the keys counts as well.
  const std::string entry = encodeReminderEntry(*newTimeReminderAt(now));
  EXPECT_EQ(entry, R"(T:{"note":"","enabled":false,"durations":[0],"times":[],"hour":12,"minute":0,"second":0,)"
                   R"("dateYear":null,"dateMonth":null,"dateDay":null})");
  const auto interval = newIntervalReminderFrom(Duration::minutes(10));
  interval->count = 3;
  // The cast gives null if decoding yields another kind, which is why the assertion has to stop
  // the test before the fields are read.
  const auto back = std::dynamic_pointer_cast<IntervalReminder>(decodeReminderEntry(encodeReminderEntry(*interval)));
  ASSERT_NE(back, nullptr) << "an interval reminder is written with I:, never T:";
  EXPECT_EQ(std::tuple(back->day, back->hour, back->minute, back->second, back->count), std::tuple(0, 0, 10, 0, 3));
}

TEST_F(ReminderRecordTest, LeadListsStayAscendingAndNotifyOnlyOnChange) {
  ReminderLeadList leads({0, 300});
  int told = 0;
  const platform::ListenerHandle handle = leads.addListener([&] { ++told; });
  // 300 is already in the list, so it is neither doubled nor announced; 60 is new and goes between
  // 0 and 300.
  leads.addLead(300);
  // The queue is drained before each check, so that a notice delivered late is still counted.
  platform::drainMicrotasks();
  EXPECT_EQ(told, 0);
  leads.addLead(60);
  platform::drainMicrotasks();
  EXPECT_EQ(leads.leads(), (std::vector<std::int64_t>{0, 60, 300}));
  EXPECT_EQ(told, 1);
  // 7 is not in the list, so nothing changes and the count stays at 1.
  leads.removeLead(7);
  platform::drainMicrotasks();
  EXPECT_EQ(told, 1);
  leads.removeLead(0);
  platform::drainMicrotasks();
  EXPECT_EQ(told, 2);
}

TEST_F(ReminderRecordTest, CountsAndPassedTimesFollowTheReminderClock) {
  TimeReminder reminder;
  EXPECT_EQ(notificationCount(reminder), 1u);
  reminder.durations.assign({});
  // An empty list counts as one notification, in line with the lead 0 that it gains on being
  // switched on.
  EXPECT_EQ(notificationCount(reminder), 1u);
  reminder.durations.assign({0, 60, 600});
  EXPECT_EQ(notificationCount(reminder), 3u);
  EXPECT_TRUE(noTimeHasPassed(reminder));
  const std::int64_t nowMs = now.millisecondsSinceEpoch();
  reminder.times.push_back(reminderTimeEntry(nowMs + 1000, 1));
  EXPECT_TRUE(noTimeHasPassed(reminder));
  // One passed entry is enough to turn the answer, even beside a future one, and 1 ms before the
  // reminder clock already counts as passed.
  reminder.times.push_back(reminderTimeEntry(nowMs - 1, 2));
  EXPECT_FALSE(noTimeHasPassed(reminder));
}

TEST_F(ReminderRecordTest, LeadDurationsReadInDaysHoursMinutesAndSeconds) {
  // Units that come to zero are left out: 7201 seconds is 2 hours and 1 second, with no minutes
  // between. One minute alone is spelled out, whereas larger minute counts use the short form.
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "At time of event"},          {1, "1 sec before"},
      {60, "1 minute before"},          {3600, "1 hr before"},
      {7201, "2 hrs 1 sec before"},     {86400 + 3 * 3600 + 120, "1 day 3 hrs 2 mins before"},
      {2 * 86400 + 59, "2 days 59 secs before"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(leadText(texts, seconds), text) << seconds;

  ReminderTexts japanese{l10n::viviz::makeLocaleMessages("ja"), l10n::cards::makeLocaleMessages("ja"),
                         {.localeName = "ja_JP"}};
  EXPECT_EQ(formatLeadDuration(japanese, 7201), "2時間1秒") << "CJK parts are joined without a blank";
  // A script or region suffix, as in zh_Hant and ko_KR, does not keep the language from being
  // recognised.
  for (const auto& [locale, cjk] : std::vector<std::pair<const char*, bool>>{
           {"zh_Hant", true}, {"ja", true}, {"ko_KR", true}, {"en", false}, {"iw", false}, {"th", false}}) {
    EXPECT_EQ(isCjkDisplayLanguage(locale), cjk) << locale;
  }
}

TEST_F(ReminderRecordTest, TitlesAndDescriptionsByKind) {
  EventReminder event(EventType::Sunset);
  event.durations.assign({0, 1800});
  EXPECT_EQ(reminderTitle(texts, event), "Sunset");
  EXPECT_EQ(reminderDescription(texts, event), "At time of event, 30 mins before");

  TimeReminder time;
  time.hour = 7;
  time.minute = 5;
  EXPECT_EQ(reminderTitle(texts, time), "07:05");
  // Seconds appear once they are not zero, padded to two digits like the hour and the minute.
  time.second = 9;
  EXPECT_EQ(reminderTitle(texts, time), "07:05:09");
  time.second = 0;
  time.dateYear = 2031;
  time.dateMonth = 3;
  time.dateDay = 14;
  EXPECT_EQ(reminderTitle(texts, time), "March 14 07:05");

  IntervalReminder interval;
  interval.minute = 10;
  interval.count = 3;
  EXPECT_EQ(reminderTitle(texts, interval), "Interval Reminder");
  // A note takes the place of the general title; the description is still built from the interval
  // and the count.
  interval.note = "Lapse";
  EXPECT_EQ(reminderTitle(texts, interval), "Lapse");
  EXPECT_EQ(reminderDescription(texts, interval), "10 mins interval, repeat 3 times");

  FlareReminder flare;
  flare.threshold = FlareClass::x;
  EXPECT_EQ(reminderTitle(texts, flare), "Solar Flare Alert");
  EXPECT_EQ(reminderDescription(texts, flare), "≥ X-class flares");
}

TEST_F(ReminderRecordTest, TideHeightsFollowTheUnitSystemOnlyInMetres) {
  TideReminder tide;
  // 04:30 UTC is 06:30 in Zurich, which is two hours ahead in June.
  tide.target = DateTime::utc(2031, 6, 20, 4, 30).millisecondsSinceEpoch();
  tide.height = 0.5;
  EXPECT_EQ(tideHeightText(tide), "0.50 m");
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  // 0.5 m times about 3.2808 is 1.64 ft.
  EXPECT_EQ(tideHeightText(tide), "1.64 ft");
  // The display settings are shared by the whole process and the fixture does not reset them, so
  // without this line the US units would carry over into later tests.
  common::DisplaySettings::instance().resetForTesting();
  EXPECT_EQ(reminderTitle(texts, tide), "Low tide 06:30") << "the tide's local time";
  EXPECT_EQ(tideFireTime(tide).millisecondsSinceEpoch(), tide.target - 60 * 60000);
  tide.unit = "ft";
  EXPECT_EQ(tideHeightText(tide), "0.50 ft") << "a stored foot value is shown unconverted";
}

}  // namespace
}  // namespace orvane::user_data
