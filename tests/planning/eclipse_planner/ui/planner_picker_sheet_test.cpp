/*
 * Checks that a picker sheet closes itself when the value it watches changes. The fixture's open()
 * shows the sheet over the home page with choices that write to a notifier. The tests then change
 * that notifier by a click or directly, let the view settle and count the navigator's routes.
 */
#include "planning/eclipse_planner/ui/planner_picker_sheet.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "common/widgets/view_test_fixture.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {
namespace {

class PlannerPickerSheetTest : public common::testing::ViewTest {
 protected:
  // Opens a sheet of `count` choices editing `value`; choice i sets it to i.
  PlannerPickerSheet* open(platform::ValueNotifier<int>& value, int count = 3) {
    // The choices capture the notifier by reference, so it must outlive the sheet.
    std::vector<PlannerPickerChoice> choices;
    for (int i = 0; i < count; ++i) {
      choices.push_back({QString::number(i), i == value.value(), [&value, i] { value.setValue(i); }});
    }
    showPlannerPickerSheet(home, QStringLiteral("Filter"), std::move(choices), value);
    settle();
    // The result is null when no sheet is found, so callers assert on it first.
    return dynamic_cast<PlannerPickerSheet*>(window->findChild<QWidget*>(QStringLiteral("plannerPickerSheet")));
  }
  // One route is the home page and the second is the sheet.
  bool sheetShown() const { return navigator->routes().size() == 2; }

  platform::ValueNotifier<int> value{0};
  platform::ValueNotifier<int> other{0};
};

TEST_F(PlannerPickerSheetTest, AChangeOfTheWatchedValueClosesTheSheet) {
  struct Case {
    const char* name;
    bool byItsOwnChoice;
  };
  // The value carries over between the cases: the first goes from 0 to 1, the second from 1 to 2.
  for (const Case& c : {Case{"its own choice", true}, Case{"a change from elsewhere", false}}) {
    SCOPED_TRACE(c.name);
    PlannerPickerSheet* sheet = open(value);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheetShown());
    ASSERT_EQ(sheet->choiceViews().size(), 3U);
    EXPECT_TRUE(static_cast<QAbstractButton*>(sheet->choiceViews()[static_cast<std::size_t>(value.value())])->isChecked());
    // Always differs from the current value, so the notifier has a change to tell.
    const int next = (value.value() + 1) % 3;
    if (c.byItsOwnChoice) {
      click(sheet->choiceViews()[static_cast<std::size_t>(next)]);
    } else {
      value.setValue(next);
    }
    settle();
    EXPECT_EQ(value.value(), next);
    EXPECT_FALSE(sheetShown());
  }
}

TEST_F(PlannerPickerSheetTest, AChoiceThatChangesNothingKeepsTheSheetOpen) {
  PlannerPickerSheet* sheet = open(value);
  ASSERT_NE(sheet, nullptr);
  // The notifier tells only of a new value.
  click(sheet->choiceViews()[0]);
  settle();
  EXPECT_TRUE(sheetShown());
  navigator->pop();
  settle();
}

TEST_F(PlannerPickerSheetTest, WatchingAnotherValueLeavesTheOldOne) {
  PlannerPickerSheet* sheet = open(value);
  ASSERT_NE(sheet, nullptr);
  sheet->watch(other);
  EXPECT_EQ(sheet->watched(), &other);
  value.setValue(2);
  settle();
  EXPECT_TRUE(sheetShown()) << "the old value no longer closes it";
  other.setValue(1);
  settle();
  EXPECT_FALSE(sheetShown());
}

TEST_F(PlannerPickerSheetTest, AChangeWhileTheSheetIsNotShownDoesNothing) {
  // This sheet is built directly and never pushed, so the single route belongs to the home page.
  PlannerPickerSheet loose(QStringLiteral("Filter"), {{QStringLiteral("a"), true, {}}}, value);
  value.setValue(7);
  settle();
  EXPECT_EQ(navigator->routes().size(), 1U) << "no route of another is closed";
}

TEST_F(PlannerPickerSheetTest, ALongListTakesAtMostItsShareOfTheWindow) {
  PlannerPickerSheet* sheet = open(value, 40);
  ASSERT_NE(sheet, nullptr);
  // The extra pixel allows for the fraction that the cast to int drops.
  EXPECT_LE(sheet->height(), static_cast<int>(window->height() * kPlannerPickerMaxHeight) + 1);
  navigator->pop();
  settle();
}

}  // namespace
}  // namespace orvane::planning
