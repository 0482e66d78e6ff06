/*
 * Exercises local shot reminders from the choice of leads to the waiting notifications. Leads go
 * in through scheduleShotReminders, and the outcome is read from the returned counts, the reminder
 * list and the pending notifications, which are tied to a reminder by the ids in its times. The
 * widget tests cover how leads are gathered, either by clicking a picker shown over the page or
 * through a chooser that answers at once. The reminder list, id counter and notification service
 * are shared by the whole process, so the tests rely on the fixture to reset them.
 */
#include "home/shot_calendar/local_shot_reminders.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <optional>

#include "common/l10n/view_message.h"
#include "common/widgets/device/device_panels.h"
#include "home/shot_calendar/ui/shot_calendar_export.h"
#include "home/shot_calendar/ui/shot_reminder_lead_picker.h"
#include "home/shot_calendar/ui/shot_reminder_row.h"
#include "platform/core/async.h"
#include "shot_calendar_fixture.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using testing::ShotCalendarTest;

// The fixture's zone is 5 h 45 min ahead of UTC, 20700 seconds. The quarter hours expose a result
// left in UTC or rounded to whole hours.
constexpr std::int32_t kKathmanduOffset = 5 * 3600 + 45 * 60;

base::DateTime inMinutes(int minutes) {
  // Whole minutes, so that the reminder's clock fields are exact.
  const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
  // Rounding down brings the result up to a minute nearer: at 12:00:40, inMinutes(30) gives
  // 12:30:00, only 29 min 20 s away. A test that expects a lead to be kept must leave room for
  // this.
  return base::DateTime::fromMillisecondsSinceEpoch((now / 60000 + minutes) * 60000);
}

// A lead is past when the start minus the lead lies before now. With a start 30 minutes away, 60
// minutes before is gone and 10 minutes before remains: one scheduled, one skipped.
TEST_F(ShotCalendarTest, LeadsAreScheduledInTheDeviceZoneAndPastOnesSkipped) {
  struct Case {
    std::vector<std::chrono::seconds> leads;
    int startInMinutes;
    ShotReminderSummary summary;
    // In seconds and in the order the leads were given, because the reminder's times are compared
    // with them by index.
    std::vector<std::int64_t> keptLeads;
  };
  // In the last case 2880 minutes is two days, more than the 90 minutes left, so it is skipped. A
  // lead of 0 is valid and fires at the start itself.
  const std::vector<Case> cases{
      {{60min, 10min}, 30, {1, 1, 0}, {600}},
      {{60min, 60min}, 120, {1, 0, 0}, {3600}},  // a lead given twice notifies once
      {{5min, 0min, 2880min}, 90, {2, 1, 0}, {300, 0}},
  };
  for (const Case& c : cases) {
    user_data::ReminderList::instance().clear();
    const base::DateTime start = inMinutes(c.startInMinutes);
    // Counted after the list is cleared, so the later check measures growth and does not depend on
    // older notifications being gone.
    const std::size_t before = pending().size();
    const ShotReminderSummary summary =
        runTask(scheduleShotReminders(page, c.leads.front(), {{"Dawn at the lake", start, std::nullopt}}, c.leads));
    EXPECT_EQ(summary.scheduled, c.summary.scheduled) << c.startInMinutes;
    EXPECT_EQ(summary.skipped, c.summary.skipped) << c.startInMinutes;
    EXPECT_EQ(summary.failed, c.summary.failed) << c.startInMinutes;
    EXPECT_EQ(pending().size(), before + c.keptLeads.size());

    ASSERT_EQ(book().reminders().size(), 1u);
    const user_data::TimeReminder& reminder = *book().reminders().front();
    EXPECT_TRUE(reminder.enabled);
    EXPECT_EQ(reminder.note, "Dawn at the lake");
    // Stored leads are sorted, but the times keep the given order: the last case has leads 0, 300
    // and times for 300, 0. Hence a sorted copy here and plain keptLeads below.
    std::vector<std::int64_t> ascending = c.keptLeads;
    std::sort(ascending.begin(), ascending.end());
    EXPECT_EQ(reminder.durations.leads(), ascending) << "leads are kept ascending";
    const base::DateTime local = start.toLocal();
    EXPECT_EQ(reminder.hour, local.hour());
    EXPECT_EQ(reminder.minute, local.minute());
    EXPECT_EQ(reminder.dateDay, local.day());
    ASSERT_EQ(reminder.times.size(), c.keptLeads.size());
    for (std::size_t i = 0; i < c.keptLeads.size(); ++i) {
      const auto& scheduled = reminder.times[i];
      // Leads are seconds and epoch values milliseconds, so a lead of 600 moves the time back by
      // 600000.
      EXPECT_EQ(scheduled["dateTime"].get<std::int64_t>(), start.millisecondsSinceEpoch() - c.keptLeads[i] * 1000);
      // pending() returns a new vector on each call. It is held in a local so that both iterators
      // below belong to the same one.
      const auto all = pending();
      const auto waiting = std::find_if(all.begin(), all.end(),
                                        [&](const auto& n) { return n.id == scheduled["id"].get<std::int64_t>(); });
      ASSERT_NE(waiting, all.end());
      // The instant alone would match in any zone. The offset shows that the time is held in the
      // device zone, and the next check that converting it did not move the moment.
      EXPECT_EQ(waiting->at.offsetSeconds(), kKathmanduOffset);
      EXPECT_EQ(waiting->at.millisecondsSinceEpoch(), scheduled["dateTime"].get<std::int64_t>());
      EXPECT_EQ(waiting->title, "Dawn at the lake");
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // that leaves the formatted time open.
      EXPECT_EQ(waiting->body.rfind("Shot time: ", 0), 0u) << waiting->body;
    }
  }
  EXPECT_TRUE(user_data::lastSchedulingDetail().empty());
}

