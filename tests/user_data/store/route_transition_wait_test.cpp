#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <chrono>
#include <memory>

#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "user_data/store/route_transition_wait.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using platform::ui::ManualAnimationClock;
using platform::ui::Navigator;
using platform::ui::PageRoute;
using platform::ui::Route;

QCoro::Task<> markWhenDone(QCoro::Task<> task, bool* done) {
  co_await task;
  *done = true;
}

// A window with a navigator whose pushed page enters over `enter`.
class RouteTransitionWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    navigator = new Navigator(window.get());
    navigator->resize(window->size());
    window->show();
    navigator->push(std::make_unique<PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"}));
    clock.settle();
  }
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
  }

  Route* pushPage(std::chrono::milliseconds enter) {
    auto* page = new QWidget;
    navigator->push(std::make_unique<PageRoute>(page, platform::ui::RouteSettings{.name = "list"},
                                                PageRoute::Options{.enter = {enter}}));
    return Route::of(page);
  }

  ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  Navigator* navigator = nullptr;
};

TEST_F(RouteTransitionWaitTest, WithoutARunningEntryThereIsNothingToWaitFor) {
  bool noRoute = false;
  markWhenDone(waitForRouteTransition(nullptr), &noRoute);
  EXPECT_TRUE(noRoute);

  Route* shown = pushPage(300ms);
  clock.settle();
  bool settled = false;
  markWhenDone(waitForRouteTransition(shown), &settled);
  EXPECT_TRUE(settled);
}

TEST_F(RouteTransitionWaitTest, WaitsForTheEntryToEnd) {
  Route* entering = pushPage(300ms);
  bool done = false;
  markWhenDone(waitForRouteTransition(entering), &done);
  clock.advance(200ms);
  EXPECT_FALSE(done);
  clock.advance(150ms);
  EXPECT_TRUE(done);
}

TEST_F(RouteTransitionWaitTest, WaitsAtMost800Milliseconds) {
  Route* slow = pushPage(3000ms);
  bool done = false;
  markWhenDone(waitForRouteTransition(slow), &done);
  clock.advance(780ms);
  EXPECT_FALSE(done);
  clock.advance(40ms);
  EXPECT_TRUE(done);
}

// The page may close while a list waits for it.
TEST_F(RouteTransitionWaitTest, ARouteRemovedDuringTheWaitEndsItByTheLimit) {
  Route* entering = pushPage(3000ms);
  bool done = false;
  markWhenDone(waitForRouteTransition(entering), &done);
  window.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  clock.advance(820ms);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace orvane::user_data
