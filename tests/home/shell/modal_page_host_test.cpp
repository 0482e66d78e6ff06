/*
 * Puts a modal page host on a navigator and checks where the page and its nested stack lie,
 * whether the host paints its surface and which page a back closes. show() builds the window, a
 * base route and the host's route; tests then push onto the nested stack or call back(), and
 * settle before they look, since routes run on a manual clock and through microtasks. Two tests
 * open their page through the app's modal call instead, with the home port filled to build the
 * host. The last one needs no window and checks which display features split one.
 */
#include "home/shell/ui/modal_page_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "common/widgets/dialogs/app_modal.h"
#include "common/widgets/dialogs/ports.h"
#include "common/widgets/view_test_support.h"
#include "home/shell/core/home_workspace_request.h"
#include "map/surface/core/window_regions.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "support/scoped_port_fill.h"
#include "support/solid_widget.h"

namespace orvane::home {
namespace {

// A root navigator in a window, optionally reporting a dual-screen window
// split down the middle.
class ModalPageHostTest : public ::testing::Test {
 protected:
  // The window goes first and takes the navigator and its pages along. The deferred deletes and
  // microtasks that this leaves are run here, so that none of them runs inside the next test.
  void TearDown() override {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::drainMicrotasks();
  }

  // The stack starts with a plain base route and has the host's route on top. So two routes mean
  // that the modal page is still open, and one that it has closed.
  ModalPageHost* show(bool dialogLike, bool transparent, bool dualScreen = false) {
    window = std::make_unique<QWidget>();
    window->resize(1200, 700);
    if (dualScreen) {
      auto regions = std::make_shared<map::WindowRegions>();
      regions->width = 1200;
      regions->height = 700;
      regions->isDuo = true;
      // The four numbers are edges, not a size: the gap runs from x 596 to 604. That leaves 596
      // pixels on the left and 1200 - 604 = 596 on the right.
      regions->divisions = {{596, 0, 604, 700}};
      // The regions are put on the window, the navigator's parent, before the host is built, so
      // that its first layout already knows of the split.
      platform::ui::provideScope(window.get(), std::move(regions));
    }
    navigator = new platform::ui::Navigator(window.get());
    navigator->setGeometry(0, 0, 1200, 700);
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
    page = new orvane::testing::SolidWidget(QColor(0x24, 0x33, 0x52), nullptr);
    auto* host = new ModalPageHost(page, dialogLike, transparent);
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(host)));
    window->show();
    settle();
    return host;
  }

  // One round may not be enough: an animation that ends can queue microtasks, these can post
  // events, and the events can start further work. A test that needs a route in the middle of its
  // run must not call this.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
  }

  // The pop is asked of the outer navigator, as a system back would be. It is up to the host to
  // hand it to the nested stack while that has pages.
  void back() {
    platform::runDetached(navigator->maybePop());
    settle();
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* page = nullptr;
};

