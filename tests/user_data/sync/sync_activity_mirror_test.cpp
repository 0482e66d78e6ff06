#include "user_data/sync/sync_activity_mirror.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::user_data {
namespace {

using Stage = OrvaneUserDataSyncStage;

const SyncActivityTexts kEnglish{"Account sync",
                                 {{Stage::idle, "Up to date"},
                                  {Stage::uploading, "Uploading changes"},
                                  {Stage::downloadingPlans, "Syncing plans"},
                                  {Stage::downloadingMarkers, "Syncing markers"},
                                  {Stage::downloadingUserData, "Syncing user data"},
                                  {Stage::failed, "Sync failed"}}};

class SyncActivityMirrorTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::drainMicrotasks(); }
  UserDataSyncSnapshot at(Stage stage, std::int64_t done = 0, std::optional<std::int64_t> total = std::nullopt,
                          bool shown = true) const {
    return UserDataSyncSnapshot{.stage = stage, .done = done, .total = total, .fullDownload = shown};
  }
  const common::BackgroundWorkEntry* activity() const { return centre->entryOf(kUserDataSyncActivityId); }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<common::BackgroundWorkCentre> centre = common::createBackgroundWorkCentre();
  int bannerClears = 0;
  SyncActivityMirror mirror{*centre, [this] { ++bannerClears; }};
};

TEST_F(SyncActivityMirrorTest, AShownRunIsOneActivityThatEndsCompleteAtIdle) {
  mirror.mirror(at(Stage::uploading, 1, 4), kEnglish);
  ASSERT_NE(activity(), nullptr);
  EXPECT_TRUE(mirror.reporting());
  EXPECT_EQ(activity()->group, common::BackgroundWorkGroup::account);
  EXPECT_EQ(activity()->owner, common::BackgroundWorkOwner::workspace);
  EXPECT_EQ(activity()->priority, common::BackgroundWorkPriority::user);
  EXPECT_EQ(activity()->title, "Account sync");
  EXPECT_EQ(activity()->message, "Uploading changes");
  EXPECT_EQ(activity()->progress, 0.25);
  EXPECT_FALSE(activity()->cancellable);

  mirror.mirror(at(Stage::downloadingPlans, 0, 0, false), kEnglish);
  EXPECT_EQ(activity()->message, "Syncing plans") << "later stages update it though they no longer ask to be shown";
  EXPECT_FALSE(activity()->progress.has_value()) << "nothing to do: indeterminate, no division";
  mirror.mirror(at(Stage::downloadingMarkers, 9, 3), kEnglish);
  EXPECT_EQ(activity()->progress, 1.0) << "clamped";
  EXPECT_EQ(bannerClears, 0);

  mirror.mirror(at(Stage::idle), kEnglish);
  EXPECT_EQ(activity()->state, common::BackgroundWorkState::complete);
  EXPECT_EQ(activity()->message, "Up to date");
  EXPECT_FALSE(mirror.reporting());
  EXPECT_EQ(bannerClears, 1) << "idle again: the sync-failed banner goes";
  EXPECT_EQ(centre->entries.size(), 1u);
}

TEST_F(SyncActivityMirrorTest, AFailedRunEndsFailedAndLeavesTheBanner) {
  mirror.mirror(at(Stage::downloadingUserData, 2, 5), kEnglish);
  mirror.mirror(at(Stage::failed), kEnglish);
  ASSERT_NE(activity(), nullptr);
  EXPECT_EQ(activity()->state, common::BackgroundWorkState::failed);
  EXPECT_EQ(activity()->message, "Sync failed");
  EXPECT_EQ(activity()->error, "Account sync failed");
  EXPECT_EQ(bannerClears, 0) << "the banner stays until the next idle stage";
  mirror.mirror(at(Stage::idle), kEnglish);
  EXPECT_EQ(bannerClears, 1);
  EXPECT_EQ(activity()->state, common::BackgroundWorkState::failed) << "an unreported idle leaves the centre alone";
}

TEST_F(SyncActivityMirrorTest, ABackgroundRunNobodyAskedToSeeStaysSilent) {
  mirror.mirror(at(Stage::uploading, 0, 2, false), kEnglish);
  mirror.mirror(at(Stage::downloadingPlans, 1, 2, false), kEnglish);
  mirror.mirror(at(Stage::idle, 0, std::nullopt, false), kEnglish);
  EXPECT_EQ(activity(), nullptr);
  EXPECT_FALSE(mirror.reporting());
}

TEST(SyncActivityTexts, WithoutMessagesTheFixedEnglishStands) {
  const SyncActivityTexts texts = fallbackSyncActivityTexts();
  EXPECT_EQ(texts.title, "Account sync");
  const std::map<Stage, std::string> expected{{Stage::idle, "Sync complete"},
                                              {Stage::uploading, "Syncing changes"},
                                              {Stage::downloadingPlans, "Syncing plans"},
                                              {Stage::downloadingMarkers, "Syncing markers"},
                                              {Stage::downloadingUserData, "Syncing user data"},
                                              {Stage::failed, "Sync failed"}};
  EXPECT_EQ(texts.stages, expected);
}

}  // namespace
}  // namespace orvane::user_data
