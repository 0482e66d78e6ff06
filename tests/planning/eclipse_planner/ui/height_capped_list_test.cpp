/*
 * Checks how tall a list makes itself under a maximum height: as tall as the leading rows that fit
 * whole, counting no more than the first twelve, with the rest reached by scrolling.
 */
#include "planning/eclipse_planner/ui/height_capped_list.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScrollBar>

#include "common/widgets/view_test_support.h"
#include "platform/core/microtask_queue.h"

namespace orvane::planning {
namespace {

std::vector<QWidget*> rowsOf(int count, int height) {
  std::vector<QWidget*> rows;
  for (int i = 0; i < count; ++i) {
    auto* row = new QLabel(QStringLiteral("Row %1").arg(i + 1));
    row->setFixedHeight(height);
    row->setStyleSheet(QStringLiteral("background: %1;").arg(i % 2 ? "#223" : "#334"));
    rows.push_back(row);
  }
  return rows;
}

int settledHeight(HeightCappedList& list) {
  list.resize(240, list.height());
  list.show();
  // The final height is set only after the first frame, so several rounds of events run before it
  // is read.
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  return list.height();
}

TEST(HeightCappedList, TakesTheLeadingRowsThatFitWhole) {
  HeightCappedList few(rowsOf(3, 40), 336);
  EXPECT_EQ(few.height(), 336);  // before the first frame: the maximum
  EXPECT_EQ(settledHeight(few), 120);
  EXPECT_EQ(few.verticalScrollBar()->maximum(), 0);
  HeightCappedList tall(rowsOf(6, 100), 336);
  // Three rows of 100 fit into 336; a fourth would need 400.
  EXPECT_EQ(settledHeight(tall), 300);
  EXPECT_GT(tall.verticalScrollBar()->maximum(), 0);  // the fourth row scrolls in
  QDir().mkpath(::orvane::common::testing::snapshotDir());
  EXPECT_TRUE(tall.grab().save((::orvane::common::testing::snapshotDir() + "/height_capped_list.png")));
  HeightCappedList huge(rowsOf(2, 400), 336);
  // Not even one row of 400 fits, so the maximum is used.
  EXPECT_EQ(settledHeight(huge), 336);
  HeightCappedList many(rowsOf(20, 10), 336);
  EXPECT_EQ(settledHeight(many), 120);  // only the first twelve are measured
  EXPECT_GT(many.verticalScrollBar()->maximum(), 0);
  HeightCappedList empty({}, 336);
  // With no rows to measure, the maximum stays.
  EXPECT_EQ(settledHeight(empty), 336);
}

}  // namespace
}  // namespace orvane::planning