// The failure sentence brings its own leading space, so it can follow another sentence. When it
// stands alone, as in the second case, the text starts with a blank.
TEST_F(ShotCalendarTest, TheSummaryLeavesOutTheCountsThatAreZero) {
  struct Case {
    ShotReminderSummary summary;
    const char* text;
  };
  // The scheduled count only switches its sentence on: 1 and 3 give the same words.
  for (const Case& c : {Case{{1, 1, 0}, "Reminder added. Skipped 1 past reminder times."},
                        Case{{0, 0, 2}, " 2 reminders could not be enabled. Tap the plan’s reminder button to retry."},
                        Case{{3, 0, 0}, "Reminder added."}}) {
    EXPECT_EQ(common::viewMessage(page, "sky_reminders_added",
                                  {{"scheduled", std::int64_t{c.summary.scheduled}},
                                   {"skipped", std::int64_t{c.summary.skipped}},
                                   {"failed", std::int64_t{c.summary.failed}}})
                  .toStdString(),
              c.text);
  }
}

// Both leads count as failed, yet the reminder is still stored, switched off and without times.
TEST_F(ShotCalendarTest, RefusedPermissionKeepsTheReminderSwitchedOff) {
  book().permission = false;
  const ShotReminderSummary summary =
      runTask(scheduleShotReminders(page, 30min, {{"Moonrise", inMinutes(120), std::nullopt}}, {{30min, 10min}}));
  EXPECT_EQ(summary.scheduled, 0);
  EXPECT_EQ(summary.failed, 2);
  EXPECT_TRUE(pending().empty());
  ASSERT_EQ(book().reminders().size(), 1u);
  EXPECT_FALSE(book().reminders().front()->enabled);
  EXPECT_TRUE(book().reminders().front()->times.empty());
  // 100 is the fixture's starting value; drawing an id would have moved it.
  EXPECT_EQ(user_data::notificationIdCounter(), 100) << "no id is taken without permission";
}

// The plan id is the key: scheduling plan-1 again replaces its reminder, while plan-2 with the
// same start keeps its own.
TEST_F(ShotCalendarTest, APlanKeepsOneReminderAndLosesItWithThePlan) {
  const base::DateTime start = inMinutes(180);
  runTask(scheduleShotReminders(page, 60min, {{"Sunset", start, std::string("plan-1")}}));
  runTask(scheduleShotReminders(page, 60min, {{"Other", start, std::string("plan-2")}}));
  // plan-1 was added first and so is at the front. Its id must be read now, because the next call
  // replaces the reminder.
  const std::int64_t firstId = book().reminders().front()->times.front()["id"].get<std::int64_t>();
  runTask(scheduleShotReminders(page, 30min, {{"Sunset", start, std::string("plan-1")}}, {{30min, 15min}}));
  ASSERT_EQ(book().reminders().size(), 2u);
  // The pointer is kept so that a later lookup can be compared with this very object, not just
  // with an equal one.
  const auto plan1 = user_data::ReminderList::instance().findPlanTimeReminder("plan-1");
  ASSERT_NE(plan1, nullptr);
  EXPECT_EQ(plan1->durations.leads(), (std::vector<std::int64_t>{900, 1800}));
  const auto all = pending();
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const auto& n) { return n.id == firstId; }), 0)
      << "the replaced reminder's notification is withdrawn";

  // A run that schedules nothing leaves the plan's working reminder alone.
  book().permission = false;
  runTask(scheduleShotReminders(page, 30min, {{"Sunset", start, std::string("plan-1")}}));
  EXPECT_EQ(user_data::ReminderList::instance().findPlanTimeReminder("plan-1"), plan1);
  EXPECT_TRUE(plan1->enabled);

  // plan-9 has no reminder, so this also covers an id that matches nothing.
  runTask(user_data::deleteRemindersOfPlans({"plan-1", "plan-9"}));
  EXPECT_EQ(user_data::ReminderList::instance().findPlanTimeReminder("plan-1"), nullptr);
  ASSERT_EQ(book().reminders().size(), 1u);
  EXPECT_EQ(pending().size(), 1u) << "only plan-2's notification is left";
  EXPECT_EQ(book().reminders().front()->linkedPlanSid, "plan-2");
}

