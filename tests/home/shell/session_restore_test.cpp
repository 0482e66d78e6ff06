/*
 * Checks which plan a restore brings back: the active one if it is stored, else the autosaved
 * session, else nothing. The sources read from a store in memory, and their appliers write to the
 * same list as the history reset slot, so one vector shows both what was applied and in which
 * order. Restores are numbered by a generation kept for the whole process, which lets a newer one
 * stop an older one that is still waiting.
 */
#include "home/shell/session_restore.h"

#include <gtest/gtest.h>

#include <vector>

#include "home/shell/home_app_slots.h"
#include "platform/core/completer.h"
#include "support/task_runner.h"
#include "user_data/items/user_data_items.h"
#include "user_data/store/user_data_store.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;

// A store in memory, an active plan id and appliers that record what they
// were given; the history reset slot counts its resets and when they came.
class SessionRestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSessionRestoreForTesting();
    // The filled slot refers to this fixture, so the token is kept and TearDown uses it to empty
    // the slot again.
    resetToken = sceneHistoryReset().fill([this] { applied.push_back("reset"); });
  }
  void TearDown() override { sceneHistoryReset().clearIfHeld(resetToken); }

  // The autosave is stored as an ordinary plan too. Only its reserved sid sets it apart, so this
  // helper serves for both.
  void storePlan(const std::string& sid, const std::string& json) {
    user_data::writeUserDataItem(store, json, user_data::OrvaneUserDataKind::plan, sid, std::nullopt);
  }

  // The lambdas refer to the fixture, so a restore started with them must finish before the test
  // ends.
  SessionRestoreSources sources() {
    return {
        .activePlanSid = [this]() -> QCoro::Task<std::optional<std::string>> { co_return activeSid; },
        .store = [this]() -> QCoro::Task<user_data::UserDataStore*> { co_return &store; },
        .applyStoredPlan = [this](user_data::UserDataStore&, user_data::UserDataItem item,
                                  user_data::PlanningTimeSetter) -> QCoro::Task<> {
          applied.push_back("plan " + item.sid);
          co_return;
        },
        .applyPlanDocument = [this](nlohmann::json document, user_data::PlanningTimeSetter) -> QCoro::Task<> {
          applied.push_back("document " + document.dump());
          co_return;
        },
    };
  }

  user_data::UserDataStore store = user_data::openUserDataStoreAt(user_data::kInMemoryUserDataPath);
  std::optional<std::string> activeSid;
  std::vector<std::string> applied;
  HeldSlot<void()>::Token resetToken;
};

TEST_F(SessionRestoreTest, TheActivePlanWinsOverTheAutosavedSessionAndIsNoHistoryReset) {
  storePlan("plan-a", R"({"title": "Dawn"})");
  storePlan(std::string(user_data::kSessionAutosaveSid), R"({"title": "autosave"})");
  activeSid = "plan-a";
  EXPECT_TRUE(runTask(applyLastSessionPlan({}, sources())));
  // The list holds no "reset", although the autosave was stored as well: applying the active plan
  // leaves the history alone.
  EXPECT_EQ(applied, std::vector<std::string>{"plan plan-a"});
  EXPECT_TRUE(sessionRestoreBegun());
}

TEST_F(SessionRestoreTest, TheAutosavedSessionIsAppliedThenTheHistoryIsReset) {
  storePlan(std::string(user_data::kSessionAutosaveSid), R"({"zoom": 9})");
  // An active plan that is not stored falls back to the autosave.
  activeSid = "gone";
  EXPECT_TRUE(runTask(applyLastSessionPlan({}, sources())));
  EXPECT_EQ(applied, (std::vector<std::string>{R"(document {"zoom":9})", "reset"}));
  // The active id still names a plan that is not stored, so the autosave alone is enough for a
  // yes.
  EXPECT_TRUE(runTask(hasSessionToRestore(sources())));
}

TEST_F(SessionRestoreTest, AnAutosaveThatIsNoObjectRestoresAnEmptySession) {
  // This is valid JSON but an array. It is replaced by an empty object, and the restore still
  // counts as done and resets the history.
  storePlan(std::string(user_data::kSessionAutosaveSid), "[1, 2]");
  EXPECT_TRUE(runTask(applyLastSessionPlan({}, sources())));
  EXPECT_EQ(applied, (std::vector<std::string>{"document {}", "reset"}));
}

TEST_F(SessionRestoreTest, NothingStoredRestoresNothing) {
  EXPECT_FALSE(runTask(applyLastSessionPlan({}, sources())));
  EXPECT_TRUE(applied.empty());
  EXPECT_FALSE(runTask(hasSessionToRestore(sources())));
}

TEST_F(SessionRestoreTest, ANewerRestoreMakesTheOlderGiveUpAtItsNextWait) {
  storePlan(std::string(user_data::kSessionAutosaveSid), R"({"zoom": 3})");
  // Holds the older restore at its first read until the test completes it, so that the newer one
  // can run in between.
  platform::Completer<std::optional<std::string>> slowRead;
  SessionRestoreSources slow = sources();
  slow.activePlanSid = [&slowRead]() -> QCoro::Task<std::optional<std::string>> { co_return co_await slowRead; };
  std::optional<bool> olderResult;
  // The coroutine reads its captures from this lambda object, so the object is named and stays
  // alive until the task has finished. A temporary would be gone at the first wait.
  auto older = [&]() -> QCoro::Task<> {
    QCoro::Task<bool> restoring = applyLastSessionPlan({}, slow);
    olderResult = co_await restoring;
  };
  // A task starts running when it is called, so the older restore has taken its generation and is
  // waiting for the slow read when the next line reads the number.
  QCoro::Task<> olderTask = older();
  const std::int64_t olderGeneration = sessionRestoreGeneration();

  EXPECT_TRUE(runTask(applyLastSessionPlan({}, sources())));
  EXPECT_GT(sessionRestoreGeneration(), olderGeneration);
  // No active plan would send the older restore on to the autosave. If it did not give up here, a
  // second document and a second reset would be in the list.
  slowRead.complete(std::nullopt);
  runTask(std::move(olderTask));
  ASSERT_TRUE(olderResult.has_value());
  EXPECT_FALSE(*olderResult);
  // Only the newer restore applied the session and reset the history.
  EXPECT_EQ(applied, (std::vector<std::string>{R"(document {"zoom":3})", "reset"}));
}

}  // namespace
}  // namespace orvane::home
