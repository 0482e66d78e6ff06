/*
 * Exercises reading user data on a worker thread or on the UI loop, and the calls that pass plans
 * to the home screen widget. The read tests hand a reader to runUserDataReadOn, whose last
 * argument selects the worker, and record where and how often the reader ran. The widget tests
 * replace the channel's handler to see the calls, and watch a counter shared by the whole process.
 */
#include "map/overlays/plans_panel/plans_widget_bridge.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <stdexcept>

#include "platform/core/channel_registry.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_store.h"
#include "user_data/store/user_data_store_opening.h"
#include <QTemporaryDir>

namespace orvane::map {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The application object lives in the thread that created it, so that thread stands for the UI
// loop.
bool onUiLoop() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// A store on its own file, as the application's is.
class PlansReadTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Declared after the directory, so the directory exists when the file is opened and is removed
  // only after the store is gone.
  user_data::UserDataStore store =
      user_data::openAndPrepareUserDataStore(std::filesystem::path(dir.filePath("user_data.db").toStdString()));
};

TEST_F(PlansReadTest, AWorkerReadRunsOnItsOwnConnectionOffTheUiLoop) {
  std::atomic<int> calls{0};
  // Starts as true, so the final false can only have been written by the reader itself.
  std::atomic<bool> sawUiLoop{true};
  const json answer = runTask(runUserDataReadOn(store,
      [&](user_data::UserDataStore& store) {
        ++calls;
        sawUiLoop = onUiLoop();
        return json(store.path().has_value());
      },
      true));
  EXPECT_EQ(answer, true);
  EXPECT_EQ(calls.load(), 1);
  EXPECT_FALSE(sawUiLoop.load());
}

TEST_F(PlansReadTest, AReaderThatFailsInTheWorkerIsLoggedAndRetriedOnceOnTheUiLoop) {
  testing::LogCapture log;
  std::atomic<int> calls{0};
  const json answer = runTask(runUserDataReadOn(store,
      [&](user_data::UserDataStore&) -> json {
        ++calls;
        // Throws only off the UI loop: the first call fails in the worker, the second succeeds on
        // the UI loop, which makes two calls.
        if (!onUiLoop()) throw std::runtime_error("database is locked");
        return "read on the UI loop";
      },
      true));
  EXPECT_EQ(answer, "read on the UI loop");
  EXPECT_EQ(calls.load(), 2);
  EXPECT_TRUE(log.contains("plan read isolate failed \u2014 database is locked"));
}

TEST_F(PlansReadTest, WithoutTheWorkerTheReaderRunsOnceOnTheUiLoopAndItsFailureReachesTheCaller) {
  std::atomic<int> calls{0};
  runTask(runUserDataReadOn(store,
      [&](user_data::UserDataStore&) {
        ++calls;
        EXPECT_TRUE(onUiLoop());
        return json(nullptr);
      },
      false));
  EXPECT_EQ(calls.load(), 1);
  // There is no second attempt behind a direct read, so the reader's own exception comes out of
  // the task.
  EXPECT_THROW(runTask(runUserDataReadOn(store, [](user_data::UserDataStore&) -> json { throw std::runtime_error("bad row"); },
                                       false)),
               std::runtime_error);
}

TEST(PlansWidgetBridgeTest, SavingHandsTheTextToTheBridgeUnderThePlansDataId) {
  std::vector<std::pair<std::string, json>> calls;
  platform::ChannelRegistry::instance().setMethodHandler(
      kHomeWidgetChannel, [&](const std::string& method, const json& args) -> QCoro::Task<json> {
        calls.emplace_back(method, args);
        co_return true;
      });
  runTask(saveWidgetPlans(R"({"plans":[]})"));
  runTask(refreshPlansWidget());
  // The registry outlives this test while the handler holds a reference to the local list, so the
  // handler is replaced by an empty one before the list goes away.
  platform::ChannelRegistry::instance().setMethodHandler(kHomeWidgetChannel, {});
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, "saveWidgetData");
  EXPECT_EQ(calls[0].second, (json{{"id", "orvaneearth_widget_plans"}, {"data", R"({"plans":[]})"}}));
  EXPECT_EQ(calls[1].first, "updateWidget");
}

TEST(PlansWidgetBridgeTest, TheRefreshCounterAnswersTheValueBeforeAndTellsItsListeners) {
  int told = 0;
  auto handle = networkRefreshCounter().addListener([&] { ++told; });
  // Other code in the process may have raised the counter already, so the checks are relative to
  // this value and not to zero.
  const int before = networkRefreshCounter().value();
  EXPECT_EQ(bumpNetworkRefreshCounter(), before);
  EXPECT_EQ(networkRefreshCounter().value(), before + 1);
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace orvane::map
