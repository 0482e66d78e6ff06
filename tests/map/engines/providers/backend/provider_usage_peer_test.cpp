#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/date_time.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_usage_alert_monitor.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "support/backend_peer.h"
#include "support/device_home.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;

constexpr auto kLimit = std::chrono::seconds(60);

// Two devices of one account, each in its own application home, count
// requests and add up each other's counts through the real backend peer.
class ProviderUsagePeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    runTask(account.adoptCloudUser(orvane::testing::signUpOnPeer(account, "usage-two-devices")));
  }
  void TearDown() override {
    runTask(sync.waitForSyncIdle(kLimit), std::chrono::seconds(70));
    sync.disposeSyncService();
    store.resetForTesting();
  }
  // A start of the application on `device`'s home.
  void becomeDevice(const std::string& device) {
    runTask(sync.waitForSyncIdle(kLimit), std::chrono::seconds(70));
    orvane::testing::useDeviceHome(sync, device);
    peer().useAsAppBackend();  // the backend address is a setting of the home
    store.resetForTesting();
    store.setUsageClockForTesting([this] { return now; });
    runTask(store.load());
    runTask(store.setProviderCredential("google_geocoding", "AIzaSyTestKey-00000000000000000000000"));
    runTask(store.setProviderCredential("gpxz", "ak_test_gpxz"));
  }
  void at(const char* iso) { now = base::DateTime::parse(iso).microsecondsSinceEpoch(); }

  orvane::testing::ScopedInMemorySecureStore keyring;
  orvane::testing::ScopedTimeZone zone{"Europe/Berlin"};
  user_data::AccountService account;
  user_data::UserDataSyncService sync{account};
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
  ProviderUsageSync usageSync{store, sync, account};
  std::int64_t now = 0;
};

TEST_F(ProviderUsagePeerTest, BillingDaysAndAlertsAcrossAMonthStartAndAClockChange) {
  struct Row {
    const char* device;
    const char* instant;  // UTC
    const char* provider;
    std::int64_t count;
    std::string dayKey;           // the billing day counted
    std::int64_t today;           // all devices, as this device sees them after its refresh
    std::int64_t calendarMonth;   // all devices
    int alert;                    // level this device shows, 0 for none
  };
  // Google bills in Pacific time, GPXZ in UTC; the device clocks are Berlin's.
  const std::vector<Row> rows{
      // 07:30 UTC on 1 March is still 29 February in Los Angeles.
      {"A", "2024-03-01T07:30:00Z", "google_geocoding", 7000, "2024-02-29", 7000, 7000, 0},
      {"B", "2024-03-01T07:30:00Z", "google_geocoding", 1000, "2024-02-29", 8000, 8000, 80},
      // 00:30 Pacific on 1 March: a new month starts from nothing.
      {"B", "2024-03-01T08:30:00Z", "google_geocoding", 500, "2024-03-01", 500, 500, 0},
      {"A", "2024-03-01T08:30:00Z", "gpxz", 50, "2024-03-01", 50, 50, 0},
      {"B", "2024-03-01T23:59:00Z", "gpxz", 30, "2024-03-01", 80, 80, 80},
      {"B", "2024-03-02T00:00:00Z", "gpxz", 10, "2024-03-02", 10, 90, 0},
      // 23:30 standard time on 9 March, before the clocks go forward.
      {"A", "2024-03-10T07:30:00Z", "google_geocoding", 4000, "2024-03-09", 4000, 4500, 0},
      // 00:30 daylight time on 11 March (23:30 of the 10th at the old offset).
      {"B", "2024-03-11T07:30:00Z", "google_geocoding", 4000, "2024-03-11", 4000, 8500, 80},
      {"A", "2024-03-11T07:40:00Z", "google_geocoding", 1000, "2024-03-11", 5000, 9500, 90},
      {"B", "2024-03-11T08:00:00Z", "google_geocoding", 1, "2024-03-11", 5001, 9501, 90},
      // Each level once per period and device.
      {"B", "2024-03-11T08:01:00Z", "google_geocoding", 1, "2024-03-11", 5002, 9502, 0},
      {"A", "2024-03-11T08:02:00Z", "google_geocoding", 498, "2024-03-11", 5500, 10000, 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.device) + " " + row.instant + " " + row.provider);
    becomeDevice(row.device);
    at(row.instant);
    store.recordProviderUsage(row.provider, row.count);
    EXPECT_EQ(store.usageDayKeyNow(row.provider), row.dayKey);
    EXPECT_TRUE(store.localUsage().at(row.provider).contains(row.dayKey));
    runTask(usageSync.refresh(), std::chrono::seconds(70));
    const ProviderUsageSummary all = store.providerUsageSummary(row.provider);
    EXPECT_EQ(all.today, row.today);
    EXPECT_EQ(all.calendarMonth, row.calendarMonth);
    EXPECT_LE(store.providerUsageSummary(row.provider, true).total, all.total);

    std::vector<ProviderUsageAlert> shown;
    ProviderUsageAlertMonitor monitor(store, [&](const ProviderUsageAlert& alert) {
      shown.push_back(alert);
      return true;
    });
    runTask(monitor.check());
    if (row.alert == 0) {
      EXPECT_TRUE(shown.empty()) << shown.front().level;
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].provider->id, row.provider);
      EXPECT_EQ(shown[0].level, row.alert);
      EXPECT_EQ(shown[0].used, std::string_view(row.provider) == "gpxz" ? row.today : row.calendarMonth);
    }
  }
}

TEST_F(ProviderUsagePeerTest, ADeviceNeverCountsItsOwnRecordAsAnotherDevice) {
  becomeDevice("A");
  at("2024-05-01T12:00:00Z");
  store.recordProviderUsage("gpxz", 3);
  runTask(usageSync.refresh(), std::chrono::seconds(70));
  EXPECT_TRUE(store.remoteUsage().empty());
  EXPECT_EQ(store.providerUsageSummary("gpxz").today, 3);
  // Signed out, the other devices' counts are gone at the next pull.
  becomeDevice("B");
  runTask(usageSync.refresh(), std::chrono::seconds(70));
  EXPECT_EQ(store.providerUsageSummary("gpxz").today, 3);
  runTask(account.logout());
  runTask(usageSync.pullRemote());
  EXPECT_TRUE(store.remoteUsage().empty());
  EXPECT_EQ(store.providerUsageSummary("gpxz").today, 0);
}

}  // namespace
}  // namespace orvane::map
