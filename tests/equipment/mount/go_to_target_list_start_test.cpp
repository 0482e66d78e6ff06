/*
 * Starts a target list twice on one state and checks that the second start changes nothing: the
 * targets are loaded once, and the repeating 5000 ms timer stays the same object.
 */
#include "equipment/mount/go_to_target_list_start.h"

#include <gtest/gtest.h>

#include "equipment/mount/ports.h"

namespace orvane::equipment {
namespace {

TEST(GoToTargetListStart, StartsOnceWithOneLoadAndOneFiveSecondTimer) {
  int loads = 0;
  // The exchange hands back the port that was installed, and the last line puts it back: the fake
  // holds a reference to the local loads, so it must not outlive this test.
  const auto previous = mountGoToCataloguePort.exchange(MountGoToCataloguePort{
      .loadTargets = [&](std::shared_ptr<GoToTargetChooserState>) -> QCoro::Task<> {
        ++loads;
        co_return;
      },
      .refreshPositions = [](std::shared_ptr<GoToTargetChooserState>) -> QCoro::Task<> { co_return; }});
  auto state = std::make_shared<GoToTargetChooserState>();
  EXPECT_FALSE(state->started);
  startGoToTargetList(state);
  ASSERT_TRUE(state->started);
  ASSERT_NE(state->refreshTimer, nullptr);
  const QTimer* timer = state->refreshTimer.get();
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 5000);
  EXPECT_FALSE(timer->isSingleShot());
  startGoToTargetList(state);
  EXPECT_EQ(state->refreshTimer.get(), timer) << "a second start makes no second timer";
  EXPECT_EQ(loads, 1);
  mountGoToCataloguePort.exchange(previous);
}

}  // namespace
}  // namespace orvane::equipment
