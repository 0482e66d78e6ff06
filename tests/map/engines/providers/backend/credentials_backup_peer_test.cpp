/*
 * Takes provider keys through backup, restore and replacement over a real backend peer, with one
 * process playing the devices in turn. The fixture keeps one account, one sync service and one
 * credentials store, and becomeAnotherDevice changes what belongs to a device while the signed-in
 * account carries over. A test stores a seed and keys, runs a sync, changes device, and syncs
 * again to see what comes back. The credentials store is a singleton shared by the tests, so it is
 * reset before and after each one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "map/engines/providers/credentials_backup.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "support/backend_peer.h"
#include "support/device_home.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;
using S = CredentialsSyncStatus;

// waitForSyncIdle gets this limit while the runTask around it gets 70 seconds, so the inner wait
// can run out before the runner gives up.
constexpr auto kLimit = std::chrono::seconds(60);
constexpr const char* kSeed = "ABCD-EFGH-JKMN-PQRS";

// The key backup of one account through the real backend peer, between
// devices that each have their own application home and keyring.
class CredentialsBackupPeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    store.resetForTesting();
    runTask(store.load());
  }
  // Sync work has to come to rest before its service is disposed. The reset keeps this test's seed
  // and keys out of the next test.
  void TearDown() override {
    runTask(sync.waitForSyncIdle(kLimit), std::chrono::seconds(70));
    sync.disposeSyncService();
    store.resetForTesting();
  }
  void signUp(const std::string& username) {
    runTask(account.adoptCloudUser(orvane::testing::signUpOnPeer(account, username)));
  }
  // With overwrite left false, a backup made with another seed is reported as backupUnreadable and
  // stays in place.
  CredentialsSyncResult runSync(bool overwrite = false) {
    return runTask(backup.sync(overwrite), std::chrono::seconds(70));
  }
  // Another device of the same account: its own application home (its own
  // preferences and user-data store) and an empty keyring.
  void becomeAnotherDevice() {
    // Work still running for the old device must end before its home is swapped, or it could touch
    // the new one.
    runTask(sync.waitForSyncIdle(kLimit), std::chrono::seconds(70));
    // Without this, the load below would find the previous device's seed and keys again.
    keyring.store().values_->clear();
    orvane::testing::useDeviceHome(sync, "device-" + std::to_string(++devices));
    // The backend address is a setting of the home, so a new home must be pointed at the peer
    // again.
    peer().useAsAppBackend();
    store.resetForTesting();
    runTask(store.load());
    EXPECT_TRUE(backupText().empty()) << "a new home holds no backup yet";
    EXPECT_EQ(store.syncedKeyCount().value(), 0);
  }
  // Reads the backup item in the current home's user-data store and gives an empty text when there
  // is none.
  std::string backupText() {
    user_data::UserDataStore& local = *runTask(sync.getUserDataStore());
    const auto item = user_data::readStoredItem(local, user_data::OrvaneUserDataKind::credentials, "credentials");
    return item ? item->data : std::string();
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
  // Declaration order matters from here: sync is built on account, and backup on store, sync and
  // account.
  user_data::AccountService account;
  user_data::UserDataSyncService sync{account};
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
  CredentialsBackup backup{store, sync, account};
  // Numbers the homes device-1, device-2 and so on, so a later device never reopens an earlier
  // one's home.
  int devices = 0;
};

// Each step supplies just one missing condition, which pins the order of the checks: account, then
// seed, then keys.
TEST_F(CredentialsBackupPeerTest, NothingIsSentWithoutAnAccountOrASeed) {
  EXPECT_EQ(runSync().status, S::signedOut);
  signUp("keys-nothing");
  EXPECT_EQ(runSync().status, S::seedNeeded);
  runTask(store.storeCredentialSeed(kSeed));
  EXPECT_EQ(runSync().status, S::noKeys);
}

TEST_F(CredentialsBackupPeerTest, KeysTravelEncryptedToAnotherDeviceWithTheSameSeed) {
  signUp("keys-travel");
  runTask(store.storeCredentialSeed(kSeed));
  runTask(store.setProviderCredential("gpxz", "gpxz-secret-1"));
  runTask(store.setProviderCredential("mapbox", "pk.secret-2"));
  const CredentialsSyncResult first = runSync();
  ASSERT_EQ(first.status, S::synced);
  EXPECT_TRUE(first.restoredIds.empty());
  EXPECT_EQ(store.syncedFingerprint(), store.fingerprint());
  EXPECT_TRUE(store.lastSyncMs().has_value());
  EXPECT_EQ(store.syncedKeyCount().value(), 2);
  const std::string uploaded = backupText();
  EXPECT_EQ(uploaded.find("gpxz-secret-1"), std::string::npos) << "the server sees no key";
  EXPECT_EQ(uploaded.find("pk.secret-2"), std::string::npos);

  becomeAnotherDevice();
  runTask(store.storeCredentialSeed(kSeed));
  // Sets up a conflict with the backup's pk.secret-2. The backup's gpxz key has no rival here, so
  // it is the one id reported as restored.
  runTask(store.setProviderCredential("mapbox", "pk.this-device"));
  EXPECT_TRUE(runTask(backup.seedOpensBackup(kSeed), kLimit));
  const CredentialsSyncResult second = runSync();
  ASSERT_EQ(second.status, S::synced);
  EXPECT_EQ(second.restoredIds, std::vector<std::string>{"gpxz"});
  EXPECT_EQ(store.syncedKeyCount().value(), 2) << "the restored key and this device's";
  EXPECT_EQ(store.credentialFor("gpxz"), "gpxz-secret-1");
  EXPECT_EQ(store.credentialFor("mapbox"), "pk.this-device") << "this device's key wins";
}

TEST_F(CredentialsBackupPeerTest, ABackupOfAnotherSeedIsReplacedOnlyWhenAllowed) {
  signUp("keys-seeds");
  runTask(store.storeCredentialSeed(kSeed));
  runTask(store.setProviderCredential("gpxz", "old-key"));
  ASSERT_EQ(runSync().status, S::synced);

  becomeAnotherDevice();
  runTask(store.storeCredentialSeed("WXYZ-2345-6789-ABCD"));
  runTask(store.setProviderCredential("timezonedb", "new-key"));
  EXPECT_FALSE(runTask(backup.seedOpensBackup("WXYZ-2345-6789-ABCD"), kLimit));
  // The refused sync must also leave this device without the old key.
  EXPECT_EQ(runSync().status, S::backupUnreadable);
  EXPECT_FALSE(store.hasProviderKey("gpxz"));
  // Nothing can be restored from a backup this seed does not open, so overwriting it reports no
  // restored ids.
  const CredentialsSyncResult replaced = runSync(true);
  ASSERT_EQ(replaced.status, S::synced);
  EXPECT_TRUE(replaced.restoredIds.empty());

  // The replaced backup opens with the new seed and holds the new key only.
  becomeAnotherDevice();
  runTask(store.storeCredentialSeed("WXYZ-2345-6789-ABCD"));
  const CredentialsSyncResult restored = runSync();
  ASSERT_EQ(restored.status, S::synced);
  EXPECT_EQ(restored.restoredIds, std::vector<std::string>{"timezonedb"});
  EXPECT_FALSE(store.hasProviderKey("gpxz"));
}

}  // namespace
}  // namespace orvane::map
