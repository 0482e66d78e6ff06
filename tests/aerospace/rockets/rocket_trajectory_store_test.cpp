/*
 * Checks the store that holds imported tracks, headings set by hand and server records for each
 * launch. Changes go into in-memory tables and raise a revision that readers can watch; tracks and
 * settled headings are also written to the preferences, from which a later load fills the tables
 * again. The tests count the rises closely, because a call that changes nothing must leave the
 * revision alone. Store and preferences are shared instances, so the fixture resets them around
 * each test.
 */
#include "aerospace/rockets/rocket_trajectory_store.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/core/preferences.h"

namespace orvane::aerospace {
namespace {

class RocketTrajectoryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.resetForTesting();
    // Resetting the store empties only its memory, so the stored entries of launch L have to be
    // removed separately.
    for (const char* key : {"rocket_track_L", "rocket_booster_track_L", "rocket_azimuth_L"}) prefs.remove(key);
  }
  void TearDown() override { store.resetForTesting(); }

  RocketTrajectoryStore& store = RocketTrajectoryStore::instance();
  platform::Preferences& prefs = platform::Preferences::instance();
  // The last value of a row tells the stages apart: rows with 1 are filed as the booster's track,
  // rows with 2 as the vehicle's.
  const TrackRows booster{{28, -80, 0, 0, 1}, {28.1, -79.9, 60, 100, 1}, {28.2, -79.8, 2, 400, 1}};
  const TrackRows vehicle{{28, -80, 0, 0, 2}, {28.5, -79, 200, 500, 2}};
};

TEST_F(RocketTrajectoryStoreTest, StageOneThenStageTwoKeepsBothAndStoresThem) {
  EXPECT_EQ(store.saveRocketTrack("L", booster), RocketCsvStage::booster);
  EXPECT_EQ(store.saveRocketTrack("L", vehicle), RocketCsvStage::vehicle);
  // The revision starts at 0 after a reset and each of the two saves raises it by one.
  EXPECT_EQ(store.rocketTrackRevision().value(), 2);
  EXPECT_TRUE(hasImportedBoosterTrack(store.tables(), "L"));
  EXPECT_TRUE(hasImportedVehicleTrack(store.tables(), "L"));
  EXPECT_EQ(readStoredTrackRows(prefs.getString("rocket_track_L").value()), vehicle);
  EXPECT_EQ(readStoredTrackRows(prefs.getString("rocket_booster_track_L").value()), booster);

  // This stands for a restart: the tables are empty again but the preferences still hold both
  // tracks.
  store.resetForTesting();
  store.loadRocketTrackCache("L");
  EXPECT_EQ(cachedTrackRows(store.tables(), "L"), vehicle);
  EXPECT_EQ(store.rocketTrackRevision().value(), 1);  // one rise for the whole load
  // A second load of the same launch finds nothing new and must not wake the readers.
  store.loadRocketTrackCache("L");
  EXPECT_EQ(store.rocketTrackRevision().value(), 1);

  // Removal covers memory and preferences alike; otherwise the next load would bring the tracks
  // back.
  store.removeImportedRocketTracks("L");
  EXPECT_FALSE(hasImportedVehicleTrack(store.tables(), "L"));
  EXPECT_FALSE(prefs.containsKey("rocket_track_L"));
  EXPECT_FALSE(prefs.containsKey("rocket_booster_track_L"));
}

TEST_F(RocketTrajectoryStoreTest, ADamagedStoredTrackIsLeftOutOthersLoad) {
  // The two tracks are parsed separately, so broken text in one entry costs only that track.
  prefs.setString("rocket_track_L", "{not json");
  prefs.setString("rocket_booster_track_L", trackRowsToJsonText(booster));
  store.loadRocketTrackCache("L");
  EXPECT_FALSE(cachedTrackRows(store.tables(), "L"));
  EXPECT_TRUE(hasImportedBoosterTrack(store.tables(), "L"));
}

TEST_F(RocketTrajectoryStoreTest, OneImportedRowIsNoVehicleTrack) {
  // A single row is no path; the two rows of the fixture's vehicle track are enough to count as
  // one.
  store.saveRocketTrack("L", {{28, -80, 200, 0, 2}});
  EXPECT_FALSE(hasImportedVehicleTrack(store.tables(), "L"));
}

