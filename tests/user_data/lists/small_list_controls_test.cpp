/*
 * Checks two small list controls, a count badge and a chip that clears the sorting, for their
 * size, texts and clicks, including what a click does when no action was given.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "user_data/lists/ui/digit_badge.h"
#include "user_data/lists/ui/sort_reset_chip.h"

namespace orvane::user_data {
namespace {

TEST(DigitBadgeTest, SameWidthForEveryCountAndLongCountsScaleDown) {
  const DigitBadge one(1);
  const DigitBadge many(888);
  const DigitBadge more(1234);
  EXPECT_EQ(one.sizeHint(), many.sizeHint());
  EXPECT_EQ(more.sizeHint(), many.sizeHint());
  EXPECT_GE(one.sizeHint().height(), 48);
  // Up to three digits are drawn at full size; the four of 1234 must shrink to fit the same width,
  // but stay above half size.
  EXPECT_DOUBLE_EQ(one.textScale(), 1.0);
  EXPECT_DOUBLE_EQ(many.textScale(), 1.0);
  EXPECT_LT(more.textScale(), 1.0);
  EXPECT_GT(more.textScale(), 0.5);
}

TEST(DigitBadgeTest, TapsOnlyWithAnAction) {
  int taps = 0;
  DigitBadge tappable(3, [&taps] { ++taps; }, QString("Plans"));
  // The badge is never shown or laid out, so it takes its hinted size here; the click goes to its
  // centre.
  tappable.resize(tappable.sizeHint());
  QTest::mouseClick(&tappable, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(tappable.toolTip(), "Plans");
  DigitBadge still(3);
  still.resize(still.sizeHint());
  QTest::mouseClick(&still, Qt::LeftButton);
  EXPECT_EQ(still.toolTip(), "");
  EXPECT_EQ(taps, 1);
}

TEST(SortResetChipTest, LabelTooltipAndAction) {
  int resets = 0;
  SortResetChip chip("Name ↑", [&resets] { ++resets; }, "Clear");
  EXPECT_EQ(chip.text(), "Name ↑");
  EXPECT_EQ(chip.toolTip(), "Clear");
  EXPECT_FALSE(chip.icon().isNull());
  chip.click();
  EXPECT_EQ(resets, 1);
  // An empty action is allowed: the click must neither crash nor reach the first chip's counter.
  SortResetChip inert("Name ↓", {}, "Clear");
  inert.click();
  EXPECT_EQ(resets, 1);
}

}  // namespace
}  // namespace orvane::user_data
