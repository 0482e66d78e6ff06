/*
 * Exercises the sheet where an interval is typed in a chosen unit or picked from a list. A request
 * supplies the values, the units with their size in seconds, the current value and the callback
 * that receives the choice. Most tests build the sheet directly and drain the microtasks before
 * looking at results; the last one opens it above a real card to check that it closes. Whatever
 * unit is selected, the caller gets seconds.
 */
#include "planning/exposure/ui/interval_entry_sheet.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/view_test_support.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "planning/exposure/ui/star_trail_calculator.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/text_controller.h"

namespace orvane::planning {
namespace {

using IntervalEntrySheetTest = testing::ExposureToolPageTest;

QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

// The calls the sheet made, and the request that records them.
struct Chosen {
  std::vector<double> values;
};

// The callback keeps a reference to chosen, so chosen has to outlive the sheet. The tests declare
// it first, which makes it the last to be destroyed.
IntervalEntryRequest request(Chosen& chosen, double current) {
  return {.valueLabel = [](double s) { return QString::number(s) + QStringLiteral(" s"); },
          .onChosen = [&chosen](double s) { chosen.values.push_back(s); },
          .values = {1, 2, 5, 10, 30, 60, 600},
          .title = QStringLiteral("Interval"),
          .units = {{QStringLiteral("s"), 1}, {QStringLiteral("min"), 60}, {QStringLiteral("h"), 3600}},
          .current = current};
}

TEST_F(IntervalEntrySheetTest, TheSheetOpensInTheLargestUnitNotAboveTheCurrentValue) {
  const struct {
    double current;
    int unit;
    // Units are indexed s, min, h. 90 is at least 60 but below 3600, so it opens as 1.5 min; 0.5
    // is smaller than every unit and falls back to seconds.
    const char* text;
  } cases[] = {{600, 1, "10"}, {90, 1, "1.5"}, {30, 0, "30"}, {7200, 2, "2"}, {0.5, 0, "0.5"}};
  for (const auto& c : cases) {
    Chosen chosen;
    IntervalEntrySheet sheet(request(chosen, c.current));
    EXPECT_EQ(sheet.selectedUnit(), c.unit) << c.current;
    EXPECT_EQ(sheet.entryText().text(), c.text) << c.current;
    ASSERT_NE(sheet.unitSegments(), nullptr);
    EXPECT_EQ(sheet.unitSegments()->selectedIndex(), c.unit) << c.current;
  }
}

TEST_F(IntervalEntrySheetTest, SwitchingUnitsKeepsTheTypedDurationAndBadTextStays) {
  Chosen chosen;
  IntervalEntrySheet sheet(request(chosen, 90));
  sheet.entryText().setText(QStringLiteral("1.5"));
  // The duration is kept and the number converted: 1.5 min becomes 90 s, and 90 s becomes 0.025 h,
  // shown as 0.03 after rounding to two decimals.
  sheet.selectUnit(0);
  platform::drainMicrotasks();
  EXPECT_EQ(sheet.entryText().text(), "90");
  EXPECT_EQ(sheet.unitSegments()->selectedIndex(), 0);
  sheet.selectUnit(2);
  platform::drainMicrotasks();
  EXPECT_EQ(sheet.entryText().text(), "0.03");
  EXPECT_EQ(sheet.selectedUnit(), 2);
  // A lone point is not a number, so there is nothing to convert: the text stays and the unit
  // still changes.
  sheet.entryText().setText(QStringLiteral("."));
  sheet.selectUnit(1);
  EXPECT_EQ(sheet.entryText().text(), ".");
  EXPECT_EQ(sheet.selectedUnit(), 1);
}

TEST_F(IntervalEntrySheetTest, OnlyPositiveTypedNumbersReachTheCallerInBaseUnits) {
  const struct {
    const char* text;
    int unit;
    std::vector<double> expected;
  } cases[] = {
      {"2", 1, {120}}, {"1.5", 2, {5400}}, {" 7 ", 0, {7}}, {"0", 1, {}}, {".", 1, {}}, {"", 0, {}}, {"0.0", 2, {}},
  };
  for (const auto& c : cases) {
    Chosen chosen;
    IntervalEntrySheet sheet(request(chosen, 30));
    // The unit is selected before the text is set, because switching converts what is already
    // typed. The other way round, "2" would turn from 2 s into 0.03 min.
    sheet.selectUnit(c.unit);
    sheet.entryText().setText(QString::fromLatin1(c.text));
    sheet.commit();
    platform::drainMicrotasks();
    // The typed number is multiplied by its unit, so 1.5 h gives 5400, and spaces around it are
    // ignored. Zero and unreadable text leave the list empty, which means the callback did not
    // run.
    EXPECT_EQ(chosen.values, c.expected) << c.text;
  }
}

TEST_F(IntervalEntrySheetTest, TheListMarksTheCurrentValueAndHandsOnATappedOne) {
  Chosen chosen;
  IntervalEntrySheet sheet(request(chosen, 30));
  ASSERT_EQ(sheet.entries().size(), 7u);
  for (std::size_t i = 0; i < sheet.entries().size(); ++i) {
    // Index 4 is the value 30 in the request's list, the current one here, and it alone is bold.
    const bool current = i == 4;
    EXPECT_EQ(sheet.entries()[i]->font().weight(), current ? QFont::Bold : QFont::DemiBold) << i;
  }
  EXPECT_EQ(sheet.entries()[6]->text(), "600 s");
  // A tap on an entry hands over its value without a call to commit().
  sheet.entries()[6]->click();
  platform::drainMicrotasks();
  EXPECT_EQ(chosen.values, std::vector<double>{600});
}

// Opened from a card by the user's path: a typed value closes the sheet and reaches the caller.
TEST_F(IntervalEntrySheetTest, OpenedAboveACardItClosesOnCommit) {
  auto* card = openToolCard<StarTrailCalculator>("star_trail_calculator");
  ASSERT_NE(card, nullptr);
  Chosen chosen;
  showIntervalEntrySheet(card, request(chosen, 600));
  settle();
  // Looks the sheet up by type among the window's children. Hidden ones are skipped, so a closed
  // sheet that has not been deleted yet does not count as open.
  const auto openSheet = [this]() -> IntervalEntrySheet* {
    for (QWidget* child : window->findChildren<QWidget*>()) {
      if (auto* sheet = dynamic_cast<IntervalEntrySheet*>(child); sheet && sheet->isVisible()) return sheet;
    }
    return nullptr;
  };
  IntervalEntrySheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->entryText().text(), "10");
  EXPECT_TRUE(window->grab().save(snapshot("interval_entry_sheet.png")));
  // Put in for the picture and never committed, so it must not show up among the chosen values.
  sheet->entryText().setText(QStringLiteral("abc"));
  EXPECT_TRUE(window->grab().save(snapshot("interval_entry_sheet_bad.png")));
  sheet->entryText().setText(QStringLiteral("15"));
  // 600 opened the sheet in minutes, so 15 means 900 s. Do not use the sheet pointer after this,
  // as closing may destroy it.
  sheet->commit();
  settle();
  EXPECT_EQ(chosen.values, std::vector<double>{900});
  EXPECT_EQ(openSheet(), nullptr);
  // Closing the sheet must leave the card's own page in place.
  EXPECT_EQ(navigator->currentRoute()->name(), home::kToolCardRoute);
}

}  // namespace
}  // namespace orvane::planning
