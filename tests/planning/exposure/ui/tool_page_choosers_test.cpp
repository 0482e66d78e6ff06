/*
 * Checks how tool pages ask for a date, or a date and a time, within five years either way. The
 * window is first tested as a plain calculation, then through the real dialogs. There a picker
 * coroutine runs detached while the test turns the event loop, waits for a panel to appear,
 * presses one of its buttons and waits for the outcome. Results live in shared pointers, because a
 * coroutine may still be running after a failed assertion has ended the test.
 */
#include "planning/exposure/ui/tool_page_choosers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QTest>

#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/dialogs/time_of_day_picker.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using orvane::testing::runLoopUntil;

TEST(FiveYearDateWindow, FromJanuaryFiveYearsBackToJanuaryFiveYearsOn) {
  // Only the year of the given date matters: 15 March and 1 January 2026 share one window, and 31
  // December 2024 still counts from 2024. The last day is 1 January, so the final year is reached
  // with a single day.
  const std::tuple<QDate, QDate, QDate> rows[] = {
      {QDate(2026, 3, 15), QDate(2021, 1, 1), QDate(2031, 1, 1)},
      {QDate(2026, 1, 1), QDate(2021, 1, 1), QDate(2031, 1, 1)},
      {QDate(2024, 12, 31), QDate(2019, 1, 1), QDate(2029, 1, 1)},
  };
  for (const auto& [around, first, last] : rows) {
    const FiveYearDateWindow window = fiveYearDateWindow(around);
    EXPECT_EQ(window.first, first) << around.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(window.last, last) << around.toString(Qt::ISODate).toStdString();
  }
}

class ToolPageChoosersTest : public testing::ExposureToolPageTest {
 protected:
  // A tool page to pick from: the pickers close back to it.
  QWidget* page() {
    if (page_ == nullptr) page_ = openToolCard<QWidget>("hyperlapse_calculator");
    return page_;
  }
  QWidget* page_ = nullptr;
  template <typename Panel>
  Panel* waitForPanel() {
    Panel* panel = nullptr;
    EXPECT_TRUE(runLoopUntil([&] {
      settle();
      // The panels have no meta-object of their own: found by their C++ type.
      panel = nullptr;
      for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A closed panel may stay in the widget tree until it is deleted, so only a visible one
        // counts.
        if (auto* candidate = dynamic_cast<Panel*>(widget); candidate != nullptr && candidate->isVisible()) {
          panel = candidate;
        }
      }
      return panel != nullptr;
    }));
    // Null when the wait failed; callers assert on it before they touch the panel.
    return panel;
  }
  void click(QWidget* widget) {
    auto* button = dynamic_cast<QAbstractButton*>(widget);
    // An ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_NE(button, nullptr);
    button->click();
    settle();
  }
  // Local midnight depends on the time zone, so it is fixed and not taken from the machine.
  orvane::testing::ScopedTimeZone zone{"Europe/Berlin"};
};

TEST_F(ToolPageChoosersTest, TheDatePickerOffersFiveYearsEachWayAndGivesLocalMidnight) {
  auto picked = std::make_shared<std::vector<base::DateTime>>();
  platform::runDetached(pickDateWithinFiveYears(page(), base::DateTime::local(2026, 3, 15, 21, 40),
                                                [picked](base::DateTime d) { picked->push_back(d); }));
  auto* panel = waitForPanel<common::DatePickerPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->calendar()->minimumDate(), QDate(2021, 1, 1));
  EXPECT_EQ(panel->calendar()->maximumDate(), QDate(2031, 1, 1));
  EXPECT_EQ(panel->calendar()->selectedDate(), QDate(2026, 3, 15));
  click(panel->doneButton());
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return !picked->empty();
  }));
  // The 21:40 of the starting value is gone: the result is 00:00 local time on the chosen day.
  EXPECT_EQ((*picked)[0].millisecondsSinceEpoch(), base::DateTime::local(2026, 3, 15).millisecondsSinceEpoch());
}

TEST_F(ToolPageChoosersTest, CancellingTheTimePickerAfterADateChangesNothing) {
  // Owned with the task, which may outlive a failed test.
  auto outcome = std::make_shared<std::pair<bool, int>>(false, 0);  // finished, picks
  // The lambda captures nothing and takes its data as parameters. Those are copied into the
  // coroutine frame, while captures would vanish with the temporary lambda at the first
  // suspension.
  platform::runDetached([](const QWidget* context, std::shared_ptr<std::pair<bool, int>> out) -> QCoro::Task<> {
    co_await pickDateAndTimeWithinFiveYears(context, base::DateTime::local(2026, 3, 15, 21, 40),
                                            [out](base::DateTime) { ++out->second; });
    // Set after the wait, so it reports the end of the picker even when no date was handed over.
    out->first = true;
  }(page(), outcome));
  auto* date = waitForPanel<common::DatePickerPanel>();
  ASSERT_NE(date, nullptr);
  click(date->doneButton());
  auto* time = waitForPanel<common::TimePickerPanel>();
  ASSERT_NE(time, nullptr);
  click(time->cancelButton());
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return outcome->first;
  }));
  EXPECT_EQ(outcome->second, 0);
}

}  // namespace
}  // namespace orvane::planning
