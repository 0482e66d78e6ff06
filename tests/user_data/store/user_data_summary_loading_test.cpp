#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/store_test_files.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_summary_loading.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using orvane::testing::runTask;
using Kind = OrvaneUserDataKind;

void fill(UserDataStore& store, Kind kind, int count) {
  std::vector<UserDataBatchEntry> entries;
  for (int i = 0; i < count; ++i) {
    entries.push_back({R"({"title":"item )" + std::to_string(i) + R"(","model":"o 1 2 3","pictures":["a","b"]})"});
  }
  writeUserDataItems(store, entries, kind);
}

QCoro::Task<std::vector<UserDataItemSummary>> load(UserDataStore& store, Kind kind, bool cancelled) {
  return loadUserDataItemSummaries(store, [cancelled] { return cancelled; }, kind, nullptr);
}

TEST(UserDataSummaryLoadingTest, ABackgroundJobReadsEveryPage) {
  UserDataStore store = openTestStore();
  fill(store, Kind::plan, 1500);
  fill(store, Kind::marker, 3);
  const std::vector<UserDataItemSummary> rows = runTask(load(store, Kind::plan, false));
  ASSERT_EQ(rows.size(), 1500u);
  EXPECT_TRUE(rows.front().trimmed);
  EXPECT_EQ(rows.front().pictureCount, 2);
  EXPECT_EQ(rows.front().item.data.find("model"), std::string::npos);
}

TEST(UserDataSummaryLoadingTest, AReadThatFinishedReachesACancelledPage) {
  UserDataStore store = openTestStore();
  fill(store, Kind::marker, 5);
  EXPECT_EQ(runTask(load(store, Kind::marker, true)).size(), 5u);
}

TEST(UserDataSummaryLoadingTest, TheWorkerReadsInParallelWithTheMainConnection) {
  UserDataStore store = openTestStore();
  fill(store, Kind::marker, 10);
  // An open write transaction on the main connection does not hold up readers.
  executeUserData(store, "BEGIN IMMEDIATE");
  executeUserData(store, "DELETE FROM user_data_items WHERE kind = 1");
  const auto rows = readSummariesInWorker(storePath(), Kind::marker);
  executeUserData(store, "ROLLBACK");
  EXPECT_EQ(rows.size(), 10u);
}

// The worker cannot open a file that was removed while the main connection
// still holds it, so the list is read on the main loop instead.
TEST(UserDataSummaryLoadingTest, AFailedBackgroundReadFallsBackToTheMainLoop) {
  orvane::testing::LogCapture log;
  UserDataStore store = openTestStore();
  fill(store, Kind::marker, 1200);
  fs::remove(storePath());

  EXPECT_EQ(runTask(load(store, Kind::marker, false)).size(), 1200u);
  EXPECT_TRUE(log.contains("user-data list: marker background read failed, reading on the main loop: "));
  EXPECT_TRUE(runTask(load(store, Kind::marker, true)).empty());
}

TEST(UserDataSummaryLoadingTest, AStoreWithoutAFileIsReadOnTheMainLoop) {
  UserDataStore store = openUserDataStoreAt(kInMemoryUserDataPath);
  fill(store, Kind::track, 1000);
  EXPECT_EQ(runTask(load(store, Kind::track, false)).size(), 1000u);
}

QCoro::Task<> storeResult(QCoro::Task<std::vector<UserDataItemSummary>> task,
                          std::shared_ptr<std::vector<UserDataItemSummary>> rows, std::shared_ptr<bool> done) {
  *rows = co_await task;
  *done = true;
}

// A long list is handed over after the page's slide-in, not in the middle of it.
TEST(UserDataSummaryLoadingTest, ALongListWaitsForThePageToFinishEntering) {
  platform::ui::ManualAnimationClock clock;
  auto window = std::make_unique<QWidget>();
  window->resize(400, 300);
  auto* navigator = new platform::ui::Navigator(window.get());
  navigator->resize(window->size());
  window->show();
  // The first page shows at once; the list page slides in over it.
  navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget));
  clock.settle();
  auto* page = new QWidget;
  navigator->push(std::make_unique<platform::ui::PageRoute>(page));

  UserDataStore store = openTestStore();
  fill(store, Kind::marker, 301);
  auto rows = std::make_shared<std::vector<UserDataItemSummary>>();
  auto done = std::make_shared<bool>(false);
  storeResult(loadUserDataItemSummaries(store, [] { return false; }, Kind::marker, QPointer<QWidget>(page)), rows,
              done);
  // The background read ends on its own; the hand-over waits for the clock.
  EXPECT_FALSE(orvane::testing::runLoopUntil([&] { return *done; }, 1000ms));
  clock.settle();
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return *done; }));
  EXPECT_EQ(rows->size(), 301u);
  window.reset();
  platform::drainMicrotasks();
}

}  // namespace
}  // namespace orvane::user_data