// The id is handed out before the counter steps, so the largest 32-bit signed value is still used
// once. The step after it goes to 0 instead of overflowing.
TEST_F(ShotCalendarTest, NotificationIdsWrapAfterTheLargestInt) {
  user_data::loadNotificationIdCounter(2147483647);
  EXPECT_EQ(user_data::nextNotificationId(), 2147483647);
  EXPECT_EQ(user_data::notificationIdCounter(), 0);
  EXPECT_EQ(user_data::nextNotificationId(), 0);
  EXPECT_EQ(user_data::notificationIdCounter(), 1);
}

TEST_F(ShotCalendarTest, SchedulingFailuresAreCountedAndKeptAsTheLastError) {
  // The fixture's pending() reads the service replaced here through a raw pointer, so this test
  // must not call it from now on.
  platform::services::installLocalNotifications(nullptr);  // a desktop without notifications
  // No list of leads is passed, so the single lead is used: one attempt, one failure.
  const ShotReminderSummary summary =
      runTask(scheduleShotReminders(page, 30min, {{"Stars", inMinutes(90), std::nullopt}}));
  EXPECT_EQ(summary.failed, 1);
  EXPECT_NE(user_data::lastSchedulingDetail().find("not available"), std::string::npos);
  ASSERT_EQ(book().reminders().size(), 1u);
  EXPECT_FALSE(book().reminders().front()->enabled);
}

// Shows the lead picker in a bottom sheet over `page` and keeps its answer.
QCoro::Task<> askLeadsInto(const QWidget* page, bool existing, std::vector<int> minutes,
                           std::optional<std::optional<std::vector<int>>>* answer) {
  *answer = co_await askShotReminderLeads(page, existing, std::move(minutes));
}

// The lead picker shown in `window` (the picker declares no meta-object).
ShotReminderLeadPicker* shownPicker(const QWidget& window) {
  // Without a meta-object findChildren cannot look for the picker's own type, so the search goes
  // by object name and the cast confirms the type.
  for (QWidget* widget : window.findChildren<QWidget*>(QStringLiteral("shotReminderLeadPicker"))) {
    auto* picker = dynamic_cast<ShotReminderLeadPicker*>(widget);
    // A closed picker may still be in the widget tree; the visibility test passes it over.
    if (picker != nullptr && picker->isVisible()) return picker;
  }
  return nullptr;
}

// Fourteen leads are standard. A given lead outside them adds one row, so the two later cases have
// fifteen.
TEST_F(ShotCalendarTest, TheLeadPickerOffersStandardAndGivenLeadsLongestFirst) {
  const struct {
    const char* name;
    bool existing;
    std::vector<int> initial;
    std::vector<int> choices;
  } cases[] = {
      {"standard", false, {}, {10080, 2880, 1440, 480, 240, 120, 60, 30, 20, 10, 5, 2, 1, 0}},
      {"45 between 60 and 30, no second 1440",
       true,
       {45, 1440},
       {10080, 2880, 1440, 480, 240, 120, 60, 45, 30, 20, 10, 5, 2, 1, 0}},
      {"a given lead twice is offered once",
       false,
       {90, 90},
       {10080, 2880, 1440, 480, 240, 120, 90, 60, 30, 20, 10, 5, 2, 1, 0}},
  };
  for (const auto& c : cases) {
    ShotReminderLeadPicker picker(page, c.existing, c.initial);
    EXPECT_EQ(picker.choices(), c.choices) << c.name;
    // The picker reports its ticks longest first and once each. std::unique drops only neighbours,
    // so the sort must come first: {45, 1440} becomes {1440, 45} and {90, 90} becomes {90}.
    std::vector<int> ticked = c.initial;
    std::sort(ticked.begin(), ticked.end(), std::greater<>());
    ticked.erase(std::unique(ticked.begin(), ticked.end()), ticked.end());
    EXPECT_EQ(picker.selectedMinutes(), ticked) << c.name;
  }
  ShotReminderLeadPicker picker(page, false, {});
  EXPECT_EQ(picker.confirmButton()->text(), "Done");
  EXPECT_EQ(picker.cancelButton()->text(), "Cancel");
}

