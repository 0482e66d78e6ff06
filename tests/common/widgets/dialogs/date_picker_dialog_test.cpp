/*
 * Opens the date picker over the test window and checks the date it gives back, or none. Each test
 * opens the dialog, settles, finds its panel in the window's widget tree, closes it and then runs
 * the task to get the answer.
 */
#include <QCalendarWidget>
#include <QPointer>
#include <optional>

#include "common/widgets/dialogs/date_picker_dialog.h"
#include "support/task_runner.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;
using testing::ViewTest;

class DatePickerDialogTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Missing texts throw, so a key the dialog needs but cannot find fails the test.
    testing::provideTestMessages(window.get(), testing::MissingKey::kThrow);
  }
  // The panel of the open dialog.
  DatePickerPanel* panel() const {
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<DatePickerPanel*>(w)) return found;
    }
    return nullptr;
  }
};

TEST_F(DatePickerDialogTest, DonePicksTheSelectedDateInsideTheRange) {
  auto task = showDatePickerDialog(home, QDate(2030, 1, 1), QDate(2026, 1, 1), QDate(2026, 12, 31));
  settle();
  ASSERT_NE(panel(), nullptr);
  QCalendarWidget* calendar = panel()->calendar();
  // The starting date of 2030 lies after the range, so the calendar begins on the last allowed
  // day.
  EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 31));  // held inside the range
  EXPECT_EQ(calendar->minimumDate(), QDate(2026, 1, 1));
  calendar->setSelectedDate(QDate(2025, 6, 1));  // outside: refused
  calendar->setSelectedDate(QDate(2026, 3, 14));
  click(panel()->doneButton());
  settle();
  EXPECT_EQ(runTask(std::move(task)), std::optional<QDate>(QDate(2026, 3, 14)));
  EXPECT_EQ(panel(), nullptr);
}

TEST_F(DatePickerDialogTest, CancelOrATapOutsideGivesNone) {
  for (bool viaCancel : {true, false}) {
    SCOPED_TRACE(viaCancel);
    auto task = showDatePickerDialog(home, QDate(2026, 5, 5), QDate(2026, 1, 1), QDate(2026, 12, 31));
    settle();
    ASSERT_NE(panel(), nullptr);
    if (viaCancel) {
      click(panel()->cancelButton());
    } else {
      // A point in the window's corner, outside the panel; it must count as a cancel.
      click(QPoint(3, 3));
    }
    settle();
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);
  }
}

TEST_F(DatePickerDialogTest, Snapshot) {
  auto task = showDatePickerDialog(home, QDate(2026, 5, 5), QDate(2026, 1, 1), QDate(2026, 12, 31));
  settle();
  EXPECT_TRUE(window->grab().save(testing::snapshotDir() + QStringLiteral("/date_picker_dialog.png")));
  // Closes the dialog so that its task can finish before the window goes.
  click(panel()->cancelButton());
  settle();
  runTask(std::move(task));
}

}  // namespace
}  // namespace orvane::common
