/*
 * Checks the shared state of the download flow and the refresh that merges bursts of calls. A
 * paused download waits on a completer that resuming fires; clients register a callback that
 * closes them; and waiting for the end suspends a coroutine until the download in flight is over.
 * The tests start coroutines detached and look at the results straight after each step, so they
 * rely on waiters being resumed inside the completing call.
 */
#include "user_data/offline_regions/offline_flow_state.h"

#include <gtest/gtest.h>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

// Keeps references to both arguments while suspended, so the flag must live until the wait has
// ended.
QCoro::Task<> markWhenEnded(OfflineFlowState& state, bool& ended) {
  co_await state.awaitDownloadEnded();
  ended = true;
}

class OfflineFlowStateTest : public ::testing::Test {
 protected:
  // The state is one instance for the process, so signals, flags and clients would otherwise reach
  // the next test.
  void TearDown() override { state.resetForTesting(); }
  OfflineFlowState& state = OfflineFlowState::instance();
};

TEST_F(OfflineFlowStateTest, ResumeFiresTheSignalOnceAndOnlyWhenPaused) {
  platform::Completer<void> signal;
  // The copy shares its completion with the local completer, which is how the test can see the
  // state fire it.
  state.offlineResumeSignal = signal;
  state.resumeOfflineDownload();
  EXPECT_FALSE(signal.isCompleted()) << "not paused: nothing happens";
  state.offlineDownloadPaused.setValue(true);
  state.resumeOfflineDownload();
  EXPECT_TRUE(signal.isCompleted());
  EXPECT_FALSE(state.offlineDownloadPaused.value());
  EXPECT_FALSE(state.offlineResumeSignal.has_value());
  state.offlineDownloadPaused.setValue(true);
  state.resumeOfflineDownload();  // no signal left: only the flag
  EXPECT_FALSE(state.offlineDownloadPaused.value());
}

TEST_F(OfflineFlowStateTest, ClosingTheClientsWorksOnACopyAndTheWaitEndsWithTheDownload) {
  int closed = 0;
  int second = 0;
  // The callback holds the variable by reference, so it sees the id assigned below by the time the
  // clients close. It removes the second client while closing is under way; both still run, since
  // the loop goes over a copy.
  state.addDownloadClient([&] {
    ++closed;
    state.removeDownloadClient(second);  // a client leaving while they close
  });
  second = state.addDownloadClient([&] { ++closed; });
  state.closeDownloadClients();
  EXPECT_EQ(closed, 2);

  bool ended = false;
  testing::runTask(state.awaitDownloadEnded());  // none runs: at once
  state.beginDownloadInFlight();
  // Runs up to the wait and suspends there, as a download was marked in flight just before. Ending
  // it resumes the coroutine, so the flag is set as soon as the call returns.
  platform::runDetached(markWhenEnded(state, ended));
  EXPECT_FALSE(ended);
  state.endDownloadInFlight();
  EXPECT_TRUE(ended);
}

TEST_F(OfflineFlowStateTest, ABurstDuringARefreshCausesExactlyOneMore) {
  int runs = 0;
  std::vector<platform::Completer<void>> gates;
  // Each run leaves its own gate in the list and waits on it, so the test decides when a run ends.
  CoalescedRefresh refresh([&]() -> QCoro::Task<> {
    ++runs;
    platform::Completer<void> gate;
    gates.push_back(gate);
    co_await gate;
  });
  platform::runDetached(refresh.run());
  // Five calls during the first run start nothing; together they ask for one more run, which
  // begins once the first gate opens. Ending that one starts no third.
  for (int i = 0; i < 5; ++i) platform::runDetached(refresh.run());
  EXPECT_EQ(runs, 1);
  gates[0].complete();
  EXPECT_EQ(runs, 2) << "one more run for the whole burst";
  gates[1].complete();
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(refresh.running());
}

}  // namespace
}  // namespace orvane::user_data