TEST_F(ShotCalendarTest, TheLeadPickerAnswersTheTickedLeadsInListOrder) {
  // A new reminder: done is off while nothing is ticked.
  std::optional<std::optional<std::vector<int>>> answer;
  // Detached because the task waits for the clicks made below. The outer optional tells whether an
  // answer has come, the inner one whether it holds leads or the picker was cancelled.
  platform::runDetached(askLeadsInto(page, false, {}, &answer));
  // Runs animations and queued work to their end, so that the picker is visible before the search
  // and, after a click, the answer has arrived.
  settle();
  auto* picker = shownPicker(*window);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->findChild<QLabel*>("title")->text(), "Remind Me");
  EXPECT_FALSE(picker->confirmButton()->isEnabled());
  picker->choiceBox(60)->click();
  EXPECT_TRUE(picker->confirmButton()->isEnabled());
  picker->confirmButton()->click();
  settle();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, (std::vector<int>{60}));

  // Ticked in any order, answered longest first.
  answer.reset();
  platform::runDetached(askLeadsInto(page, false, {}, &answer));
  settle();
  // Every round opens a new sheet, so the pointer from the round before must not be reused.
  picker = shownPicker(*window);
  ASSERT_NE(picker, nullptr);
  for (const int minutes : {0, 2880, 60}) picker->choiceBox(minutes)->click();
  picker->confirmButton()->click();
  settle();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, (std::vector<int>{2880, 60, 0}));

  // An existing reminder: unticking every lead still allows done, which
  // answers none (the caller then deletes the reminder).
  answer.reset();
  platform::runDetached(askLeadsInto(page, true, {45, 1440}, &answer));
  settle();
  picker = shownPicker(*window);
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->choiceBox(45)->isChecked());
  EXPECT_TRUE(picker->choiceBox(1440)->isChecked());
  picker->choiceBox(45)->click();
  picker->choiceBox(1440)->click();
  EXPECT_TRUE(picker->confirmButton()->isEnabled());
  picker->confirmButton()->click();
  settle();
  ASSERT_TRUE(answer.has_value());
  // An empty list is still an answer with a value, unlike the nullopt that cancelling gives below.
  EXPECT_EQ(*answer, std::vector<int>{});

  // Cancel answers nothing.
  answer.reset();
  platform::runDetached(askLeadsInto(page, true, {60}, &answer));
  settle();
  picker = shownPicker(*window);
  ASSERT_NE(picker, nullptr);
  picker->cancelButton()->click();
  settle();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, std::nullopt);
}

// The label takes the largest unit that divides evenly: 2880 is 2 days and 480 is 8 hours, but 90
// is no whole number of hours and stays in minutes. Zero has its own text.
TEST_F(ShotCalendarTest, LeadLabelsNameDaysHoursOrMinutes) {
  const struct {
    int minutes;
    const char* text;
  } labels[] = {
      {10080, "7 days before"},  {2880, "2 days before"}, {1440, "1 day before"},
      {480, "8 hours before"},   {60, "1 hour before"},   {90, "90 minutes before"},
      {30, "30 minutes before"}, {1, "1 minute before"},  {0, "At shot time"},
  };
  for (const auto& label : labels) {
    EXPECT_EQ(shotReminderLeadLabel(page, label.minutes).toStdString(), label.text) << label.minutes;
  }
}

