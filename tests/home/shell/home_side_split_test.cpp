/*
 * Opens pages beside a map widget and checks where they land, how the width is shared and when the
 * side pane turns them down. The split is the page of the window navigator's first route, while
 * pages it accepts go onto a second stack, split->pageStack(). openInSidePane empties the caller's
 * route pointer when it takes the page and leaves it alone when it refuses. Whether the pane is
 * open lives in the SidePane singleton and the divider's share in the global Preferences, so both
 * reach beyond one split.
 */
#include "home/shell/ui/home_side_split.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <memory>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/ports.h"
#include "common/widgets/view_test_support.h"
#include "home/shell/side_pane.h"
#include "home/shell/ui/split_divider.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/scoped_port_fill.h"
#include "support/solid_widget.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

// A window whose navigator shows a map stand-in inside the side split, as
// the home route does.
class HomeSideSplitTest : public ::testing::Test {
 protected:
  // The pane is closed while its window still exists, then the window goes. Deletions asked for
  // with deleteLater are run by hand, as no event loop does it here, and queued work is drained
  // before the next test.
  void TearDown() override {
    closeSidePane();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::drainMicrotasks();
  }

  HomeSideSplit* open(QSize size) {
    window = std::make_unique<QWidget>();
    window->resize(size);
    navigator = new platform::ui::Navigator(window.get());
    // No layout sizes the navigator, so a test that resizes the window has to set this geometry
    // again as well.
    navigator->setGeometry(0, 0, size.width(), size.height());
    map = new orvane::testing::SolidWidget(QColor(0x5b, 0x7a, 0x5e), nullptr);
    auto* split = new HomeSideSplit(map);
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(split)));
    window->show();
    settle();
    return split;
  }

  void settle() {
    // One round is not enough: a pumped frame or a delivered event can queue work or start an
    // animation after those steps of the same round have passed.
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      platform::FrameScheduler::instance().pumpFrame();
      QApplication::processEvents();
    }
  }

  // A page to open beside the map.
  static std::unique_ptr<platform::ui::Route> page(const char* text) {
    auto* view = new orvane::testing::SolidWidget(QColor(0x1e, 0x24, 0x38), nullptr);
    auto* label = new QLabel(QString::fromLatin1(text), view);
    label->setStyleSheet("color: white; font-size: 18px;");
    label->move(24, 24);
    return std::make_unique<platform::ui::PageRoute>(view);
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* map = nullptr;
};

TEST_F(HomeSideSplitTest, APageFromTheMapOpensBesideItOnAWideWindow) {
  HomeSideSplit* split = open({1000, 700});
  EXPECT_FALSE(split->geometry()) << "closed: the map fills the view";
  EXPECT_EQ(map->geometry(), QRect(0, 0, 1000, 700));

  std::unique_ptr<platform::ui::Route> route = page("Plans");
  std::optional<QCoro::Task<nlohmann::json>> result = openInSidePane(route, map);
  ASSERT_TRUE(result);
  EXPECT_EQ(route, nullptr) << "taken";
  settle();
  EXPECT_TRUE(SidePane::instance().sidePaneOpen.value());
  ASSERT_TRUE(split->geometry());
  // The default share puts the divider's centre at 580 of 1000. Its gap is 8 wide, so the map ends
  // at 576 and the page starts at 584 with the remaining 416.
  EXPECT_EQ(map->geometry(), QRect(0, 0, 576, 700));
  ASSERT_NE(split->pageStack(), nullptr);
  EXPECT_EQ(split->pageStack()->geometry(), QRect(584, 0, 416, 700));
  EXPECT_EQ(split->pageStack()->routes().size(), 2u) << "the plain page, then the page opened";
  EXPECT_GE(split->divider()->width(), SplitDivider::kMinimumTouchExtent);
  EXPECT_EQ(split->divider()->cursor().shape(), Qt::SplitHCursor);
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/home_side_pane.png"));

  // A page opened from a page of the pane stays in the pane.
  QWidget* shown = split->pageStack()->currentRoute()->page();
  // Even when the root navigator is asked for, a page inside the pane gets the pane's stack and
  // not the window's navigator.
  EXPECT_EQ(common::appNavigatorOf(shown, /*root=*/true), split->pageStack());

  // A second page goes onto the open pane's stack.
  std::unique_ptr<platform::ui::Route> second = page("Markers");
  ASSERT_TRUE(openInSidePane(second, map));
  settle();
  EXPECT_EQ(split->pageStack()->routes().size(), 3u);

  // Back to the plain page: the pane closes and the opener has its answer.
  split->pageStack()->pop();
  settle();
  split->pageStack()->pop("done");
  settle();
  EXPECT_FALSE(SidePane::instance().sidePaneOpen.value());
  EXPECT_FALSE(split->geometry());
  EXPECT_EQ(orvane::testing::runTask(std::move(*result)), "done");
}

