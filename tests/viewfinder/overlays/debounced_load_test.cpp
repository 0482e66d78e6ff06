/*
 * Checks that cancelling a delayed load stops its pending timer, copes with a task that has no
 * timer, and does not mark the load as done.
 */
#include "viewfinder/overlays/debounced_load.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(DebouncedLoad, CancellingStopsItsTimerAndLeavesATimerlessTaskAlone) {
  DebouncedLoad task;
  EXPECT_FALSE(task.done);
  // The timer is still null here, and cancelling must not create one.
  cancelDebouncedLoad(task);
  EXPECT_FALSE(task.timer);

  int ran = 0;
  task.timer = std::make_unique<QTimer>();
  task.timer->setSingleShot(true);
  QObject::connect(task.timer.get(), &QTimer::timeout, [&] { ++ran; });
  task.timer->start(DebouncedLoad::kDelay);
  ASSERT_TRUE(task.timer->isActive());
  cancelDebouncedLoad(task);
  EXPECT_FALSE(task.timer->isActive());
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(task.done);
}

}  // namespace
}  // namespace orvane::viewfinder
