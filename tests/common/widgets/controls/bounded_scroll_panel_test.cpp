/*
 * Tests a scroll panel that is as high as its child up to a bound, and the clip rectangle that
 * depends on whether it is scrolled. The clip function and the size hints are checked without
 * showing anything. The scrolling and resizing tests show real panels and let events run, because
 * the final height arrives through later layout passes.
 */
#include "common/widgets/controls/bounded_scroll_panel.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/widgets/view_test_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::common {
namespace {

// Asks for a fixed size. The minimum hint equals the preferred one, so layouts that respect it
// scroll or grow rather than squeeze the child.
class TallChild : public QWidget {
 public:
  explicit TallChild(int height) : height_(height) {}
  QSize sizeHint() const override { return {200, height_}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  int height_;
};

// A child whose height is 60 000 px² over its width.
class WidthBoundChild : public QWidget {
 public:
  WidthBoundChild() {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  bool hasHeightForWidth() const override { return true; }
  // At 200 px wide this gives 300. The max keeps a width of zero from dividing by zero.
  int heightForWidth(int width) const override { return 60'000 / std::max(1, width); }
  QSize sizeHint() const override { return {200, heightForWidth(200)}; }
};

TEST(TopClipper, CutsTopAndBottomOnlyWhileScrolled) {
  // The 1e6 margin leaves a side practically open. Left and right are open in both cases; while
  // scrolled, the top is cut at 0 and the bottom at the panel's height of 80.
  EXPECT_EQ(topClipperRect({200, 80}, true), QRectF(QPointF(-1e6, 0), QPointF(200 + 1e6, 80)));
  EXPECT_EQ(topClipperRect({200, 80}, false), QRectF(QPointF(-1e6, -1e6), QPointF(200 + 1e6, 80 + 1e6)));
}

class BoundedScrollPanelTest : public testing::ViewTest {};

TEST_F(BoundedScrollPanelTest, KeepsWithinItsBoundButNeverBelowFortyTwo) {
  // A bound of 10 is raised to 42. Above that, the hint is the smaller of bound and child: 150 for
  // a child of 300, and 120 for a child of 120 under a bound of 500.
  BoundedScrollPanel tiny(10, new TallChild(300));
  EXPECT_EQ(tiny.heightBound(), 42);
  EXPECT_EQ(tiny.sizeHint().height(), 42);
  BoundedScrollPanel roomy(150, new TallChild(300));
  EXPECT_EQ(roomy.sizeHint().height(), 150);
  BoundedScrollPanel loose(500, new TallChild(120));
  EXPECT_EQ(loose.sizeHint().height(), 120);
  EXPECT_EQ(loose.scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(BoundedScrollPanelTest, StartsClippedAndFollowsTheScrollPosition) {
  auto* panel = new BoundedScrollPanel(100, new TallChild(400), home);
  panel->resize(200, 100);
  panel->show();
  settle();
  // The flag is true before the bar has been moved, and turns false below once the position
  // returns to 0.
  EXPECT_TRUE(panel->scrolled().value());
  QScrollBar* bar = panel->scrollArea()->verticalScrollBar();
  // Without a scroll range the bar would clamp 60 to 0 and the checks below would mean nothing.
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(60);
  EXPECT_TRUE(panel->scrolled().value());
  EXPECT_EQ(panel->clipRect().top(), 0);
  bar->setValue(0);
  EXPECT_FALSE(panel->scrolled().value());
  EXPECT_EQ(panel->clipRect().top(), -1e6);
  bar->setValue(1);
  EXPECT_TRUE(panel->scrolled().value());
}

TEST_F(BoundedScrollPanelTest, ItsHeightFollowsItsChildsLayoutAndWidthUpToItsBound) {
  auto* column = new QVBoxLayout(home);
  column->setContentsMargins(0, 0, 0, 0);
  auto* rows = new QWidget;
  auto* rowLayout = new QVBoxLayout(rows);
  // With no margins or spacing the rows add up exactly: 100, 200, then 300, which the bound cuts
  // to 250.
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(0);
  rowLayout->addWidget(new TallChild(100));
  auto* panel = new BoundedScrollPanel(250, rows, home);
  column->addWidget(panel);
  // The stretch takes the spare height, so the panel's height comes from its own hint and not from
  // the size of the window.
  column->addStretch(1);
  settle();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return panel->height() == 100; })) << panel->height();
  // Rows added after it is shown: it grows with them, then stops at its bound.
  rowLayout->addWidget(new TallChild(100));
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return panel->height() == 200; })) << panel->height();
  rowLayout->addWidget(new TallChild(100));
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return panel->height() == 250; })) << panel->height();

  // A child whose height follows its width: at 300 px wide 200 high, at 600 wide 100.
  auto* other = new QWidget(home);
  auto* otherColumn = new QVBoxLayout(other);
  otherColumn->setContentsMargins(0, 0, 0, 0);
  auto* follower = new BoundedScrollPanel(250, new WidthBoundChild, other);
  otherColumn->addWidget(follower);
  otherColumn->addStretch(1);
  other->setGeometry(0, 0, 300, 600);
  other->show();
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return follower->height() == 200; })) << follower->height();
  other->resize(600, 600);
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return follower->height() == 100; })) << follower->height();
  // At 200 px wide the child asks for 60 000 / 200 = 300, so the bound of 250 decides.
  other->resize(200, 600);
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return follower->height() == 250; })) << follower->height();
}

}  // namespace
}  // namespace orvane::common
