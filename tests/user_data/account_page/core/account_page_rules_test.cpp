/*
 * Checks two pure rules of the account page without widgets: which typed text confirms a deletion,
 * and when a summary row stacks.
 */
#include <gtest/gtest.h>

#include <limits>

#include "user_data/account_page/core/delete_confirmation.h"
#include "user_data/account_page/core/summary_row_layout.h"

namespace orvane::user_data {
namespace {

TEST(DeleteConfirmationTest, OnlyTheCapitalWordWithBlanksAroundItConfirms) {
  for (const char* typed : {"DELETE", " DELETE ", "\tDELETE\n"}) EXPECT_TRUE(deleteConfirmationMatches(typed)) << typed;
  for (const char* typed : {"", "   ", "delete", "Delete", "DELETE!", "DEL ETE", "DELETED", "DELET"}) {
    EXPECT_FALSE(deleteConfirmationMatches(typed)) << typed;
  }
}

TEST(SummaryRowLayoutTest, ItStacksWhenLabelValueIconAndGapsOverflow) {
  // 60 + 40 + 26 + 12 = 138.
  EXPECT_FALSE(summaryRowStacks(60, 40, 138));
  // Half a pixel short is enough to stack, while an exact fit stays on one line.
  EXPECT_TRUE(summaryRowStacks(60, 40, 137.5));
  EXPECT_FALSE(summaryRowStacks(60, 40, 400));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // An unknown width stacks, although a plain "needed > available" would be false for NaN.
  EXPECT_TRUE(summaryRowStacks(nan, 40, 400));
  EXPECT_TRUE(summaryRowStacks(60, 40, nan));
}

}  // namespace
}  // namespace orvane::user_data
