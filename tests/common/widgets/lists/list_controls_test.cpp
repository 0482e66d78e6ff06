// The controls the list pages share: chips, sections, menus, bars and columns.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "common/widgets/lists/bottom_action_bar.h"
#include "common/widgets/lists/card_columns.h"
#include "common/widgets/lists/filter_sheet.h"
#include "common/widgets/lists/filter_summary_bar.h"
#include "common/widgets/lists/option_menu_chip.h"
#include "common/widgets/lists/sectioned_list_view.h"
#include "common/widgets/lists/segmented_count_chips.h"
#include "common/widgets/lists/sort_menu_button.h"
#include "common/widgets/view_test_fixture.h"
#include "platform/core/async.h"
#include "platform/core/value_notifier.h"
#include "support/async_test_helpers.h"

namespace orvane::common {
namespace {

using orvane::testing::runLoopUntil;
using testing::ViewTest;

using ListControlsTest = ViewTest;

// Checks the number of columns one pixel below and right at each width where it changes.
TEST_F(ListControlsTest, CardColumnsFollowTheWidthOnBothSidesOfEachStep) {
  std::vector<QWidget*> cards;
  for (int i = 0; i < 5; ++i) cards.push_back(new QLabel(QString("card %1").arg(i)));
  CardColumns columns(cards);
  columns.show();
  // The steps are 354 apart: 694, 1048 and 1402. One more step would come at 1756, but 3000 still
  // gives four although there are five cards, so four is the most.
  for (const auto& [width, count] : {std::pair{693, 1}, {694, 2}, {1047, 2}, {1048, 3}, {1401, 3}, {1402, 4},
                                    {3000, 4}}) {
    columns.resize(width, 400);
    // The columns are laid out anew once the queued events of the resize have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(columns.columns(), count) << width;
  }
  columns.resize(1402, 400);
  columns.show();
  QCoreApplication::processEvents();
  // Index 4 in four columns: 4 mod 4 = 0, so the card starts a second row in the first column.
  EXPECT_EQ(cards[4]->x(), cards[0]->x()) << "the fifth card goes under the first of four columns";
  EXPECT_GT(cards[4]->y(), cards[0]->y());
}

TEST_F(ListControlsTest, OptionChipHighlightsOnlyAwayFromItsDefault) {
  int chosen = -1;
  // One set of options serves three chips. It is changed between them, and each chip is built
  // after the change it is to show.
  OptionMenuChip::Options options{.icon = "visibility",
                              .label = "Visibility",
                              .optionLabels = {"All", "Shown", "Hidden"},
                              .value = 0,
                              .defaultValue = 0,
                              .onSelected = [&](int i) { chosen = i; }};
  OptionMenuChip plain(options, home);
  EXPECT_FALSE(plain.highlighted());
  // The tooltip joins the label and the current option, so the meaning stays clear when the chip
  // shows the option alone.
  EXPECT_EQ(plain.toolTip(), "Visibility: All");
  plain.toggleMenu();
  ASSERT_NE(plain.openMenu(), nullptr);
  ASSERT_EQ(plain.openMenu()->actions().size(), 3);
  // The handler receives the index of the option in optionLabels, not its text.
  plain.openMenu()->actions()[2]->trigger();
  EXPECT_EQ(chosen, 2);
  // The value 2 now differs from the default 0, and this alone turns the highlight on.
  options.value = 2;
  OptionMenuChip away(options, home);
  EXPECT_TRUE(away.highlighted());
  options.highlightNonDefault = false;
  // Without its label the chip's text begins with the option, "Hidden", instead of "Visibility".
  options.showLabel = false;
  OptionMenuChip quiet(options, home);
  EXPECT_FALSE(quiet.highlighted()) << "the user-data variant highlights only when asked";
  EXPECT_EQ(quiet.toolTip(), "Visibility: Hidden") << "the tooltip always carries the label";
  EXPECT_TRUE(quiet.text().startsWith("Hidden"));
}

// Compactness is decided for the bar as a whole: one chip that does not fit makes all of them
// compact, so that they keep one look.
TEST_F(ListControlsTest, CountChipsTurnCompactTogetherWhenOneDoesNotFit) {
  std::vector<SegmentedCountChips::Chip> chips = {
      {"All", 1200}, {"Airplane", 3}, {"Rocket", 0}, {"Trail", 4}, {"Region", 1}};
  int selected = -1;
  SegmentedCountChips bar(chips, 1, [&](int i) { selected = i; }, QMargins(12, 4, 12, 4), home);
  bar.resize(900, 60);
  bar.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(bar.chips().size(), 5u);
  // At 900 px all five chips fit in full.
  for (CountChip* chip : bar.chips()) EXPECT_FALSE(chip->compact()) << chip->label()->text().toStdString();
  EXPECT_TRUE(bar.chips()[1]->selected());
  EXPECT_EQ(bar.chips()[0]->count()->text(), QLocale().toString(1200));
  // Base 14: the label at 0.85 × 14 + 1 = 12.9, the count at 0.85 × 14 = 11.9.
  EXPECT_EQ(bar.chips()[1]->label()->font().pixelSize(), 13);
  EXPECT_EQ(bar.chips()[1]->label()->font().weight(), QFont::DemiBold) << "selected";
  EXPECT_EQ(bar.chips()[0]->label()->font().weight(), QFont::Normal);
  EXPECT_EQ(bar.chips()[0]->count()->font().pixelSize(), 12);
  // 240 px is too narrow for the five full chips. Even a short one such as "Trail" has to turn
  // compact with the others.
  bar.resize(240, 60);
  QCoreApplication::processEvents();
  for (CountChip* chip : bar.chips()) EXPECT_TRUE(chip->compact()) << chip->label()->text().toStdString();
  CountChip* trail = bar.chips()[3];
  // A compact chip still reports its own index, here 3.
  QTest::mouseClick(trail, Qt::LeftButton, {}, trail->rect().center());
  EXPECT_EQ(selected, 3);
}

TEST_F(ListControlsTest, SectionedListSkipsEmptySectionsAndRoundsASingleRowBothWays) {
  // A section without items leaves neither a row nor a header, even though it has a label and a
  // count.
  std::vector<DateSection<int>> empty = {{.label = "Today", .countText = "0", .items = {}}};
  const std::function<QWidget*(const int&, QWidget*)> rowOf = [](const int& i, QWidget* parent) {
    return new QLabel(QString::number(i), parent);
  };
  SectionedListView none(empty, rowOf, home);
  EXPECT_TRUE(none.rows().empty());
  EXPECT_TRUE(none.headers().empty());
  // rows() runs on across the sections: index 0 is the single row of the first, 1 to 3 are those
  // of the second. first() and last() refer to the row's own section.
  std::vector<DateSection<int>> sections = {{.label = "Today", .countText = "1", .items = {1}},
                                            {.label = std::nullopt, .countText = std::nullopt, .items = {2, 3, 4}}};
  SectionedListView list(sections, rowOf, home);
  ASSERT_EQ(list.rows().size(), 4u);
  EXPECT_TRUE(list.rows()[0]->first() && list.rows()[0]->last()) << "a single row is rounded at both ends";
  EXPECT_TRUE(list.rows()[1]->first());
  EXPECT_FALSE(list.rows()[2]->first() || list.rows()[2]->last());
  EXPECT_TRUE(list.rows()[3]->last());
  ASSERT_EQ(list.headers().size(), 2u);
  EXPECT_EQ(list.headers()[1]->height(), 16) << "an unlabelled section below another is a gap";
}

// A long list builds a limited number of rows in the constructor and the others as the event loop
// runs, so opening a page does not have to wait for all of them.
TEST_F(ListControlsTest, ALongSectionedListBuildsItsFirstRowsAtOnceAndTheRestInOrderLater) {
  const std::function<QWidget*(const int&, QWidget*)> rowOf = [](const int& i, QWidget* parent) {
    auto* label = new QLabel(QString::number(i), parent);
    label->setObjectName("row");
    return label;
  };
  // 2 rows and then 250 more make 252, numbered from 1, so the row at index 251 reads "252".
  std::vector<DateSection<int>> sections = {{.label = "Today", .countText = "2", .items = {1, 2}},
                                            {.label = "Yesterday", .countText = "250", .items = {}}};
  for (int i = 3; i <= 252; ++i) sections[1].items.push_back(i);
  // The last argument limits the rows built at once. Three rows take both of "Today" and the first
  // of "Yesterday", which is why both headers exist already.
  SectionedListView list(sections, rowOf, home, 3);
  EXPECT_EQ(list.rows().size(), 3u);
  EXPECT_EQ(list.headers().size(), 2u);
  EXPECT_FALSE(list.complete());
  ASSERT_TRUE(runLoopUntil([&] { return list.complete(); }));
  ASSERT_EQ(list.rows().size(), 252u);
  // The row at the end is marked as the last although it was built much later than the first of
  // its section.
  EXPECT_TRUE(list.rows()[251]->last());
  // The later rows stand above the stretch, in the items' order.
  QLayout* column = list.widget()->layout();
  // The last item of the layout is the stretch, which has no widget. Rows added later must be
  // inserted before it, or they would end up below the empty space.
  EXPECT_EQ(column->itemAt(column->count() - 1)->widget(), nullptr);
  EXPECT_EQ(column->itemAt(column->count() - 2)->widget(), list.rows()[251]);
  EXPECT_EQ(list.rows()[251]->findChild<QLabel*>("row")->text(), "252");

  SectionedListView stopped(sections, rowOf, home, 3);
  stopped.stopBuilding();
  // complete() means that no more rows are to come, not that every item has one: after
  // stopBuilding() it is true with just 3 rows.
  EXPECT_TRUE(stopped.complete());
  // Gives a batch that might still be queued the chance to run; the count must stay at 3.
  QCoreApplication::processEvents();
  EXPECT_EQ(stopped.rows().size(), 3u);
}

TEST_F(ListControlsTest, SortButtonTooltipAndMenuMarkTheCurrentOption) {
  int chosen = -1;
  SortMenuButton button({"Name \u2191", "Name \u2193"}, 0, "Sort", [&](int i) { chosen = i; }, home);
  EXPECT_EQ(button.toolTip(), "Sort: Name \u2191");
  // With no current option the tooltip is the title alone, without a colon.
  SortMenuButton untitled({"Name \u2191"}, std::nullopt, "Sort", {}, home);
  EXPECT_EQ(untitled.toolTip(), "Sort");
  button.toggleMenu();
  ASSERT_NE(button.openMenu(), nullptr);
  // trigger() runs the action but does not close the menu as a click would, so the menu is still
  // open for the toggle below.
  button.openMenu()->actions()[1]->trigger();
  EXPECT_EQ(chosen, 1);
  button.toggleMenu();  // closes the open menu
  // The menu goes away only after the loop has run, so openMenu() is polled and not read once.
  EXPECT_TRUE(runLoopUntil([&] { return button.openMenu() == nullptr; }));
}

TEST_F(ListControlsTest, ADisabledBottomActionDoesNothingAndATapOnTheSummaryClears) {
  int pressed = 0;
  // The second item has an empty action, which is what disables its cell.
  BottomActionBar bar({{.label = "Show", .icon = "visibility", .action = [&] { ++pressed; }},
                       {.label = "Delete", .icon = "delete", .action = {}, .destructive = true}},
                      home);
  const auto cells = bar.findChildren<QToolButton*>("bottomActionCell");
  ASSERT_EQ(cells.size(), 2);
  EXPECT_TRUE(cells[0]->isEnabled());
  EXPECT_FALSE(cells[1]->isEnabled());
  // click() does nothing on a disabled button, so the single press counted below comes from the
  // first cell.
  cells[1]->click();
  cells[0]->click();
  EXPECT_EQ(pressed, 1);

  int cleared = 0;
  FilterSummaryBar summary("Showing 3 of 10 tracks", [&] { ++cleared; }, home);
  summary.resize(400, 50);
  summary.show();
  // The click is near the left edge of the bar: the bar itself takes the tap, not just a button at
  // its end.
  QTest::mouseClick(&summary, Qt::LeftButton, {}, QPoint(10, 25));
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(summary.text()->text(), "Showing 3 of 10 tracks");
}

TEST_F(ListControlsTest, TheFilterSheetRebuildsItsChipsOnEveryRevision) {
  platform::ValueNotifier<int> revision(0);
  int builds = 0;
  // Started without waiting, because the test must go on while the sheet is open. The locals that
  // its lambda refers to come first, so they outlive the checks below.
  platform::runDetached(openFilterSheet(
      home,
      [&] {
        // Each build numbers its chip, so the text on screen tells which build it comes from.
        ++builds;
        return std::vector<QWidget*>{new QLabel(QString("chip %1").arg(builds))};
      },
      revision, "Filter"));
  // The sheet opens over several turns of the loop, so each check settles the view before it looks
  // for the sheet.
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    auto* sheet = window->findChild<QWidget*>("filterSheet");
    return sheet != nullptr && sheet->isVisible();
  }));
  // A change from 0 to 1, as a notifier need not report a value that stays the same.
  revision.setValue(1);
  settle();
  bool rebuilt = false;
  // Only visible labels count, so a chip that was replaced or hidden cannot pass for the rebuilt
  // one.
  for (QLabel* label : window->findChildren<QLabel*>()) rebuilt |= label->isVisible() && label->text() == "chip 2";
  EXPECT_TRUE(rebuilt) << "the chips follow the page while the sheet stays open";
}

}  // namespace
}  // namespace orvane::common