// The switch follows availability alone, while the lead needs the reminder to be both on and
// available.
TEST_F(ShotCalendarTest, TheReminderRowShowsTheLeadOnlyWhileOnAndAvailable) {
  const struct {
    const char* name;
    bool enabled;
    bool available;
    bool switchEnabled;
    bool leadShown;
    const char* hint;
  } cases[] = {
      {"off", false, true, true, false, "Optional · Local notifications for saved plans"},
      {"on", true, true, true, true, "Optional · Local notifications for saved plans"},
      {"on where reminders are unavailable", true, false, false, false,
       "Local reminders are unavailable on this platform. Save the plan and add reminders on a supported device."},
  };
  for (const auto& c : cases) {
    std::vector<bool> toggles;
    std::vector<int> leads;
    // The callbacks refer to this pass's vectors, so the row is deleted before those go out of
    // scope.
    auto* row = new ShotReminderRow(
        c.enabled, 30, [&](bool on) { toggles.push_back(on); }, [&](int minutes) { leads.push_back(minutes); },
        c.available, page);
    row->resize(380, 160);
    // isVisible() is true only if the widget and its parents are shown, so the lead cannot be
    // tested before this.
    row->show();
    settle();
    EXPECT_EQ(row->hint()->text().toStdString(), c.hint) << c.name;
    EXPECT_EQ(row->toggle()->isEnabled(), c.switchEnabled) << c.name;
    EXPECT_EQ(row->leadChoice()->isVisible(), c.leadShown) << c.name;
    // 30 is a standard lead, so it adds no entry to the fourteen.
    EXPECT_EQ(row->leadChoice()->count(), 14) << c.name;
    EXPECT_EQ(row->leadChoice()->currentData().toInt(), 30) << c.name;
    if (c.leadShown) {
      const int twoDays = row->leadChoice()->findData(2880);
      // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
      // raised by hand. It carries an index, which the row must turn into the minutes kept as the
      // entry's data.
      emit row->leadChoice()->activated(twoDays);
      EXPECT_EQ(leads, std::vector<int>{2880}) << c.name;
    }
    delete row;
  }
}

// The call returns true whether leads are chosen, none are chosen or the picker is dismissed, so
// the outcome has to be read from the reminder list.
TEST_F(ShotCalendarTest, AddingTheLocalReminderAsksForLeadsThroughTheChooser) {
  const base::DateTime start = inMinutes(600);
  std::vector<int> offered;
  std::vector<int> answer{120, 30};
  // Builds the view, notes its preselected leads and answers without showing a sheet. `answer` is
  // captured by reference, so changing it between calls changes what this same chooser replies.
  ShotReminderLeadChooser chooser = [&](common::SheetBuilder builder) -> QCoro::Task<nlohmann::json> {
    std::unique_ptr<QWidget> view(builder());
    auto* picker = dynamic_cast<ShotReminderLeadPicker*>(view.get());
    // -1 is in none of the expected lists, so a view of another type fails the check on `offered`.
    offered = picker != nullptr ? picker->selectedMinutes() : std::vector<int>{-1};
    co_return nlohmann::json(answer);
  };
  EXPECT_TRUE(runTask(addLocalShotReminders(page, {90min}, std::string("plan-7"), chooser, start, "Milky Way")));
  EXPECT_EQ(offered, (std::vector<int>{90}));
  const auto reminder = user_data::ReminderList::instance().findPlanTimeReminder("plan-7");
  ASSERT_NE(reminder, nullptr);
  EXPECT_EQ(reminder->durations.leads(), (std::vector<std::int64_t>{1800, 7200}));

  // The second time the plan's own leads are preselected; choosing none removes it.
  answer.clear();
  // The empty vector becomes an empty JSON array, which means no leads. Dismissing is a null JSON
  // value instead, as in the last run.
  EXPECT_TRUE(runTask(addLocalShotReminders(page, {90min}, std::string("plan-7"), chooser, start, "Milky Way")));
  // Stored as 1800 and 7200 seconds, the leads come back in minutes, longest first, and replace
  // the 90-minute default.
  EXPECT_EQ(offered, (std::vector<int>{120, 30}));
  EXPECT_EQ(user_data::ReminderList::instance().findPlanTimeReminder("plan-7"), nullptr);
  EXPECT_TRUE(pending().empty());

  // Dismissing the picker adds nothing.
  ShotReminderLeadChooser dismissing = [](common::SheetBuilder) -> QCoro::Task<nlohmann::json> {
    co_return nlohmann::json();
  };
  EXPECT_TRUE(runTask(addLocalShotReminders(page, {90min}, std::string("plan-7"), dismissing, start, "Milky Way")));
  EXPECT_TRUE(book().reminders().empty());
}

TEST_F(ShotCalendarTest, LeadPickerScreens) {
  struct Screen {
    bool existing;
    std::vector<int> selected;
    const char* name;
  };
  for (const Screen& s :
       {Screen{false, {60, 10}, "shot_reminder_lead_picker"}, Screen{false, {}, "shot_reminder_lead_picker_empty"}}) {
    // Built directly, without a sheet, so the picture holds just the picker at a fixed size.
    auto* picker = new ShotReminderLeadPicker(page, s.existing, s.selected, window.get());
    picker->resize(400, 700);
    picker->show();
    settle();
    snapshot(picker, s.name);
    delete picker;
  }
}

}  // namespace
}  // namespace orvane::home
