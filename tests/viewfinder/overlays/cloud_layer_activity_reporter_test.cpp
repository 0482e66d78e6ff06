/*
 * Turns the status of the cloud layer into one entry in the background work centre, under the id
 * "vr-1:forecast". Each update passes the layer's on/off flag, the texts and the status: loading
 * keeps the entry running without progress, while a final status starts a timer that later
 * completes or fails it. Switching the layer off or destroying the reporter cancels both timer and
 * entry. The tests drive the timer with a manual clock, stepping to just before and just after the
 * moment it is due.
 */
#include "viewfinder/overlays/cloud_layer_activity_reporter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

const CloudLayerMessages kEnglish{"Loading cloud data…", "Cloud data loaded", "Cloud data loaded · No clouds",
                                  "Cloud data could not be loaded. Check the network or try another time.",
                                  "Cloud data requires weather access."};

class CloudLayerActivityReporterTest : public ::testing::Test {
 protected:
  // The centre's change notification runs in a microtask: let it run while
  // the centre still lives.
  void TearDown() override {
    // The reporter works on a reference to the centre, so it has to go first. After a test that
    // has already destroyed it, this reset does nothing.
    reporter.reset();
    platform::drainMicrotasks();
  }
  // Dereferences the lookup directly, so call it only after an update has created the entry. It
  // looks the entry up afresh each time, which matters once a new activity takes over the id.
  const common::BackgroundWorkEntry& activity() const { return *centre->entryOf("vr-1:forecast"); }

  // Declared first, so it exists before the reporter starts a timer and is destroyed after the
  // reporter and the centre.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<common::BackgroundWorkCentre> centre = common::createBackgroundWorkCentre();
  std::unique_ptr<CloudLayerActivityReporter> reporter =
      std::make_unique<CloudLayerActivityReporter>(*centre, "vr-1");
};

TEST_F(CloudLayerActivityReporterTest, DetailTextForEveryStatus) {
  // Idle shares the loading text, so a layer that has not begun to load reads as one that is
  // loading.
  EXPECT_EQ(cloudLayerDetail(kEnglish, CloudLayerStatus::idle), "Loading cloud data…");
  EXPECT_EQ(cloudLayerDetail(kEnglish, CloudLayerStatus::loading), "Loading cloud data…");
  EXPECT_EQ(cloudLayerDetail(kEnglish, CloudLayerStatus::ready), "Cloud data loaded");
  EXPECT_EQ(cloudLayerDetail(kEnglish, CloudLayerStatus::empty), "Cloud data loaded · No clouds");
  EXPECT_EQ(cloudLayerDetail(kEnglish, CloudLayerStatus::failed), kEnglish.failed);
  EXPECT_EQ(cloudLayerDetail(kEnglish, CloudLayerStatus::denied), "Cloud data requires weather access.");
}

TEST_F(CloudLayerActivityReporterTest, LoadingThenReadyCompletesThreeSecondsLater) {
  reporter->update(true, kEnglish, CloudLayerStatus::loading);
  ASSERT_TRUE(common::isActivityRunning(*centre, "vr-1:forecast"));
  EXPECT_EQ(activity().group, common::BackgroundWorkGroup::viewfinder);
  EXPECT_EQ(activity().owner, common::BackgroundWorkOwner::vr);
  EXPECT_EQ(activity().priority, common::BackgroundWorkPriority::foreground);
  EXPECT_EQ(activity().title, "Loading cloud data…");
  EXPECT_FALSE(activity().progress.has_value()) << "undetermined while loading";
  // Only a final status needs the delayed ending, so loading leaves no timer behind.
  EXPECT_FALSE(reporter->hasPendingTimer());

  reporter->update(true, kEnglish, CloudLayerStatus::ready);
  EXPECT_EQ(activity().message, "Cloud data loaded");
  // Progress is full at once, but the state stays running until the timer ends, which keeps the
  // finished message up for three seconds.
  EXPECT_EQ(activity().progress, 1.0);
  EXPECT_EQ(activity().state, common::BackgroundWorkState::running);
  clock.advance(2900ms);
  EXPECT_EQ(activity().state, common::BackgroundWorkState::running) << "not before 3 s";
  // 2900 ms and 200 ms make 3100 ms, just past the three second mark.
  clock.advance(200ms);
  EXPECT_EQ(activity().state, common::BackgroundWorkState::complete);
  // Completion also drops the reporter's handle, so no later call can act on the finished activity
  // through it.
  EXPECT_FALSE(reporter->handle().has_value());
}

TEST_F(CloudLayerActivityReporterTest, SwitchingTheLayerOffBeforeTheTimerCancels) {
  reporter->update(true, kEnglish, CloudLayerStatus::loading);
  reporter->update(true, kEnglish, CloudLayerStatus::ready);
  // Only the flag differs from the call before, and that alone cancels the activity.
  reporter->update(false, kEnglish, CloudLayerStatus::ready);
  EXPECT_EQ(activity().state, common::BackgroundWorkState::canceled);
  EXPECT_FALSE(reporter->hasPendingTimer());
  clock.advance(5s);
  EXPECT_EQ(activity().state, common::BackgroundWorkState::canceled) << "the cancelled timer does nothing";
}

TEST_F(CloudLayerActivityReporterTest, FailuresFailAfterFiveSecondsAndARepeatDoesNothing) {
  reporter->update(true, kEnglish, CloudLayerStatus::failed);
  reporter->update(true, kEnglish, CloudLayerStatus::failed);  // same flag and status: nothing
  clock.advance(4900ms);
  EXPECT_EQ(activity().state, common::BackgroundWorkState::running);
  // The total is now 5100 ms: a failure stays up for five seconds, against three for a success.
  clock.advance(200ms);
  EXPECT_EQ(activity().state, common::BackgroundWorkState::failed);
  ASSERT_TRUE(activity().error.has_value());
  // The error carries the status name, while the message keeps the translated text shown to the
  // user.
  EXPECT_NE(activity().error->find("failed"), std::string::npos) << "the error names the status";
  EXPECT_EQ(activity().message, kEnglish.failed);

  // A new denied report starts a new activity under the same id.
  reporter->update(true, kEnglish, CloudLayerStatus::denied);
  // The entry under this id had already failed, so running again shows that the new status
  // replaced it.
  EXPECT_EQ(activity().state, common::BackgroundWorkState::running);
  clock.advance(5100ms);
  EXPECT_EQ(activity().state, common::BackgroundWorkState::failed);
}

TEST_F(CloudLayerActivityReporterTest, DisposalCancelsTheTimerAndTheScopesActivities) {
  reporter->update(true, kEnglish, CloudLayerStatus::empty);
  // An empty result starts a timer too. Without a pending timer the reset below would have nothing
  // to cancel.
  ASSERT_TRUE(reporter->hasPendingTimer());
  reporter.reset();
  EXPECT_EQ(activity().state, common::BackgroundWorkState::canceled);
  // Passes the time at which the timer would have fired, when a callback left behind would reach a
  // destroyed reporter.
  clock.advance(5s);
  EXPECT_EQ(activity().state, common::BackgroundWorkState::canceled);
}

}  // namespace
}  // namespace orvane::viewfinder
