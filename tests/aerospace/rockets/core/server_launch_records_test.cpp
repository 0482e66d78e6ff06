/*
 * Checks how server answers about launches are read into tables by launch id and how a batch of
 * them is merged into the local tables. Each reader returns nothing for an unusable body but an
 * empty table for an empty list. The merge depends on that difference: an empty class deletes what
 * the server no longer has, while a missing class leaves the old data in place. The refresh times
 * passed in decide which launches a batch may still change.
 */
#include "aerospace/rockets/core/server_launch_records.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

const base::DateTime kNow = base::DateTime::utc(2025, 3, 1, 12);

// kNow, 12:00, lies between generation at 11:00 and expiry at 18:00, so this snapshot is accepted
// on its own.
const char* kSnapshot = R"({"launchId": "A", "source": "FAA-NMS-production", "generatedAt": "2025-03-01T11:00:00Z",
  "expiresAt": "2025-03-01T18:00:00Z", "params": {"az": 100, "boosterDownrangeKm": 600},
  "zones": [{"notamId": "N1", "from": "2025-03-01T10:00:00Z", "to": "2025-03-01T14:00:00Z",
             "ring": [[28, -80], [28, -79], [27, -79.5]]}]})";

std::string results(const std::string& rows) { return R"({"results": [)" + rows + "]}"; }

TEST(ServerLaunchRecords, BodiesThatAreNoResultListFailTheClass) {
  // In turn: no body, no JSON, an array instead of an object, and results that is not an array.
  for (const std::optional<std::string>& body :
       {std::optional<std::string>(), std::optional<std::string>("not json"), std::optional<std::string>("[]"),
        std::optional<std::string>(R"({"results": {}})")}) {
    EXPECT_FALSE(readLaunchParamsResults(body));
    EXPECT_FALSE(readNotamZoneResults(body));
    EXPECT_FALSE(readNotamSnapshotResults(body, kNow));
    EXPECT_FALSE(readProvisionalProfileResults(body));
  }
  EXPECT_TRUE(readLaunchParamsResults(std::string(R"({"results": []})"))->empty());
}

TEST(ServerLaunchRecords, TheNewestParamsWinAndBadEntriesAreSkipped) {
  // For one launch the later entry replaces the earlier, 160 over 150. A numeric id, a bare number
  // and an entry without an id are passed over without failing the rest.
  const auto table = readLaunchParamsResults(results(
      R"({"launchId": "A", "sepS": 150}, {"launchId": "A", "sepS": 160}, {"launchId": 5, "sepS": 1}, 7, {"sepS": 2})"));
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 1u);
  EXPECT_EQ(table->at("A").sepS, 160);
}

TEST(ServerLaunchRecords, ZonesAppendInOrder) {
  const auto table = readNotamZoneResults(results(
      R"({"launchId": "A", "notamId": "N1", "ring": [[1, 1], [1, 2], [2, 2]]},
         {"launchId": "A", "notamId": "N2", "ring": [[1, 1], [1, 2]]},
         {"launchId": "A", "notamId": "N3", "ring": [[3, 1], [3, 2], [4, 2]]})"));
  ASSERT_TRUE(table);
  // N2 has a ring of two points and is dropped, so N3 follows N1 directly.
  ASSERT_EQ(table->at("A").size(), 2u);
  EXPECT_EQ(table->at("A")[1].notamId, "N3");
}

TEST(ServerLaunchRecords, TwoSnapshotsOfOneLaunchLeaveNone) {
  EXPECT_EQ(readNotamSnapshotResults(results(kSnapshot), kNow)->size(), 1u);
  const auto twice = readNotamSnapshotResults(results(std::string(kSnapshot) + "," + kSnapshot), kNow);
  ASSERT_TRUE(twice);
  EXPECT_TRUE(twice->empty());
  // A refused second entry counts too.
  const auto withRefused = readNotamSnapshotResults(results(std::string(kSnapshot) + R"(, {"launchId": "A"})"), kNow);
  EXPECT_TRUE(withRefused->empty());
}

TEST(ServerLaunchRecords, ABatchPutsRemovesAndRespectsNewerData) {
  RocketTrajectoryTables tables;
  tables.serverLaunchParams["A"] = RocketLaunchParams{.sepS = 150};
  tables.serverLaunchParams["B"] = RocketLaunchParams{.sepS = 170};
  tables.serverLaunchParams["C"] = RocketLaunchParams{.sepS = 180};
  std::map<std::string, base::DateTime> refreshed{{"C", kNow.add(base::Duration::minutes(5))}};
  ServerLaunchBatch batch;
  batch.params = readLaunchParamsResults(results(R"({"launchId": "A", "sepS": 155})"));
  // Present but empty: together with params, all four classes count as answered, which the refresh
  // mark needs.
  batch.zones = NotamZoneTable{};
  batch.snapshots = NotamSnapshotTable{};
  batch.profiles = std::map<std::string, RocketProvisionalProfile>{};
  batch.batchTime = kNow;
  // refreshed is updated in place, while the merged tables are returned. A gets the batch time; C
  // keeps 12:05, as 12:00 is older.
  const auto next = mergeServerBatch(tables, refreshed, {"A", "B", "C"}, batch);
  EXPECT_EQ(next.serverLaunchParams.at("A").sepS, 155);
  EXPECT_FALSE(next.serverLaunchParams.contains("B"));  // deleted on the server
  EXPECT_EQ(next.serverLaunchParams.at("C").sepS, 180);  // refreshed later than this batch
  EXPECT_EQ(refreshed.at("A"), kNow);
  EXPECT_EQ(refreshed.at("C"), kNow.add(base::Duration::minutes(5)));

  // A failed zone class leaves zones alone and marks nothing as complete.
  std::map<std::string, base::DateTime> none;
  ServerLaunchBatch partial = batch;
  partial.zones.reset();
  tables.notamZonesByLaunch["A"] = {};
  const auto kept = mergeServerBatch(tables, none, {"A"}, partial);
  EXPECT_TRUE(kept.notamZonesByLaunch.contains("A"));
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace orvane::aerospace
