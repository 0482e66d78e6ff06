/*
 * Checks a captioned drop-down that is built from a value and a list of options. The value is
 * compared with each option: the first match supplies the anchor's text and icon, while every
 * match is checked in the menu. Choosing a row reports that option's value through the callback
 * and closes the menu.
 */
#include "planning/alignment/ui/align_option_selector.h"

#include <gtest/gtest.h>

#include <QTest>

namespace orvane::planning {
namespace {

// Two options share the value 2, so the tests can tell the first match from all matches.
std::vector<AlignOption<int>> options() {
  return {{1, {QString("One"), QString("first"), QString("star"), {}}},
          {2, {QString("Two"), std::nullopt, QString("public"), {}}},
          {2, {QString("Two again"), std::nullopt, QString(), {}}}};
}

TEST(AlignOptionSelector, ShowsTheFirstMatchingOptionAndChecksEveryEqualRow) {
  AlignOptionSelector<int> selector("BODY", 2, options(), {}, "Choose");
  EXPECT_EQ(selector.caption(), "BODY");
  EXPECT_EQ(selector.anchor()->text(), "Two");
  EXPECT_EQ(selector.anchor()->iconName(), "public");
  EXPECT_FALSE(selector.anchor()->isPlaceholder());
  EXPECT_EQ(selector.checkedRows(), (std::vector<bool>{false, true, true}));
}

TEST(AlignOptionSelector, AValueMatchingNoOptionShowsThePlaceholder) {
  // A value outside the list and no value at all have to look the same.
  for (const std::optional<int> value : {std::optional<int>(7), std::optional<int>()}) {
    AlignOptionSelector<int> selector("BODY", value, options(), {}, "Choose");
    EXPECT_EQ(selector.anchor()->text(), "Choose");
    EXPECT_TRUE(selector.anchor()->isPlaceholder());
    EXPECT_TRUE(selector.anchor()->iconName().isEmpty());
    EXPECT_EQ(selector.checkedRows(), (std::vector<bool>{false, false, false}));
  }
}

TEST(AlignOptionSelector, TheAnchorTogglesTheMenuAndARowReportsItsValue) {
  std::vector<int> chosen;
  AlignOptionSelector<int> selector("BODY", 1, options(), [&](const int& v) { chosen.push_back(v); }, "—");
  selector.show();
  QTest::mouseClick(selector.anchor(), Qt::LeftButton);
  ASSERT_TRUE(selector.isMenuOpen());
  EXPECT_EQ(selector.openMenu()->actions().size(), 3);
  // A second click on the anchor closes the menu without reporting a value.
  QTest::mouseClick(selector.anchor(), Qt::LeftButton);
  EXPECT_FALSE(selector.isMenuOpen());
  QTest::mouseClick(selector.anchor(), Qt::LeftButton);
  // Rows count from zero: row 2 is "Two again", whose value happens to be 2 as well.
  selector.chooseRow(2);
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_FALSE(selector.isMenuOpen());
}

}  // namespace
}  // namespace orvane::planning
