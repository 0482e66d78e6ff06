/*
 * Checks the table of marker overrides, which lives in three places: in memory with a revision
 * number, as JSON text in a preference, and, while an account is signed in, as one item per marker
 * in the sync store. The tests write through setMarkerOverride and removeMarkerOverride or merge
 * through loadMarkerOverrides, then compare the places with each other. The preferences, the
 * account and the sync service belong to the process, so the fixture resets them around each test.
 */
#include "user_data/offline_markers/marker_override_table.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// Asks the service on each call instead of keeping a pointer, because SetUp closes the shared
// store between tests.
UserDataStore& store() { return *runTask(userDataSyncService().getUserDataStore()); }

// Reads the raw text past the table in memory, so a test sees what was really saved; nullopt means
// that no preference exists.
std::optional<std::string> storedPreference() {
  return platform::Preferences::instance().getString(kPrefMarkerOverrides);
}

class MarkerOverrideTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shared store opens on first use in the test's folder; one an
    // earlier test of this process opened is in that test's folder.
    userDataSyncService().closeStoreForTesting();
    platform::Preferences::instance().remove(kPrefMarkerOverrides);
    // Must follow the removal above: rereading the now absent preference empties the table in
    // memory, which would otherwise still hold the overrides of an earlier test.
    readMarkerOverrides();
  }
  // A write while signed in starts an upload; it ends (failing: no backend) before the test does.
  void TearDown() override {
    // EXPECT rather than ASSERT: if the sync does not end, the test fails but the logout below
    // still runs.
    EXPECT_TRUE(orvane::testing::runLoopUntil([] { return !userDataSyncService().running(); }));
    // The account of the process: the next test starts signed out.
    runTask(accountService().logout());
  }
  // As a member it exists before SetUp and until after TearDown, so signing in and the final
  // logout both happen while it is in place.
  orvane::testing::ScopedInMemorySecureStore keyring;
};

TEST_F(MarkerOverrideTableTest, AnOverrideWithContentIsStoredAndHandedToTheSyncWhileSignedIn) {
  runTask(accountService().adoptCloudUser(CloudUser{.objectId = "U1", .username = "ann", .sessionToken = "r:abc"}));
  MarkerOverride moved;
  moved.latitude = 35.5;
  moved.photoNames = {"m_1.jpg"};
  // Taken before the write, since the test asks only that the number grows, not by how much.
  const int revision = markerOverridesRevision().value();
  runTask(setMarkerOverride("mk1", moved));

  EXPECT_EQ(markerOverrideTable().at("mk1"), moved);
  EXPECT_GT(markerOverridesRevision().value(), revision);
  // ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(storedPreference());
  EXPECT_EQ(markerOverridesFromJsonText(*storedPreference()).at("mk1"), moved);
  const auto item = readStoredItem(store(), OrvaneUserDataKind::markerOverride, "mk1");
  ASSERT_TRUE(item);
  // Fields without a value are left out: only the latitude ("la") and the photo names ("p") follow
  // the version.
  EXPECT_EQ(item->data, R"({"v":1,"la":35.5,"p":["m_1.jpg"]})") << "the compact form";

  runTask(setMarkerOverride("mk1", MarkerOverride{}));
  // A deletion keeps the row and sets its flag, so the item is still found here.
  const auto deleted = readStoredItem(store(), OrvaneUserDataKind::markerOverride, "mk1");
  ASSERT_TRUE(deleted);
  EXPECT_TRUE(deleted->deleted) << "an override without content deletes the synced item";
}

TEST_F(MarkerOverrideTableTest, SignedOutOnlyThePreferenceIsWritten) {
  MarkerOverride moved;
  moved.latitude = 35.5;
  runTask(setMarkerOverride("mk1", moved));
  EXPECT_EQ(markerOverridesFromJsonText(*storedPreference()).at("mk1"), moved);
  EXPECT_FALSE(readStoredItem(store(), OrvaneUserDataKind::markerOverride, "mk1"));
}

TEST_F(MarkerOverrideTableTest, AnOverrideThatDoesNothingRemovesTheStoredOne) {
  MarkerOverride hidden;
  hidden.hidden = true;
  runTask(setMarkerOverride("mk2", hidden));
  ASSERT_EQ(markerOverrideTable().count("mk2"), 1u);

  // A default MarkerOverride has no content, so setting it has the effect of a removal.
  runTask(setMarkerOverride("mk2", MarkerOverride{}));
  EXPECT_EQ(markerOverrideTable().count("mk2"), 0u);
  EXPECT_TRUE(markerOverridesFromJsonText(*storedPreference()).empty());
}

TEST_F(MarkerOverrideTableTest, RemovingKeepsTheOtherOverrides) {
  MarkerOverride a;
  a.rotationDegrees = 10;
  MarkerOverride b;
  b.hidden = true;
  runTask(setMarkerOverride("a", a));
  runTask(setMarkerOverride("b", b));
  runTask(removeMarkerOverride("a"));
  // An unknown id is accepted and leaves the table as it is.
  runTask(removeMarkerOverride("missing"));
  const auto stored = markerOverridesFromJsonText(*storedPreference());
  EXPECT_EQ(stored.count("a"), 0u);
  EXPECT_EQ(stored.at("b"), b);
}

