#include "common/state/background_work_centre.h"

#include <gtest/gtest.h>

#include "platform/core/microtask_queue.h"

namespace orvane::common {
namespace {

TEST(BackgroundWorkCentre, ANewCentreHoldsNothingAndTellsNothing) {
  const std::unique_ptr<BackgroundWorkCentre> centre = createBackgroundWorkCentre();
  EXPECT_TRUE(centre->activities.empty());
  EXPECT_TRUE(centre->cancelCallbacks.empty());
  EXPECT_FALSE(centre->notifyScheduled);
  EXPECT_FALSE(centre->disposed);
  EXPECT_EQ(centre->listenerCount(), 0u);

  int told = 0;
  const platform::ListenerHandle listening = centre->addListener([&] { ++told; });
  platform::drainMicrotasks();
  EXPECT_EQ(told, 0) << "listening delivers nothing until something changes";
}

TEST(BackgroundWorkCentre, ChangesOfOneTurnAreToldOnce) {
  const std::unique_ptr<BackgroundWorkCentre> centre = createBackgroundWorkCentre();
  int told = 0;
  const platform::ListenerHandle listening = centre->addListener([&] { ++told; });
  centre->activities["user-data-sync"] = BackgroundActivity{.group = BackgroundWorkGroup::account,
                                                            .owner = BackgroundWorkOwner::workspace,
                                                            .priority = BackgroundWorkPriority::user,
                                                            .title = "Account sync"};
  scheduleBackgroundWorkNotify(*centre);
  scheduleBackgroundWorkNotify(*centre);
  EXPECT_TRUE(centre->notifyScheduled);
  EXPECT_EQ(told, 0);
  platform::drainMicrotasks();
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(centre->notifyScheduled);
  scheduleBackgroundWorkNotify(*centre);
  platform::drainMicrotasks();
  EXPECT_EQ(told, 2);
}

TEST(BackgroundWorkCentre, ADisposedCentreTellsNoMore) {
  const std::unique_ptr<BackgroundWorkCentre> centre = createBackgroundWorkCentre();
  int told = 0;
  const platform::ListenerHandle listening = centre->addListener([&] { ++told; });
  scheduleBackgroundWorkNotify(*centre);
  disposeBackgroundWorkCentre(*centre);
  platform::drainMicrotasks();
  EXPECT_EQ(told, 0) << "a pending notification is dropped";
  scheduleBackgroundWorkNotify(*centre);
  EXPECT_FALSE(centre->notifyScheduled);
  EXPECT_EQ(centre->listenerCount(), 0u);
}

TEST(BackgroundWorkCentre, TheProcessHasOneCentre) {
  BackgroundWorkCentre& first = BackgroundWorkCentre::instance();
  EXPECT_EQ(&first, &BackgroundWorkCentre::instance());
  EXPECT_FALSE(first.disposed);
}

}  // namespace
}  // namespace orvane::common
