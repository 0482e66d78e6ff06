#include "common/widgets/controls/bounded_scroll_panel.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include "common/widgets/view_test_fixture.h"

namespace orvane::common {
namespace {

class TallChild : public QWidget {
 public:
  explicit TallChild(int height) : height_(height) {}
  QSize sizeHint() const override { return {200, height_}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  int height_;
};

TEST(TopClipper, CutsTopAndBottomOnlyWhileScrolled) {
  EXPECT_EQ(topClipperRect({200, 80}, true), QRectF(QPointF(-1e6, 0), QPointF(200 + 1e6, 80)));
  EXPECT_EQ(topClipperRect({200, 80}, false), QRectF(QPointF(-1e6, -1e6), QPointF(200 + 1e6, 80 + 1e6)));
}

class BoundedScrollPanelTest : public testing::ViewTest {};

TEST_F(BoundedScrollPanelTest, KeepsWithinItsBoundButNeverBelowFortyTwo) {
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
  EXPECT_TRUE(panel->scrolled().value());
  QScrollBar* bar = panel->scrollArea()->verticalScrollBar();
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

}  // namespace
}  // namespace orvane::common
