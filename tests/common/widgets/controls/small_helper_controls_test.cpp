#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "common/widgets/controls/busy_placeholder.h"
#include "common/widgets/controls/hold_repeat_button.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/scroll_edge_tracker.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

TEST(BusyPlaceholder, FixedBoxWithACentredIndicator) {
  BusyPlaceholder placeholder;
  placeholder.show();
  EXPECT_EQ(placeholder.size(), QSize(40, 40));
  const auto spinners = placeholder.findChildren<QWidget*>();
  ASSERT_EQ(spinners.size(), 1);
  EXPECT_EQ(spinners.front()->geometry(), QRect(10, 10, 20, 20));
  const QImage image = placeholder.grab().toImage();
  EXPECT_TRUE(image.save(testing::snapshotDir() + "/busy_placeholder.png"));
}

TEST(ScrollEdgeTracker, RebuildsOnlyWhenAnEdgeAnswerChanges) {
  QScrollArea view;
  QScrollBar* bar = view.horizontalScrollBar();
  bar->setRange(0, 100);
  std::vector<std::pair<bool, bool>> rebuilds;
  auto tracker = std::make_unique<ScrollEdgeTracker>(bar, &view, [&](bool back, bool forward) {
    rebuilds.emplace_back(back, forward);
  });
  bar->setValue(50);  // not shown: nothing
  EXPECT_TRUE(rebuilds.empty());
  view.show();
  tracker->updateScrollEdges();
  bar->setValue(60);  // same answers: no rebuild
  bar->setValue(1);   // within 1 px of the start
  bar->setValue(100);
  EXPECT_EQ(rebuilds, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {true, false}}));
  tracker.reset();  // the listener goes with the tracker
  bar->setValue(0);
  EXPECT_EQ(rebuilds.size(), 3u);
}

TEST(HoldRepeatButton, RunsAtOnceThenRepeatsUntilReleasedOrDisabled) {
  int runs = 0;
  HoldRepeatButton button("+", [&runs] { ++runs; }, nullptr, std::chrono::milliseconds(5));
  button.resize(40, 40);
  button.show();
  QTest::mousePress(&button, Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(button.isRepeating());
  QTRY_VERIFY(runs >= 3);
  QTest::mouseRelease(&button, Qt::LeftButton);
  EXPECT_FALSE(button.isRepeating());

  QTest::mousePress(&button, Qt::LeftButton);
  EXPECT_TRUE(button.isRepeating());
  button.setEnabled(false);
  EXPECT_FALSE(button.isRepeating());
  EXPECT_EQ(HoldRepeatButton::kRepeatInterval, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace orvane::common
