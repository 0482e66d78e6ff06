/*
 * Checks that a loading row centres its 18 px ring across the width, with 10 px above and below
 * it, which gives the height 10 + 18 + 10 = 38.
 */
#include "common/widgets/controls/loading_row.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/widgets/controls/loading_spinner.h"

namespace orvane::common::inline widgets {
namespace {

TEST(LoadingRow, ACentredSmallRingWithItsSpacing) {
  LoadingRow row;
  row.resize(300, row.sizeHint().height());
  row.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
  EXPECT_EQ(row.ring()->size(), QSize(18, 18));
  EXPECT_EQ(row.ring()->y(), 10);
  EXPECT_EQ(row.height(), 38);
  EXPECT_EQ(row.ring()->geometry().center().x(), row.rect().center().x());
}

}  // namespace
}  // namespace orvane::common::widgets
