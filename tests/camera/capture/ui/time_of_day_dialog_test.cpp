/*
 * Drives the clock time dialog through its real widgets, first alone and then opened over a page.
 * The dialog fills its fields from an initial time, and Done turns them into the next occurrence
 * after the present moment, while Cancel answers without a time. Alone, the dialog gets a fixed
 * present moment and reports through a callback. Opened by pickTimeOfDay, it uses the running
 * clock and answers through a coroutine, so those tests turn the event loop until the answer
 * arrives.
 */
#include "camera/capture/ui/time_of_day_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "camera/capture/ui/time_spinner_field.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::camera {
namespace {

using base::DateTime;

// Two members are needed because an empty time is itself an answer: Cancel sets answered and
// leaves time empty, while a dialog nobody has closed leaves both untouched.
struct Picked {
  bool answered = false;
  std::optional<DateTime> time;
};

// The callback writes into picked by reference, so picked has to outlive the dialog. The tests
// declare it first for that reason. The fixed now makes today or tomorrow predictable.
std::unique_ptr<TimeOfDayDialog> dialog(const DateTime& initial, bool use24, DateTime now, Picked& picked) {
  return std::make_unique<TimeOfDayDialog>(
      TimeOfDayDialog::Texts{"Start", "Cancel", "Done"}, initial, use24, [now] { return now; },
      [&picked](std::optional<DateTime> time) {
        picked.answered = true;
        picked.time = time;
      });
}

TEST(TimeOfDayDialog, TwelveHourClockShowsTheHalfAndAnswersNoonForTwelvePm) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  const DateTime now = DateTime::local(2026, 6, 1, 10, 0, 0);
  Picked picked;
  auto view = dialog(DateTime::local(2026, 6, 1, 12, 5, 9), false, now, picked);
  EXPECT_EQ(view->hoursField()->text(), "12");
  EXPECT_EQ(view->minutesField()->text(), "05");
  EXPECT_EQ(view->secondsField()->text(), "09");
  ASSERT_NE(view->pmButton(), nullptr);
  EXPECT_TRUE(view->pmButton()->isChecked());
  EXPECT_FALSE(view->amButton()->isChecked());
  EXPECT_EQ(view->amButton()->size(), QSize(44, 32));
  // The picture is taken at a set width of 360 pixels and the height the layout asks for.
  view->resize(360, view->sizeHint().height());
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/time_of_day_dialog.png"));

  // Clearing minutes and seconds leaves 12 with PM checked, which is noon. That is after 10:00, so
  // the answer stays on the same day.
  view->minutesField()->setText("00");
  view->secondsField()->setText("00");
  view->doneButton()->click();
  EXPECT_EQ(picked.time, DateTime::local(2026, 6, 1, 12, 0, 0));

  // The same dialog is used again after Done: answering reports the time but leaves the fields and
  // buttons working. The two halves exclude each other, so checking AM unchecks PM.
  view->amButton()->click();  // 12 AM is midnight, already past: tomorrow
  EXPECT_FALSE(view->pmButton()->isChecked());
  view->doneButton()->click();
  EXPECT_EQ(picked.time, DateTime::local(2026, 6, 2, 0, 0, 0));
}

TEST(TimeOfDayDialog, TwentyFourHourClockHasNoHalvesAndCancelAnswersNothing) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  const DateTime now = DateTime::local(2026, 6, 1, 22, 0, 0);
  Picked picked;
  auto view = dialog(DateTime::local(2026, 6, 1, 23, 30, 0), true, now, picked);
  EXPECT_EQ(view->hoursField()->text(), "23");
  // On the 24-hour clock the buttons do not exist at all, so code using them has to check for
  // null.
  EXPECT_EQ(view->amButton(), nullptr);
  view->hoursField()->setText("21");  // earlier than now: tomorrow
  view->doneButton()->click();
  EXPECT_EQ(picked.time, DateTime::local(2026, 6, 2, 21, 30, 0));
  // Cleared so that the earlier answer from Done cannot pass for the one from Cancel.
  picked = {};
  view->cancelButton()->click();
  EXPECT_TRUE(picked.answered);
  EXPECT_FALSE(picked.time);
}

