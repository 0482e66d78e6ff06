/*
 * Runs the process-wide credentials store against an in-memory keyring and the preferences, and
 * checks which of the two a value lands in. The tests load the store, change it through its
 * setters, then look at the keyring map, the preference entries or the store's own getters.
 * Several imitate a restart by calling resetForTesting() and load() again, so that what is read
 * afterwards has to come from storage. The store is a singleton, so the fixture resets it before
 * and after a test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "base/date_time.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

class ProviderCredentialsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store.resetForTesting(); }
  void TearDown() override { store.resetForTesting(); }

  // Members are built before SetUp() and destroyed after TearDown(), so this keyring is in place
  // for both resets.
  testing::ScopedInMemorySecureStore keyring;
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
};

TEST_F(ProviderCredentialsStoreTest, KeysAndSeedLiveOnlyInTheSecureStore) {
  runTask(store.load());
  runTask(store.setProviderCredential("mapbox", "pk.secret-value"));
  runTask(store.storeCredentialSeed("ABCD-EFGH-JKLM-NPQR"));
  store.setProviderEnabled("mapbox", true);
  EXPECT_EQ(keyring.values().at("cred_key_mapbox"), "pk.secret-value");
  EXPECT_EQ(keyring.values().at("cred_seed"), "ABCD-EFGH-JKLM-NPQR");
  platform::Preferences& prefs = platform::Preferences::instance();
  // Scans the whole of the preferences instead of one expected name, so a secret copied under
  // another key fails too. An entry that yields no string counts as empty, which differs from both
  // secrets.
  for (const std::string& key : prefs.keys()) {
    EXPECT_NE(prefs.getString(key).value_or(""), "pk.secret-value") << key;
    EXPECT_NE(prefs.getString(key).value_or(""), "ABCD-EFGH-JKLM-NPQR") << key;
  }
  EXPECT_TRUE(prefs.getBool("cred_enabled_mapbox").value_or(false));

  // A fresh start reads everything back.
  store.resetForTesting();
  // The reset drops the copy in memory but not the keyring entry, so the key is unknown until
  // load() fetches it.
  EXPECT_FALSE(store.hasProviderKey("mapbox"));
  runTask(store.load());
  EXPECT_EQ(store.credentialFor("mapbox"), "pk.secret-value");
  EXPECT_EQ(store.seed(), "ABCD-EFGH-JKLM-NPQR");
  // Nothing enables the provider again after the reset, so this has to rest on what was stored
  // before it.
  EXPECT_TRUE(store.isProviderKeyActive("mapbox"));

  // Clearing a key removes it from the keyring.
  runTask(store.setProviderCredential("mapbox", ""));
  // An empty credential erases the entry instead of storing an empty string, hence the count.
  EXPECT_EQ(keyring.values().count("cred_key_mapbox"), 0u);
  EXPECT_FALSE(store.isProviderKeyActive("mapbox"));
}

TEST_F(ProviderCredentialsStoreTest, AKeyringThatCannotBeReadLeavesNoKeysAndAWriteFails) {
  keyring.store().failWith = platform::SecureKeyStoreError::Kind::unavailable;
  runTask(store.load());
  // load() absorbs the read error and ends as loaded with no keys. A failed write has to reach the
  // caller, who would otherwise take the key for saved.
  EXPECT_TRUE(store.loaded());
  EXPECT_TRUE(store.keys().empty());
  EXPECT_THROW(runTask(store.setProviderCredential("gpxz", "k")), platform::SecureKeyStoreError);
}

TEST_F(ProviderCredentialsStoreTest, ChoicesAndReachabilityAreTrimmedAndRemovable) {
  runTask(store.load());
  EXPECT_EQ(store.providerChoice("elevation", "srtm90"), "srtm90");
  store.setProviderChoice("elevation", "  gpxz ");
  EXPECT_EQ(store.providerChoice("elevation", "srtm90"), "gpxz");
  // Blanks are trimmed to nothing, which removes the choice; with no fallback given, the answer is
  // then "auto".
  store.setProviderChoice("elevation", "   ");
  EXPECT_EQ(store.providerChoice("elevation"), "auto");
  store.storeProviderReachability("gpxz", "slow");
  EXPECT_EQ(store.storedProviderReachability("gpxz"), "slow");
  store.storeProviderReachability("gpxz", "");
  EXPECT_EQ(store.storedProviderReachability("gpxz"), std::nullopt);
}

TEST_F(ProviderCredentialsStoreTest, TheFingerprintFollowsTheKeys) {
  runTask(store.load());
  const std::string empty = store.fingerprint();
  runTask(store.setProviderCredential("gpxz", "a"));
  const std::string one = store.fingerprint();
  EXPECT_NE(one, empty);
  // One key held gives the prefix "1:", the same count and colon as in the "3:abc" recorded for
  // three keys below.
  EXPECT_EQ(one.substr(0, 2), "1:");
  runTask(store.setProviderCredential("gpxz", ""));
  // Adding and clearing a key leads back to the first value, so the fingerprint reflects the keys
  // held now and not their history.
  EXPECT_EQ(store.fingerprint(), empty);
}

TEST_F(ProviderCredentialsStoreTest, TheLastBackupIsRecordedAndReadBackWithItsKeyCount) {
  platform::Preferences& prefs = platform::Preferences::instance();
  runTask(store.load());
  EXPECT_EQ(store.syncedKeyCount().value(), 0) << "no backup yet";
  int heard = 0;
  const auto listening = store.syncedKeyCount().addListener([&] { ++heard; });
  runTask(store.recordCredentialsSync(1'767'000'000'123, "3:abc", 3));
  // One call stores time, fingerprint and count, yet listeners of the count hear of it once.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(store.syncedKeyCount().value(), 3);
  EXPECT_EQ(prefs.getInt("cred_synced_key_count"), 3);
  EXPECT_EQ(store.lastSyncMs(), 1'767'000'000'123);
  EXPECT_EQ(store.syncedFingerprint(), "3:abc");
  EXPECT_EQ(keyring.values().at("cred_synced_fingerprint"), "3:abc");

  store.resetForTesting();
  runTask(store.load());
  EXPECT_EQ(store.syncedKeyCount().value(), 3) << "read back at the next start";
  EXPECT_EQ(store.syncedFingerprint(), "3:abc");

  // Counts no backup can hold read as none.
  for (const std::int64_t stored : {std::int64_t{-1}, std::int64_t{1} << 40}) {
    // Written past the store, so load() must turn the value down: -1 is negative, and 2^40 =
    // 1,099,511,627,776 does not fit a 32-bit int.
    prefs.setInt("cred_synced_key_count", stored);
    store.resetForTesting();
    runTask(store.load());
    EXPECT_EQ(store.syncedKeyCount().value(), 0) << stored;
  }
}

TEST_F(ProviderCredentialsStoreTest, CountsAreStoredOncePerTurnAndReadBackAtTheNextStart) {
  runTask(store.load());
  const std::string device = store.usageDeviceId();
  EXPECT_EQ(device.size(), 32u);
  EXPECT_EQ(device.find_first_not_of("0123456789abcdef"), std::string::npos);
  // 07:30 UTC on 1 March 2024 is still 29 February in Pacific time.
  store.setUsageClockForTesting([] { return base::DateTime::parse("2024-03-01T07:30:00Z").microsecondsSinceEpoch(); });
  // A call without a count adds 1, while 0 and -4 are ignored, so gpxz ends at 1.
  store.recordProviderUsage("google_geocoding", 2);
  store.recordProviderUsage("gpxz");
  store.recordProviderUsage("gpxz", 0);
  store.recordProviderUsage("gpxz", -4);
  platform::Preferences& prefs = platform::Preferences::instance();
  EXPECT_FALSE(prefs.getString("cred_usage").has_value()) << "written at the end of the turn";
  // The empty task and processEvents() give the event loop a turn, in which the deferred write
  // takes place.
  runTask([]() -> QCoro::Task<> { co_return; }());
  QCoreApplication::processEvents();
  // One instant falls on two days: the Google count is filed under the Pacific date, the gpxz
  // count under 2024-03-01.
  EXPECT_EQ(readUsageJson(prefs.getString("cred_usage").value_or("")),
            (ProviderUsage{{"google_geocoding", {{"2024-02-29", 2}}}, {"gpxz", {{"2024-03-01", 1}}}}));

  // 31 is cut to 28, a day found in each month of the year.
  store.setBillingMonthStartDay(31);
  EXPECT_EQ(prefs.getInt("cred_month_start_day"), 28);
  store.resetForTesting();
  runTask(store.load());
  EXPECT_EQ(store.usageDeviceId(), device);
  EXPECT_EQ(store.monthStartDay(), 28);
  EXPECT_EQ(store.localUsage().at("gpxz").at("2024-03-01"), 1);
}

TEST_F(ProviderCredentialsStoreTest, StoredUsageCountsAreReadAsIntegersOrTheirTexts) {
  runTask(store.load());
  store.applyCredentialUsageRecords(R"({"gpxz": {"2024-03-01": 4}, "locationiq": {"2024-03-02": 1}})");
  store.applyCredentialUsageRecords(R"({"gpxz": {"2024-03-03": "12", "2024-03-04": "x", "2024-03-05": 2.5},
                                        "opentopodata": [1], "mapbox_geocoding": 3})");
  // For gpxz, "12" is read as 12 while "x" and 2.5 are dropped, and the earlier count for
  // 2024-03-01 goes. locationiq is not named in the second text and keeps its 1.
  EXPECT_EQ(store.localUsage(), (ProviderUsage{{"gpxz", {{"2024-03-03", 12}}}, {"locationiq", {{"2024-03-02", 1}}}}))
      << "a provider read replaces the one held; entries of other shapes are skipped";
  for (const char* bad : {"not json", "[1, 2]", "\"gpxz\"", ""}) {
    store.applyCredentialUsageRecords(bad);
    EXPECT_EQ(store.localUsage().at("gpxz").at("2024-03-03"), 12) << bad;
  }
}

TEST_F(ProviderCredentialsStoreTest, LayerChoicesStoredAsTextAreRead) {
  platform::Preferences& prefs = platform::Preferences::instance();
  runTask(store.load());
  EXPECT_EQ(store.providerLayers("amap_tiles"), std::nullopt);
  store.setProviderLayers("amap_tiles", {"amapStandard", "amapHybrid"});
  EXPECT_EQ(store.providerLayers("amap_tiles"), (std::vector<std::string>{"amapStandard", "amapHybrid"}));
  prefs.setString("cred_layers_amap_tiles", R"(["amapHybrid"])");
  EXPECT_EQ(store.providerLayers("amap_tiles"), std::vector<std::string>{"amapHybrid"});
  // Comma-separated text is accepted besides a JSON array. This one splits into four pieces; after
  // trimming, the two blank ones are dropped.
  prefs.setString("cred_layers_amap_tiles", " amapStandard, ,amapHybrid ,");
  EXPECT_EQ(store.providerLayers("amap_tiles"), (std::vector<std::string>{"amapStandard", "amapHybrid"}));
}

}  // namespace
}  // namespace orvane::map
