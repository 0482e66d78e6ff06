/*
 * Checks when a credentials backup is scheduled, skipped and retried. The store is the real one
 * over an in-memory keyring, while account and backup are callbacks controlled by the fixture.
 * Changes travel as notifications through the event loop, so a test has to let the loop run before
 * it reads the schedule; the backup itself is started by hand instead of waiting out the delay.
 */
#include <gtest/gtest.h>

#include <deque>

#include "map/engines/providers/credentials_backup_scheduler.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/value_notifier.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using S = CredentialsSyncStatus;

// The scheduler over the real store, with the account and the backup as
// stand-ins that count their runs.
class CredentialsBackupSchedulerTest : public ::testing::Test {
 protected:
  // The store is a process-wide instance, so it is emptied before loading and again afterwards, or
  // keys would leak from one test into the next.
  void SetUp() override {
    store.resetForTesting();
    runTask(store.load());
  }
  void TearDown() override { store.resetForTesting(); }

  CredentialsBackupScheduler makeScheduler() {
    return CredentialsBackupScheduler(
        store, {.isSignedIn = [this] { return signedIn.value(); },
                .waitForSyncIdle = [this](std::chrono::milliseconds) -> QCoro::Task<bool> {
                  ++idleWaits;
                  co_return true;
                },
                .runBackup = [this]() -> QCoro::Task<CredentialsSyncResult> {
                  ++runs;
                  CredentialsSyncResult result;
                  // Takes the next planned outcome; once the queue is empty, runs succeed.
                  result.status = outcomes.empty() ? S::synced : outcomes.front();
                  if (!outcomes.empty()) outcomes.pop_front();
                  co_return result;
                },
                .listenToAccount = [this](std::function<void()> listener) {
                  return signedIn.addListener(std::move(listener));
                }});
  }
  // Lets pending notifications reach the scheduler.
  void settle() { runLoopUntil([] { return false; }, 20ms); }

  testing::ScopedInMemorySecureStore keyring;
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
  platform::ValueNotifier<bool> signedIn{true};
  std::deque<S> outcomes;
  int runs = 0;
  int idleWaits = 0;
};

// The delay is checked to be above 4 seconds both after start and after the key change, so the
// change did not let the first countdown run on. The signature starts with two flags and gains a
// "|1:" part once a key is stored.
TEST_F(CredentialsBackupSchedulerTest, StartSchedulesARunAndAChangeRestartsTheQuietTime) {
  CredentialsBackupScheduler scheduler = makeScheduler();
  scheduler.start();
  ASSERT_TRUE(scheduler.pendingDelay());
  EXPECT_GT(*scheduler.pendingDelay(), 4s);
  EXPECT_EQ(scheduler.inputSignature().substr(0, 11), "true|false|");
  scheduler.start();  // once only
  runTask(store.setProviderCredential("gpxz", "k1"));
  settle();
  EXPECT_GT(*scheduler.pendingDelay(), 4s);
  EXPECT_NE(scheduler.inputSignature().find("|1:"), std::string::npos);
}

// Each step removes one reason to stop: first the account, then the key, then a recorded sync
// whose fingerprint equals the store's. Only the changed second key makes the fingerprint differ
// and lets the backup run.
TEST_F(CredentialsBackupSchedulerTest, RunsStopEarlyWithoutAccountKeysOrChange) {
  CredentialsBackupScheduler scheduler = makeScheduler();
  signedIn.setValue(false);
  runTask(scheduler.runScheduledBackup());
  EXPECT_EQ(runs, 0) << "signed out";
  signedIn.setValue(true);
  runTask(scheduler.runScheduledBackup());
  EXPECT_EQ(runs, 0) << "no key";
  runTask(store.setProviderCredential("gpxz", "k1"));
  runTask(store.storeCredentialSeed("ABCD-EFGH-JKLM-NPQR"));
  runTask(store.recordCredentialsSync(1, store.fingerprint(), 1));
  runTask(scheduler.runScheduledBackup());
  EXPECT_EQ(runs, 0) << "the backup is current";
  runTask(store.setProviderCredential("gpxz", "k2"));
  runTask(scheduler.runScheduledBackup());
  EXPECT_EQ(runs, 1);
  // The skipped runs ended before the wait for an idle sync, so just the real run waited.
  EXPECT_EQ(idleWaits, 1);
}

// Busy and failed outcomes count alike. After three retries the fourth bad run schedules nothing
// more, until a changed key sets the count back to 0 and schedules anew.
TEST_F(CredentialsBackupSchedulerTest, BusyBackupsAreRetriedThreeTimesUntilTheInputsChange) {
  CredentialsBackupScheduler scheduler = makeScheduler();
  scheduler.start();
  runTask(store.setProviderCredential("gpxz", "k1"));
  // Delivers the key change before the runs begin, because a late notification would reset the
  // retry count.
  settle();
  outcomes = {S::busy, S::failed, S::busy, S::busy};
  for (int expected = 1; expected <= 3; ++expected) {
    runTask(scheduler.runScheduledBackup());
    EXPECT_EQ(scheduler.retries(), expected);
    ASSERT_TRUE(scheduler.pendingDelay());
    EXPECT_GT(*scheduler.pendingDelay(), 9min);
  }
  runTask(scheduler.runScheduledBackup());
  EXPECT_EQ(runs, 4);
  EXPECT_EQ(scheduler.retries(), 3);
  EXPECT_FALSE(scheduler.pendingDelay()) << "no fourth retry";
  runTask(store.setProviderCredential("gpxz", "k2"));
  settle();
  EXPECT_EQ(scheduler.retries(), 0);
  EXPECT_TRUE(scheduler.pendingDelay());
}

// A notification reschedules only if it changes the inputs. Otherwise frequent unrelated
// notifications could push the pending run back again and again.
TEST_F(CredentialsBackupSchedulerTest, NotificationsWithoutAChangeDoNotPostponeTheRun) {
  CredentialsBackupScheduler scheduler = makeScheduler();
  scheduler.start();
  EXPECT_EQ(scheduler.scheduledCount(), 1);
  store.setProviderEnabled("gpxz", true);  // notifies, changes no input
  settle();
  EXPECT_EQ(scheduler.scheduledCount(), 1) << "the pending run keeps its time";
  signedIn.setValue(false);  // signing out is a change
  settle();
  EXPECT_EQ(scheduler.scheduledCount(), 2);
  EXPECT_TRUE(scheduler.pendingDelay());
}

}  // namespace
}  // namespace orvane::map