TEST(TimeOfDayDialog, FilledFieldsMoveOnAndTheArrowsWrap) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  Picked picked;
  auto view = dialog(DateTime::local(2026, 6, 1, 12, 59, 0), false, DateTime::local(2026, 6, 1, 10, 0, 0), picked);
  view->show();
  ASSERT_NE(view->hoursSpinner(), nullptr);
  // The hour's largest value follows the clock form, here 12, which also makes its range start at
  // 1 and not 0.
  EXPECT_EQ(view->hoursSpinner()->largest(), 12);
  EXPECT_EQ(view->minutesSpinner()->largest(), 59);
  // 12 is the top of the 12-hour range, so one step up wraps to 01. The half of the day is a
  // separate button and stays PM, which the answer further down depends on.
  QTest::mouseClick(view->hoursSpinner()->upButton(), Qt::LeftButton);
  EXPECT_EQ(view->hoursField()->text(), "01");
  QTest::mouseClick(view->minutesSpinner()->upButton(), Qt::LeftButton);
  EXPECT_EQ(view->minutesField()->text(), "00");
  QTest::mouseClick(view->secondsSpinner()->downButton(), Qt::LeftButton);
  EXPECT_EQ(view->secondsField()->text(), "59");

  // The window is not active offscreen: the focus each field hands on is read
  // from the dialog.
  view->hoursField()->setFocus();
  // The field holds two digits at most, so its text has to be selected for the typed digits to
  // replace it.
  view->hoursField()->selectAll();
  QTest::keyClicks(view->hoursField(), "08");
  // The second digit fills the field and moves the focus on, so a time can be typed without the
  // Tab key.
  EXPECT_EQ(view->focusWidget(), view->minutesField());
  view->minutesField()->selectAll();
  QTest::keyClicks(view->minutesField(), "15");
  EXPECT_EQ(view->focusWidget(), view->secondsField());
  view->doneButton()->click();  // 8:15:59 PM (the initial 12:59 was PM), after now: today
  EXPECT_EQ(picked.time, DateTime::local(2026, 6, 1, 20, 15, 59));
  view->amButton()->click();  // 8:15:59 AM, before now: tomorrow
  view->doneButton()->click();
  EXPECT_EQ(picked.time, DateTime::local(2026, 6, 2, 8, 15, 59));
}

// The schedule editor's way in: the dialog opens over the page with the
// caller's title, Done answers the chosen clock time at its next occurrence
// and Cancel answers nothing.
class PickTimeOfDayTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    platform::ui::Theme::application();  // the application's palette, as at start-up
    openMessengerWindow({900, 700}, new common::testing::SizedPage);
  }

  // Opens the dialog; `answer` is set once it closes.
  TimeOfDayDialog* open(DateTime initial, std::optional<std::optional<DateTime>>& answer) {
    // The coroutine takes what it needs as parameters, because the lambda object is a temporary
    // that is gone before the dialog closes. It writes through the answer pointer later, so the
    // caller's variable has to live until then.
    platform::runDetached([](const QWidget* context, DateTime initial,
                             std::optional<std::optional<DateTime>>* answer) -> QCoro::Task<> {
      *answer = co_await pickTimeOfDay(context, initial, QStringLiteral("Start"));
    }(home, initial, &answer));
    // Lets the route and its page be built before they are searched.
    settle();
    platform::ui::Route* route = navigator->currentRoute();
    // Null tells the test that no dialog came up, and the tests assert on it before using the
    // pointer.
    if (route == nullptr || route->page() == nullptr) return nullptr;
    if (auto* dialog = dynamic_cast<TimeOfDayDialog*>(route->page())) return dialog;
    // The class has no meta-object, so findChild cannot tell it apart.
    for (QWidget* child : route->page()->findChildren<QWidget*>()) {
      if (auto* dialog = dynamic_cast<TimeOfDayDialog*>(child)) return dialog;
    }
    return nullptr;
  }
};

TEST_F(PickTimeOfDayTest, DoneAnswersTheNextOccurrenceAndCancelNothing) {
  const DateTime now = DateTime::now();
  // The fields carry no milliseconds, so they are cut off before two hours are added: 1999 ms
  // becomes 1 s, then 7201 s, then 7201000 ms.
  const DateTime initial = DateTime::fromMillisecondsSinceEpoch(
      (now.millisecondsSinceEpoch() / 1000 + 2 * 3600) * 1000, false);  // two hours on, whole seconds
  // The outer optional says whether the dialog has closed, the inner one whether a time was
  // chosen. Cancel therefore gives a filled outer and an empty inner value.
  std::optional<std::optional<DateTime>> answer;
  TimeOfDayDialog* dialog = open(initial, answer);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->minutesField()->text(), QStringLiteral("%1").arg(initial.minute(), 2, 10, QLatin1Char('0')));
  EXPECT_EQ(dialog->secondsField()->text(), QStringLiteral("%1").arg(initial.second(), 2, 10, QLatin1Char('0')));
  EXPECT_TRUE(platform::ui::Route::of(dialog)->page()->grab().save(common::testing::snapshotDir() +
                                                                    "/time_of_day_dialog_open.png"));
  click(dialog->doneButton());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->has_value());
  const DateTime chosen = **answer;
  EXPECT_TRUE(now.isBefore(chosen));
  // The clock parts are compared, not the whole moment, since the dialog answers a time of day and
  // picks the date itself.
  EXPECT_EQ(chosen.hour(), initial.hour());
  EXPECT_EQ(chosen.minute(), initial.minute());
  EXPECT_EQ(chosen.second(), initial.second());

  std::optional<std::optional<DateTime>> cancelled;
  dialog = open(initial, cancelled);
  ASSERT_NE(dialog, nullptr);
  click(dialog->cancelButton());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return cancelled.has_value(); }));
  EXPECT_FALSE(cancelled->has_value());
  settle();
  // One route is left, the page underneath, so both dialogs were taken off the navigator when they
  // closed.
  EXPECT_EQ(navigator->routes().size(), 1u);
}

}  // namespace
}  // namespace orvane::camera
