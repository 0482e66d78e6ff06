#include "common/state/background_work_centre.h"

#include <gtest/gtest.h>

#include "common/state/background_activity.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::common {
namespace {

TEST(BackgroundWorkCentre, ANewCentreHoldsNothingAndTellsNothing) {
  const std::unique_ptr<BackgroundWorkCentre> centre = createBackgroundWorkCentre();
  EXPECT_TRUE(centre->entries.empty());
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
  centre->entries.push_back(BackgroundWorkEntry{.id = "user-data-sync",
                                                .owner = BackgroundWorkOwner::workspace,
                                                .group = BackgroundWorkGroup::account,
                                                .priority = BackgroundWorkPriority::user,
                                                .title = "Account sync"});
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


using namespace std::chrono_literals;

// A centre whose stamps and delayed checks both follow a hand-moved clock.
class BackgroundWorkTimeline : public ::testing::Test {
 protected:
  BackgroundWorkTimeline() {
    centre->now = [this] {
      return kOrigin.add(base::Duration::microseconds(clock.now().count()));
    };
    listening = centre->addListener([this] { ++told; });
  }
  void TearDown() override { platform::drainMicrotasks(); }

  // Moves time and lets the notifications of the way run.
  void pass(std::chrono::microseconds span) {
    clock.advance(span);
    platform::drainMicrotasks();
  }
  std::vector<std::string> visibleIds() const {
    std::vector<std::string> ids;
    for (const BackgroundWorkEntry& entry : visibleActivities(*centre)) ids.push_back(entry.id);
    return ids;
  }

  inline static const base::DateTime kOrigin = base::DateTime::utc(2026, 3, 1, 12);
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<BackgroundWorkCentre> centre = createBackgroundWorkCentre();
  platform::ListenerHandle listening;
  int told = 0;
};

TEST_F(BackgroundWorkTimeline, StartFillsTheEntryFromItsDefaults) {
  const BackgroundWorkHandle handle = startActivity(*centre, BackgroundWorkGroup::account, "sync",
                                                    BackgroundWorkPriority::user, "Account sync", std::nullopt, 1.7);
  EXPECT_EQ(handle.centre, centre.get());
  EXPECT_EQ(handle.id, "sync");
  const BackgroundWorkEntry& entry = *centre->entryOf("sync");
  EXPECT_EQ(entry.message, "Account sync") << "the title stands in for a missing message";
  EXPECT_EQ(entry.progress, 1.7) << "a start progress is kept unclamped";
  EXPECT_FALSE(entry.cancellable);
  EXPECT_EQ(entry.state, BackgroundWorkState::running);
  EXPECT_EQ(entry.startedAt, kOrigin);

  const struct {
    BackgroundWorkGroup group;
    BackgroundWorkOwner owner;
  } defaults[] = {{BackgroundWorkGroup::viewfinder, BackgroundWorkOwner::vr},
                  {BackgroundWorkGroup::map, BackgroundWorkOwner::map},
                  {BackgroundWorkGroup::account, BackgroundWorkOwner::workspace}};
  for (const auto& row : defaults) {
    startActivity(*centre, row.group, "g", BackgroundWorkPriority::background, "t");
    EXPECT_EQ(centre->entryOf("g")->owner, row.owner);
  }
  startActivity(*centre, BackgroundWorkGroup::map, "g", BackgroundWorkPriority::background, "t", "m", std::nullopt,
                [] {}, BackgroundWorkOwner::vr);
  EXPECT_EQ(centre->entryOf("g")->owner, BackgroundWorkOwner::vr) << "a given owner wins";
  EXPECT_TRUE(centre->entryOf("g")->cancellable);
  EXPECT_TRUE(cancelCallbackOf(*centre, "g"));
  startActivity(*centre, BackgroundWorkGroup::map, "g", BackgroundWorkPriority::background, "t");
  EXPECT_FALSE(cancelCallbackOf(*centre, "g")) << "starting again without a callback drops the old one";
  EXPECT_EQ(centre->entries.size(), 2u) << "the same id replaces its entry";
}

TEST_F(BackgroundWorkTimeline, QuickWorkNeverShowsAndIsDroppedEightSecondsAfterItsEnd) {
  startActivity(*centre, BackgroundWorkGroup::map, "quick", BackgroundWorkPriority::background, "Quick");
  pass(500ms);
  markActivityComplete(*centre, "quick");
  EXPECT_TRUE(visibleIds().empty());
  pass(1s);
  EXPECT_TRUE(visibleIds().empty()) << "it ended within 0.8 s";
  pass(6999ms);
  EXPECT_NE(centre->entryOf("quick"), nullptr);
  told = 0;
  pass(1ms);
  EXPECT_EQ(centre->entryOf("quick"), nullptr);
  EXPECT_EQ(told, 1) << "the removal is told";
}

TEST_F(BackgroundWorkTimeline, RunningWorkShowsFromItsEighthTenthWithANotification) {
  startActivity(*centre, BackgroundWorkGroup::map, "long", BackgroundWorkPriority::background, "Long");
  pass(799ms);
  EXPECT_TRUE(visibleIds().empty());
  told = 0;
  pass(1ms);
  EXPECT_EQ(told, 1) << "the 0.8 s check notifies though nothing changed";
  EXPECT_EQ(visibleIds(), std::vector<std::string>{"long"});
}

TEST_F(BackgroundWorkTimeline, AnEndedActivityShowsForWholeSecondsZeroToSeven) {
  startActivity(*centre, BackgroundWorkGroup::map, "c", BackgroundWorkPriority::background, "C");
  pass(1s);
  cancelActivity(*centre, "c", "Stopped");
  EXPECT_EQ(centre->entryOf("c")->message, "Stopped");
  EXPECT_FALSE(centre->entryOf("c")->progress.has_value()) << "only completion fills the bar";
  pass(7999ms);
  EXPECT_EQ(visibleIds(), std::vector<std::string>{"c"}) << "7.999 s counts as 7";
  // The 8 s check removes it at 8 s; read the visibility rule on a copy
  // whose check has not run.
  BackgroundWorkEntry ended = *centre->entryOf("c");
  pass(1ms);
  centre->entries.push_back(ended);
  EXPECT_TRUE(visibleIds().empty()) << "8 s after its end it is hidden";
}

TEST_F(BackgroundWorkTimeline, RunningFirstThenPriorityThenLatestUpdate) {
  startActivity(*centre, BackgroundWorkGroup::map, "bg-old", BackgroundWorkPriority::background, "t");
  startActivity(*centre, BackgroundWorkGroup::map, "ended-user", BackgroundWorkPriority::user, "t");
  startActivity(*centre, BackgroundWorkGroup::map, "fg", BackgroundWorkPriority::foreground, "t");
  pass(100ms);
  startActivity(*centre, BackgroundWorkGroup::map, "bg-new", BackgroundWorkPriority::background, "t");
  pass(1s);
  markActivityComplete(*centre, "ended-user");
  pass(1ms);
  EXPECT_EQ(visibleIds(), (std::vector<std::string>{"fg", "bg-new", "bg-old", "ended-user"}));
  updateActivity(*centre, "bg-old", false, "step");
  EXPECT_EQ(visibleIds(), (std::vector<std::string>{"fg", "bg-old", "bg-new", "ended-user"}));
  std::vector<std::string> running;
  for (const BackgroundWorkEntry& entry : runningActivities(*centre)) running.push_back(entry.id);
  EXPECT_EQ(running, (std::vector<std::string>{"fg", "bg-old", "bg-new"}));
}

TEST_F(BackgroundWorkTimeline, UpdateReplacesTheMessageAndRulesProgressAndCancellation) {
  startActivity(*centre, BackgroundWorkGroup::map, "u", BackgroundWorkPriority::background, "T", "first", 0.4);
  updateActivity(*centre, "u", false, std::nullopt);
  EXPECT_FALSE(centre->entryOf("u")->message.has_value()) << "no message clears it";
  EXPECT_EQ(centre->entryOf("u")->progress, 0.4) << "no progress keeps it";
  const struct {
    std::optional<double> given;
    bool clear;
    std::optional<double> expected;
  } progressCases[] = {{1.5, false, 1.0}, {-0.2, false, 0.0}, {0.25, false, 0.25}, {0.25, true, std::nullopt}};
  for (const auto& row : progressCases) {
    updateActivity(*centre, "u", row.clear, "m", row.given);
    EXPECT_EQ(centre->entryOf("u")->progress, row.expected);
  }

  int called = 0;
  updateActivity(*centre, "u", false, "m", std::nullopt, [&] { ++called; });
  EXPECT_TRUE(centre->entryOf("u")->cancellable);
  updateActivity(*centre, "u", false, "m");
  EXPECT_TRUE(centre->entryOf("u")->cancellable) << "leaving both out keeps it";
  updateActivity(*centre, "u", false, "m", std::nullopt, {}, true);
  cancelCallbackOf(*centre, "u")();
  EXPECT_EQ(called, 1) << "cancellable true keeps the stored callback";
  updateActivity(*centre, "u", false, "m", std::nullopt, {}, false);
  EXPECT_FALSE(centre->entryOf("u")->cancellable);
  EXPECT_FALSE(cancelCallbackOf(*centre, "u"));

  markActivityFailed(*centre, "u", "disk full", "Broke");
  updateActivity(*centre, "u", false, "late", 0.9);
  EXPECT_EQ(centre->entryOf("u")->message, "Broke") << "an ended activity takes no updates";
  EXPECT_EQ(centre->entryOf("u")->error, "disk full");
  updateActivity(*centre, "missing", false, "m");
  EXPECT_EQ(centre->entryOf("missing"), nullptr);
}

TEST_F(BackgroundWorkTimeline, AStartAgainOnAnEndedIdOutlivesTheOldRemoval) {
  startActivity(*centre, BackgroundWorkGroup::map, "again", BackgroundWorkPriority::background, "T");
  markActivityComplete(*centre, "again", "Done");
  EXPECT_EQ(centre->entryOf("again")->progress, 1.0);
  pass(4s);
  startActivity(*centre, BackgroundWorkGroup::map, "again", BackgroundWorkPriority::background, "T");
  pass(5s);
  ASSERT_NE(centre->entryOf("again"), nullptr);
  EXPECT_TRUE(isActivityRunning(*centre, "again"));
}

TEST_F(BackgroundWorkTimeline, ScopesGetTheirOwnPrefixAndCancelAllTheyNamed) {
  BackgroundWorkScope first = makeBackgroundWorkScope("viewfinder");
  const BackgroundWorkScope second = makeBackgroundWorkScope("viewfinder");
  EXPECT_NE(first.prefix, second.prefix);
  EXPECT_EQ(first.prefix.rfind("viewfinder:", 0), 0u);
  const std::string running = scopedId(first, "7");
  const std::string ended = scopedId(first, "forecast");
  EXPECT_EQ(running, first.prefix + ":7");
  startActivity(*centre, BackgroundWorkGroup::viewfinder, running, BackgroundWorkPriority::foreground, "VR", "Sharpening",
                0.5, [] {});
  startActivity(*centre, BackgroundWorkGroup::viewfinder, ended, BackgroundWorkPriority::foreground, "Clouds");
  markActivityComplete(*centre, ended, "Cloud data loaded");
  cancelAll(*centre, first, "VR reloading");
  for (const std::string& id : {running, ended}) {
    EXPECT_EQ(centre->entryOf(id)->state, BackgroundWorkState::canceled) << id;
    EXPECT_EQ(centre->entryOf(id)->message, "VR reloading") << id;
  }
  EXPECT_FALSE(cancelCallbackOf(*centre, running));
  EXPECT_TRUE(first.ids.empty());
}

TEST_F(BackgroundWorkTimeline, HandlesReportThroughTheCentre) {
  const BackgroundWorkHandle handle =
      startActivity(*centre, BackgroundWorkGroup::map, "h", BackgroundWorkPriority::background, "T", "a", 0.1, [] {});
  updateProgress(handle, "b", 0.6);
  EXPECT_EQ(centre->entryOf("h")->message, "b");
  EXPECT_TRUE(centre->entryOf("h")->cancellable) << "a progress report leaves cancellation alone";
  updateProgress(handle, "c", std::nullopt, true);
  EXPECT_FALSE(centre->entryOf("h")->progress.has_value());
  failActivity(handle, "boom");
  EXPECT_EQ(centre->entryOf("h")->state, BackgroundWorkState::failed);
  EXPECT_EQ(centre->entryOf("h")->message, "c") << "a finish without a message keeps the last one";
  completeActivity(handle, "fine");
  EXPECT_EQ(centre->entryOf("h")->state, BackgroundWorkState::complete) << "a finished activity finishes again";
  EXPECT_EQ(centre->entryOf("h")->error, "boom") << "the error stays";
}

TEST_F(BackgroundWorkTimeline, OwnersFilterKeepsOrder) {
  startActivity(*centre, BackgroundWorkGroup::viewfinder, "vr", BackgroundWorkPriority::user, "t");
  startActivity(*centre, BackgroundWorkGroup::map, "map", BackgroundWorkPriority::foreground, "t");
  startActivity(*centre, BackgroundWorkGroup::account, "ws", BackgroundWorkPriority::background, "t");
  pass(1s);
  const std::vector<BackgroundWorkEntry> all = visibleActivities(*centre);
  auto ids = [](const std::vector<BackgroundWorkEntry>& entries) {
    std::vector<std::string> out;
    for (const BackgroundWorkEntry& entry : entries) out.push_back(entry.id);
    return out;
  };
  EXPECT_EQ(ids(activitiesOfOwners(all, std::set{BackgroundWorkOwner::map, BackgroundWorkOwner::workspace})),
            (std::vector<std::string>{"map", "ws"}));
  EXPECT_EQ(ids(activitiesOfOwners(all, std::set{BackgroundWorkOwner::vr})), std::vector<std::string>{"vr"});
  EXPECT_EQ(ids(activitiesOfOwners(all, std::nullopt)), (std::vector<std::string>{"vr", "map", "ws"}));
}

}  // namespace
}  // namespace orvane::common