TEST_F(MarkerOverrideTableTest, ATableWrittenElsewhereIsReadBeforeItIsChanged) {
  // The settings sync may have replaced the preference since the last read.
  platform::Preferences::instance().setString(kPrefMarkerOverrides, R"({"other": {"hidden": true}})");
  // The table in memory is still empty from SetUp. A write based on it alone would save just
  // "mine" and lose "other"; two entries show that the preference was read first.
  MarkerOverride mine;
  mine.widthMeters = 2;
  runTask(setMarkerOverride("mine", mine));
  const auto stored = markerOverridesFromJsonText(*storedPreference());
  EXPECT_EQ(stored.size(), 2u);
  EXPECT_TRUE(stored.at("other").hidden);
}

TEST_F(MarkerOverrideTableTest, AnEmptyMarkerIdStoresNothing) {
  MarkerOverride hidden;
  hidden.hidden = true;
  runTask(setMarkerOverride("", hidden));
  EXPECT_TRUE(markerOverrideTable().empty());
  EXPECT_FALSE(storedPreference());
}

TEST_F(MarkerOverrideTableTest, ALoadMergesTheAccountsItemsAndUploadsWhatTheyLack) {
  platform::Preferences::instance().setString(kPrefMarkerOverrides,
                                              R"({"local1": {"rotationDegrees": 15}, "both": {"hidden": true}})");
  runTask(accountService().adoptCloudUser(CloudUser{.objectId = "U1", .username = "ann", .sessionToken = "r:abc"}));
  // Items another device synced: one new, one that changes a local override, one unreadable.
  writeUserDataItem(store(), R"({"v":1,"la":12.5,"x":true})", OrvaneUserDataKind::markerOverride, std::string("remote1"),
                    100);
  // The width comes as text with spaces and is still read as 4. In the item below, a number stands
  // where a photo name should be, which makes that item unreadable.
  writeUserDataItem(store(), R"({"v":1,"w":" 4 "})", OrvaneUserDataKind::markerOverride, std::string("both"), 100);
  writeUserDataItem(store(), R"({"v":1,"p":[7]})", OrvaneUserDataKind::markerOverride, std::string("broken"), 100);

  const int revision = markerOverridesRevision().value();
  const auto overrides = runTask(loadMarkerOverrides());
  // Three remain: local1, both and remote1. The unreadable item is skipped without failing the
  // load.
  ASSERT_EQ(overrides.size(), 3u);
  EXPECT_EQ(overrides.at("remote1").latitude, 12.5);
  EXPECT_EQ(overrides.at("both").widthMeters, 4) << "the synced item wins";
  // The item replaces the local override as a whole: it does not mention hidden, so the local true
  // is gone, not merged in.
  EXPECT_FALSE(overrides.at("both").hidden);
  EXPECT_EQ(overrides.at("local1").rotationDegrees, 15);
  EXPECT_EQ(markerOverridesFromJsonText(*storedPreference()), overrides) << "the merge is saved";
  EXPECT_GT(markerOverridesRevision().value(), revision);
  EXPECT_EQ(markerOverrideTable(), overrides) << "and published";
  const auto uploaded = readStoredItem(store(), OrvaneUserDataKind::markerOverride, "local1");
  ASSERT_TRUE(uploaded) << "a local override without an item is uploaded";
  EXPECT_EQ(uploaded->data, R"({"v":1,"r":15.0})");

  // Deleted on another device while this one still holds it: uploaded again.
  bool heard = false;
  // The flag stays set once raised, because a later notification may concern other kinds. It is
  // declared before the listener and so outlives it.
  const auto listening = userDataSyncService().changes().addListener([&heard] {
    heard = heard || userDataSyncService().changes().hasChangesOfKind(OrvaneUserDataKind::markerOverride);
  });
  runTask(userDataSyncService().deleteUserDataItem(OrvaneUserDataKind::markerOverride, "local1"));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&heard] { return heard; })) << "the change of kind is told";
  const auto again = runTask(loadMarkerOverrides());
  EXPECT_EQ(again.count("local1"), 1u);
  const auto restored = readStoredItem(store(), OrvaneUserDataKind::markerOverride, "local1");
  ASSERT_TRUE(restored);
  EXPECT_FALSE(restored->deleted);
}

TEST_F(MarkerOverrideTableTest, SignedOutALoadReadsThePreferenceOnly) {
  platform::Preferences::instance().setString(kPrefMarkerOverrides, R"({"local1": {"hidden": true}})");
  // The item is in the store, yet without an account it is neither merged into the result nor
  // joined by an upload of local1.
  writeUserDataItem(store(), R"({"v":1,"la":1})", OrvaneUserDataKind::markerOverride, std::string("remote1"), 100);
  const auto overrides = runTask(loadMarkerOverrides());
  ASSERT_EQ(overrides.size(), 1u);
  EXPECT_TRUE(overrides.at("local1").hidden);
  EXPECT_FALSE(readStoredItem(store(), OrvaneUserDataKind::markerOverride, "local1"));
}

}  // namespace
}  // namespace orvane::user_data