TEST_F(HomeSideSplitTest, TheStoredShareIsKeptWithinTheMinimumOfEitherSide) {
  platform::Preferences::instance().setDouble(kSplitMapFractionKey, 0.9);
  HomeSideSplit* split = open({1000, 700});
  // The user's share stays at 0.9 as stored; the limit is applied when the space is laid out.
  EXPECT_EQ(split->state().userFraction, 0.9);
  std::unique_ptr<platform::ui::Route> route = page("Plans");
  ASSERT_TRUE(openInSidePane(route, map));
  settle();
  // A share of 0.9 would put the divider's centre at 900, but the page side keeps 280, so the
  // centre stops at 720 and the map gets 720 - 4 = 716.
  EXPECT_EQ(map->geometry(), QRect(0, 0, 716, 700));
}

TEST_F(HomeSideSplitTest, DraggingSharesTheSpaceStoresItAndResetForgetsIt) {
  HomeSideSplit* split = open({1000, 700});
  std::unique_ptr<platform::ui::Route> route = page("Plans");
  ASSERT_TRUE(openInSidePane(route, map));
  settle();
  split->dragDivider(split->mapToGlobal(QPointF(300, 200)));
  // The pointer marks the divider's centre, so half of the 8 wide gap comes off: 300 - 4. At 50
  // the centre is held at 280, which leaves 276.
  EXPECT_EQ(map->geometry().width(), 296);
  EXPECT_FALSE(platform::Preferences::instance().containsKey(kSplitMapFractionKey)) << "not while dragging";
  split->dragDivider(split->mapToGlobal(QPointF(50, 200)));
  EXPECT_EQ(map->geometry().width(), 276) << "the map keeps 280";
  split->dragDivider(split->mapToGlobal(QPointF(300, 200)));
  split->endDividerDrag();
  EXPECT_DOUBLE_EQ(*platform::Preferences::instance().getDouble(kSplitMapFractionKey), 0.3);
  EXPECT_EQ(split->state().userFraction, 0.3);
  // Reset removes the key and does not store the default, so the map returns to 576 with no share
  // of the user's left.
  split->resetDivider();
  EXPECT_FALSE(platform::Preferences::instance().containsKey(kSplitMapFractionKey));
  EXPECT_EQ(map->geometry().width(), 576) << "the default share again";
}

TEST_F(HomeSideSplitTest, ANarrowWindowOpensPagesAsUsualAndClosesAnOpenPane) {
  HomeSideSplit* split = open({1000, 700});
  std::unique_ptr<platform::ui::Route> route = page("Plans");
  ASSERT_TRUE(openInSidePane(route, map));
  settle();
  // Two sides of at least 280 do not fit into 500, so the open pane has to give way.
  window->resize(500, 700);
  navigator->setGeometry(0, 0, 500, 700);
  settle();
  EXPECT_FALSE(SidePane::instance().sidePaneOpen.value()) << "closed after the frame";
  EXPECT_EQ(map->geometry(), QRect(0, 0, 500, 700));
  std::unique_ptr<platform::ui::Route> another = page("Markers");
  EXPECT_FALSE(openInSidePane(another, map));
  EXPECT_NE(another, nullptr) << "given back to the caller";
  EXPECT_NE(split, nullptr);
}

TEST_F(HomeSideSplitTest, TheApplicationsPagePushesReachThePaneButItsDialogsDoNot) {
  HomeSideSplit* split = open({1000, 700});
  // Puts the side pane's interceptor into pushPage for the length of this test, so the pushes
  // below go through it.
  orvane::testing::ScopedPortFill<common::DialogsHomePort> dialogs(
      common::dialogsHomePort, [](common::DialogsHomePort& port) { port.pageInterceptor = interceptPageForSidePane; });
  platform::runDetached(common::pushPage(map, page("Settings")));
  settle();
  ASSERT_NE(split->pageStack(), nullptr);
  EXPECT_EQ(split->pageStack()->routes().size(), 2u);
  EXPECT_EQ(navigator->routes().size(), 1u) << "the home route stays on top";

  // The interceptor leaves an overlay route to the ordinary path: the window's navigator grows
  // from one route to two and the pane's stack stays at two.
  platform::runDetached(
      common::pushPage(map, std::make_unique<platform::ui::OverlayPageRoute>(new QWidget)));
  settle();
  EXPECT_EQ(navigator->routes().size(), 2u) << "a see-through page opens over the home route";
  EXPECT_EQ(split->pageStack()->routes().size(), 2u);
}

TEST_F(HomeSideSplitTest, OnlyPagesFromTheSplitsRouteWhileItIsOnTopGoToThePane) {
  open({1000, 700});
  QWidget elsewhere;
  std::unique_ptr<platform::ui::Route> route = page("Plans");
  // The refusal leaves route filled, so the same page can be offered again further down.
  EXPECT_FALSE(openInSidePane(route, &elsewhere)) << "a view outside the home route";
  platform::runDetached(navigator->push(page("Over the map")));
  settle();
  EXPECT_FALSE(openInSidePane(route, map)) << "another route covers the home route";
}

}  // namespace
}  // namespace orvane::home
