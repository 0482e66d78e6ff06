#include "root/startup/self_removing_page.h"

#include <gtest/gtest.h>

#include "common/widgets/view_test_fixture.h"
#include "platform/core/frame_scheduler.h"

namespace orvane::root {
namespace {

using SelfRemovingPageTest = common::testing::ViewTest;

TEST_F(SelfRemovingPageTest, RemovesItselfAfterOneFrameWhenARouteIsBeneath) {
  navigator->routeRegistry().add(kSelfRemovingRouteName, [](const nlohmann::json&) { return buildSelfRemovingPage(); });
  auto pushed = navigator->pushNamed(kSelfRemovingRouteName);
  settle();
  ASSERT_EQ(navigator->currentRoute()->name(), kSelfRemovingRouteName);
  platform::FrameScheduler::instance().pumpFrame();
  settle();
  EXPECT_EQ(navigator->currentRoute()->name(), "home");
}

TEST_F(SelfRemovingPageTest, StaysEmptyAsTheOnlyRoute) {
  platform::ui::Navigator alone;
  alone.routeRegistry().add(kSelfRemovingRouteName, [](const nlohmann::json&) { return buildSelfRemovingPage(); });
  auto pushed = alone.pushNamed(kSelfRemovingRouteName);
  settle();
  platform::FrameScheduler::instance().pumpFrame();
  settle();
  ASSERT_NE(alone.currentRoute(), nullptr);
  EXPECT_EQ(alone.currentRoute()->name(), kSelfRemovingRouteName);
}

}  // namespace
}  // namespace orvane::root