TEST_F(RocketTrajectoryStoreTest, AHeadingSetByHandIsNotOverwrittenByTheStoredOne) {
  prefs.setDouble("rocket_azimuth_L", 45);
  // Headings are wrapped into 0 to 360, so -30 becomes 330. The false keeps the value in memory
  // only.
  store.setRocketAzimuth("L", -30, false);
  EXPECT_EQ(manualAzimuthFor(store.tables(), "L"), 330);
  EXPECT_EQ(prefs.getDouble("rocket_azimuth_L"), 45) << "a heading followed while dragging is not stored";
  store.loadRocketTrackCache("L");
  EXPECT_EQ(manualAzimuthFor(store.tables(), "L"), 330);
  // Without the third argument the heading is stored too, after wrapping: 400 becomes 40.
  store.setRocketAzimuth("L", 400);
  EXPECT_EQ(prefs.getDouble("rocket_azimuth_L"), 40);
  const int before = store.rocketTrackRevision().value();
  store.clearRocketAzimuth("L");
  EXPECT_FALSE(manualAzimuthFor(store.tables(), "L"));
  EXPECT_FALSE(prefs.containsKey("rocket_azimuth_L"));
  EXPECT_EQ(store.rocketTrackRevision().value(), before + 1);
  store.clearRocketAzimuth("L");  // nothing held: no change
  EXPECT_EQ(store.rocketTrackRevision().value(), before + 1);
}

TEST_F(RocketTrajectoryStoreTest, UnchangedServerTablesLeaveTheRevision) {
  // Before any refresh both server tables are empty and every lookup finds nothing.
  EXPECT_TRUE(store.tables().serverLaunchParams.empty());
  EXPECT_TRUE(store.tables().provisionalLaunchProfiles.empty());
  EXPECT_EQ(serverLaunchParamsFor(store.tables(), "L"), nullptr);
  RocketTrajectoryTables next = store.tables();
  // The result tells whether anything differed. Equal tables are not taken over and the revision
  // stays at 0.
  EXPECT_FALSE(store.replaceServerTables(next));
  EXPECT_EQ(store.rocketTrackRevision().value(), 0);
  next.serverLaunchParams["L"] = RocketLaunchParams{.sepS = 150};
  EXPECT_TRUE(store.replaceServerTables(next));
  EXPECT_EQ(store.rocketTrackRevision().value(), 1);
  // The same records again: the table the readers hold stays the very same.
  const RocketLaunchParams* held = serverLaunchParamsFor(store.tables(), "L");
  EXPECT_FALSE(store.replaceServerTables(store.tables()));
  // This compares addresses, not contents: readers may keep the pointer across a refresh that
  // brings equal records.
  EXPECT_EQ(serverLaunchParamsFor(store.tables(), "L"), held);
  EXPECT_EQ(store.rocketTrackRevision().value(), 1);
}

}  // namespace
}  // namespace orvane::aerospace

namespace orvane::aerospace {
namespace {

TEST_F(RocketTrajectoryStoreTest, ASnapshotLeavesAtItsExpiryWithOneRevisionRise) {
  const base::DateTime now = base::DateTime::now().toUtc();
  RocketNotamAutoSnapshot soon;
  // The expiry is short enough to wait for, yet late enough that the snapshot is still held when
  // the tables are replaced.
  soon.expiresAt = now.add(base::Duration::milliseconds(300));
  RocketNotamAutoSnapshot later;
  later.expiresAt = now.add(base::Duration::hours(5));
  RocketTrajectoryTables next = store.tables();
  next.notamSnapshots = {{"S", soon}, {"T", later}};
  ASSERT_TRUE(store.replaceServerTables(next));
  const int before = store.rocketTrackRevision().value();
  // The wait runs the event loop, without which the delayed removal could not happen, and gives up
  // after 5 s.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !store.tables().notamSnapshots.contains("S"); }, 5000));
  EXPECT_EQ(store.rocketTrackRevision().value(), before + 1);
  EXPECT_TRUE(store.tables().notamSnapshots.contains("T"));
}

}  // namespace
}  // namespace orvane::aerospace
