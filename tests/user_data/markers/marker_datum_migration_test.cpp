#include "user_data/markers/marker_datum_migration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/sync_failure_notice.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// A marker inside mainland China whose display pair was saved as WGS-84.
std::string unrepairedMarker() { return json{{"lat", 39.9}, {"lng", 116.4}, {"latW", 39.9}, {"lngW", 116.4}}.dump(); }

class MarkerDatumMigrationTest : public ::testing::Test {
 protected:
  void TearDown() override { service.disposeSyncService(); }

  UserDataStore& store() { return *runTask(service.getUserDataStore()); }
  double displayLatitude(const std::string& sid) {
    return json::parse(readStoredItem(store(), OrvaneUserDataKind::marker, sid)->data).at("lat").get<double>();
  }

  testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService service{account};
};

TEST_F(MarkerDatumMigrationTest, RepairsOnceAndRemembersThatItDid) {
  writeUserDataItem(store(), unrepairedMarker(), OrvaneUserDataKind::marker, "first", 1000);
  EXPECT_EQ(runTask(runMarkerDatumMigration(service)), 1);
  EXPECT_NE(displayLatitude("first"), 39.9);
  EXPECT_TRUE(readStoredItem(store(), OrvaneUserDataKind::marker, "first")->dirty) << "the repair waits for upload";
  EXPECT_EQ(platform::Preferences::instance().getInt(kMarkerDatumMigrationVersionKey), 1);

  // A marker saved the old way after the migration is not the migration's business.
  writeUserDataItem(store(), unrepairedMarker(), OrvaneUserDataKind::marker, "later", 2000);
  EXPECT_EQ(runTask(runMarkerDatumMigration(service)), 0);
  EXPECT_EQ(displayLatitude("later"), 39.9);
}

TEST_F(MarkerDatumMigrationTest, AFailureIsReportedAndTheNextStartTriesAgain) {
  // A folder where the database file belongs: the store cannot open.
  std::filesystem::create_directories(userDataDatabasePath());
  std::vector<std::string> phases;
  const SyncFailureHook previous = setSyncFailureHook(
      [&](const std::exception_ptr&, const std::string&, const std::string& phase, const std::string&) {
        phases.push_back(phase);
      });
  EXPECT_EQ(runTask(runMarkerDatumMigration(service)), 0);
  setSyncFailureHook(previous);
  EXPECT_EQ(phases, std::vector<std::string>{"markerDatumMigration"});
  EXPECT_FALSE(platform::Preferences::instance().getInt(kMarkerDatumMigrationVersionKey));
}

}  // namespace
}  // namespace orvane::user_data