TEST_F(ModalPageHostTest, WithoutASplitWindowTheNestedStackStaysHiddenAndBackClosesThePage) {
  ModalPageHost* host = show(false, false);
  ASSERT_NE(host->nestedStack(), nullptr);
  EXPECT_FALSE(host->nestedStack()->isVisible());
  // Without a split the stack shares the page's area, so an empty one must let the mouse through
  // to the page.
  EXPECT_TRUE(host->nestedStack()->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(page->isVisible());
  EXPECT_FALSE(host->pagesBeside());
  EXPECT_TRUE(host->paintsSurface());
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/modal_page_host.png"));
  back();
  EXPECT_EQ(navigator->routes().size(), 1u) << "the modal page itself closed";
}

TEST_F(ModalPageHostTest, NestedPagesCoverThePageAndBackClosesThemFirst) {
  ModalPageHost* host = show(false, false);
  // This push goes to the host's own stack, so the outer navigator still counts two routes
  // afterwards.
  platform::runDetached(host->nestedStack()->push(
      std::make_unique<platform::ui::PageRoute>(new orvane::testing::SolidWidget(Qt::darkRed, nullptr))));
  settle();
  EXPECT_TRUE(host->hasNestedPages());
  EXPECT_TRUE(host->nestedStack()->isVisible());
  // The page is only hidden, not destroyed: the same widget has to come back when the nested page
  // closes.
  EXPECT_FALSE(page->isVisible()) << "kept offstage";
  back();
  EXPECT_EQ(navigator->routes().size(), 2u) << "the nested page went first";
  EXPECT_FALSE(host->hasNestedPages());
  EXPECT_TRUE(page->isVisible());
  back();
  EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(ModalPageHostTest, OnADualScreenWindowNestedPagesStandBesideThePage) {
  ModalPageHost* host = show(false, true, /*dualScreen=*/true);
  EXPECT_TRUE(host->pagesBeside());
  EXPECT_EQ(page->geometry(), QRect(0, 0, 596, 700));
  EXPECT_FALSE(host->paintsSurface()) << "a transparent route with no nested page";
  platform::runDetached(host->nestedStack()->push(
      std::make_unique<platform::ui::PageRoute>(new orvane::testing::SolidWidget(Qt::darkRed, nullptr))));
  settle();
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(host->nestedStack()->geometry(), QRect(604, 0, 596, 700));
  // The route is still transparent, but a nested page now stands beside the page, and that is
  // enough to make the host paint its surface.
  EXPECT_TRUE(host->paintsSurface());
  back();
  EXPECT_EQ(navigator->routes().size(), 2u);
}

TEST_F(ModalPageHostTest, ADialogLikePageHasNoNestedStack) {
  // The window is split here on purpose. A dialog-like page gets no stack even then, so nothing
  // can stand beside it and it fills the whole host.
  ModalPageHost* host = show(true, false, /*dualScreen=*/true);
  EXPECT_EQ(host->nestedStack(), nullptr);
  EXPECT_FALSE(host->pagesBeside());
  EXPECT_FALSE(host->paintsSurface());
  EXPECT_EQ(page->geometry(), host->rect());
}

TEST_F(ModalPageHostTest, AppModalPagesAreHostedWithTheirOwnNestedStack) {
  // This host only supplies a navigator and a widget to open the modal from. The host under test
  // is the one the port builds below.
  show(true, false);
  orvane::testing::ScopedPortFill<common::DialogsHomePort> dialogs(
      common::dialogsHomePort, [](common::DialogsHomePort& port) {
        // The port passes the overlay flag before the panel flag, while the host takes dialogLike
        // first and transparent second, so the two cross over here. Both are bool, so the compiler
        // would not notice a mix-up.
        port.adaptivePageHost = [](QWidget* modal, bool overlayPage, bool panelPage) -> QWidget* {
          return new ModalPageHost(modal, panelPage, overlayPage);
        };
      });
  auto* tutorials = new orvane::testing::SolidWidget(Qt::darkCyan, nullptr);
  platform::runDetached(common::showAppModal(page, tutorials, "TutorialsPage"));
  settle();
  ASSERT_EQ(navigator->currentRoute()->name(), "TutorialsPage");
  auto* host = dynamic_cast<ModalPageHost*>(navigator->currentRoute()->page());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->page(), tutorials);
  EXPECT_NE(host->nestedStack(), nullptr) << "an ordinary modal page";
}

TEST_F(ModalPageHostTest, AnOverlayPageComesOnTheTransparentRouteAtFullOpacityFromItsFirstFrame) {
  show(true, false);
  orvane::testing::ScopedPortFill<common::DialogsHomePort> dialogs(
      common::dialogsHomePort, [](common::DialogsHomePort& port) {
        port.adaptivePageHost = [](QWidget* modal, bool overlayPage, bool panelPage) -> QWidget* {
          return new ModalPageHost(modal, panelPage, overlayPage);
        };
        port.transparentModalRoute = transparentModalRoute;
      });
  auto* index = new orvane::testing::SolidWidget(Qt::darkCyan, nullptr);
  platform::runDetached(common::showAppModal(page, index, "FeatureIndex", {.overlayPage = true}));
  // settle() would carry the route's run to its end. Only microtasks and events are run here, so
  // that the checks below see the route before its animation has advanced.
  platform::drainMicrotasks();
  QApplication::processEvents();
  platform::ui::Route* route = navigator->currentRoute();
  ASSERT_EQ(route->name(), "FeatureIndex");
  EXPECT_FALSE(route->isOpaque()) << "the page below stays visible";
  EXPECT_NE(dynamic_cast<common::WorkspaceOverlayRoute*>(route), nullptr) << "laid out as a workspace overlay";
  auto* host = dynamic_cast<ModalPageHost*>(route->page());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->page(), index);
  // No fade: the body is drawn at full opacity while the route's run has not advanced.
  EXPECT_LT(route->animation().value(), 1.0);
  // An opacity effect could sit on the host or on a widget between it and the navigator, so the
  // whole chain of parents is checked.
  for (QWidget* w = host; w != nullptr && w != navigator; w = w->parentWidget()) {
    EXPECT_EQ(w->graphicsEffect(), nullptr) << w->metaObject()->className();
  }
  // Stopping one millisecond short and then adding it pins the length from both sides: 299 ms is
  // not yet the end, 300 ms is.
  clock.advance(std::chrono::milliseconds(299));
  EXPECT_LT(route->animation().value(), 1.0) << "the run takes 300 ms";
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_DOUBLE_EQ(route->animation().value(), 1.0);
}

// A hinge separates even without width. A fold does so when it is half opened or has a width, as
// from x 598 to 602, but not when it is flat with both edges at 600.
TEST(SeparatingFeature, HingesAndOpenOrSizedFoldsSeparateTheWindow) {
  EXPECT_TRUE(isSeparatingFeature({.rect = {600, 0, 600, 800}, .hinge = true}));
  EXPECT_FALSE(isSeparatingFeature({.rect = {600, 0, 600, 800}, .fold = true})) << "flat, no width";
  EXPECT_TRUE(isSeparatingFeature({.rect = {600, 0, 600, 800}, .fold = true, .halfOpened = true}));
  EXPECT_TRUE(isSeparatingFeature({.rect = {598, 0, 602, 800}, .fold = true}));
  // This one has an area of 100 by 40 but is neither hinge nor fold, so size alone does not
  // separate.
  EXPECT_FALSE(isSeparatingFeature({.rect = {0, 0, 100, 40}})) << "a cut-out";
}

}  // namespace
}  // namespace orvane::home
