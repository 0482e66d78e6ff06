#include "common/widgets/dialogs/page_route_observer.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/widgets/view_test_fixture.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/page_route.h"

namespace orvane::common::inline widgets {
namespace {

using platform::ui::BottomSheetRoute;
using platform::ui::DialogRoute;
using platform::ui::PageRoute;

class PageRouteObserverTest : public testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    observer = std::make_unique<PageRouteObserver>(*navigator);
    // The home page was open before the observer came.
    observer->routePushed(navigator->currentRoute());
  }
  void TearDown() override {
    observer.reset();
    ViewTest::TearDown();
  }
  std::unique_ptr<PageRouteObserver> observer;
};

TEST_F(PageRouteObserverTest, CountsPagesNotSheetsAndFollowsPushAndPop) {
  EXPECT_FALSE(observer->morePagesOpen().value());
  auto sheet = navigator->push(std::make_unique<BottomSheetRoute>(new testing::SizedPage));
  settle();
  EXPECT_FALSE(observer->morePagesOpen().value()) << "a sheet over the single page";
  navigator->pop();
  settle();

  int heard = 0;
  const auto listener = observer->morePagesOpen().addListener([&] { ++heard; });
  auto page = navigator->push(std::make_unique<PageRoute>(new testing::SizedPage));
  settle();
  EXPECT_TRUE(observer->morePagesOpen().value());
  EXPECT_EQ(observer->pages().size(), 2u);
  navigator->pop();
  settle();
  EXPECT_FALSE(observer->morePagesOpen().value());
  EXPECT_EQ(heard, 2);
}

TEST_F(PageRouteObserverTest, AReplacementKeepsThePlaceOrDropsAPageForADialog) {
  auto page = navigator->push(std::make_unique<PageRoute>(new testing::SizedPage));
  settle();
  const platform::ui::Route* second = navigator->currentRoute();
  auto replaced = navigator->pushReplacement(std::make_unique<PageRoute>(new testing::SizedPage));
  settle();
  ASSERT_EQ(observer->pages().size(), 2u);
  EXPECT_NE(observer->pages().back(), second);
  EXPECT_EQ(observer->pages().back(), navigator->currentRoute());

  auto dialog = navigator->pushReplacement(std::make_unique<DialogRoute>(new testing::SizedPage));
  settle();
  EXPECT_EQ(observer->pages().size(), 1u) << "a page replaced by a dialog leaves the list";
  EXPECT_FALSE(observer->morePagesOpen().value());
}

TEST(PageRouteObserverSteps, ReplacingAnUnlistedRouteAppendsOnlyAPage) {
  PageRouteObserver observer;
  PageRoute first(new QWidget);
  PageRoute second(new QWidget);
  DialogRoute dialog(new QWidget);
  BottomSheetRoute sheet(new QWidget);
  observer.routePushed(&first);
  observer.routeReplaced(&dialog, &sheet);
  EXPECT_EQ(observer.pages().size(), 1u);
  observer.routeReplaced(&second, nullptr);
  EXPECT_EQ(observer.pages().size(), 2u);
  EXPECT_TRUE(observer.morePagesOpen().value());
  observer.routeRemoved(&dialog);
  EXPECT_EQ(observer.pages().size(), 2u);
  observer.routeRemoved(&first);
  EXPECT_EQ(observer.pages(), (std::vector<const platform::ui::Route*>{&second}));
  EXPECT_FALSE(observer.morePagesOpen().value());
}

}  // namespace
}  // namespace orvane::common::widgets
