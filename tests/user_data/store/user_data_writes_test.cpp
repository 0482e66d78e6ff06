#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/store_test_files.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using namespace testing;
using Kind = OrvaneUserDataKind;

class UserDataWritesTest : public ::testing::Test {
 protected:
  UserDataStore store = openTestStore();

  UserDataRow row(Kind kind, const std::string& sid) {
    auto found = rawRow(store, kind, sid);
    if (!found) throw std::runtime_error("no row " + sid);
    return *found;
  }
  // Marks the row as downloaded from the server, as a sync would.
  void markSynced(Kind kind, const std::string& sid, std::int64_t version) {
    executeUserData(store,
                    "UPDATE user_data_items SET dirty = 0, user_object_id = 'u1', server_object_id = 'obj-" + sid +
                        "', server_timestamp = ?, base_server_timestamp = ? WHERE kind = ? AND sid = ?",
                    {version, version, kindCode(kind), sid});
  }
};

TEST_F(UserDataWritesTest, ANewItemIsStoredDirtyWithItsIndexColumns) {
  const std::int64_t before = base::DateTime::now().millisecondsSinceEpoch();
  const UserDataItem item = writeUserDataItem(
      store, R"({"title":"Tower","tags":"city","lat":48.85,"lng":"2.29","icon":"12"})", Kind::marker, std::nullopt,
      std::nullopt);
  EXPECT_EQ(item.sid.size(), 22u);
  EXPECT_TRUE(item.dirty);
  EXPECT_FALSE(item.deleted);
  EXPECT_EQ(item.title, "Tower");
  EXPECT_EQ(item.tags, "city");
  EXPECT_EQ(item.lat, 48.85);
  EXPECT_EQ(item.lng, 2.29);
  EXPECT_EQ(item.iconId, 12);
  EXPECT_GE(item.localUpdatedAt, before);
  EXPECT_EQ(item.serverTimestamp, 0);
  EXPECT_FALSE(item.serverObjectId);
  const UserDataRow stored = row(Kind::marker, item.sid);
  EXPECT_TRUE(stored.isNull("user_object_id"));
  EXPECT_GE(stored.integer("created_at_ms"), before);
  EXPECT_EQ(stored.integer("created_at_ms"), stored.integer("updated_at_ms"));
  EXPECT_EQ(store.changedKinds(), std::set{Kind::marker});
}

TEST_F(UserDataWritesTest, WritingTheSameJsonAgainChangesNothingButRecordsTheKind) {
  writeUserDataItem(store, R"({"title":"a"})", Kind::plan, "p1", 1000);
  executeUserData(store, "UPDATE user_data_items SET dirty = 0, updated_at_ms = 5 WHERE sid = 'p1'");
  store.takeChangedKinds();

  const UserDataItem item = writeUserDataItem(store, R"({"title":"a"})", Kind::plan, "p1", 2000);
  EXPECT_EQ(item.localUpdatedAt, 1000);
  EXPECT_FALSE(item.dirty);
  EXPECT_EQ(row(Kind::plan, "p1").integer("updated_at_ms"), 5);
  EXPECT_EQ(store.changedKinds(), std::set{Kind::plan});
}

TEST_F(UserDataWritesTest, WritingASoftDeletedItemBringsItBack) {
  writeUserDataItem(store, R"({"title":"a"})", Kind::track, "t1", 1000);
  markUserDataItemDeleted(store, Kind::track, "t1", 1500);
  const UserDataItem item = writeUserDataItem(store, R"({"title":"a"})", Kind::track, "t1", 2000);
  EXPECT_FALSE(item.deleted);
  EXPECT_TRUE(item.dirty);
  EXPECT_EQ(item.localUpdatedAt, 2000);
}

TEST_F(UserDataWritesTest, ALocalEditKeepsTheServerVersionItIsBasedOn) {
  writeUserDataItem(store, R"({"t":"x"})", Kind::settings, "s1", 1000);
  markSynced(Kind::settings, "s1", 900);
  executeUserData(store, "UPDATE user_data_items SET conflict = 1 WHERE sid = 's1'");
  const std::int64_t createdAt = row(Kind::settings, "s1").integer("created_at_ms");

  const UserDataItem item = writeUserDataItem(store, R"({"t":"y"})", Kind::settings, "s1", 3000);
  EXPECT_TRUE(item.dirty);
  EXPECT_FALSE(item.conflict);
  EXPECT_EQ(item.title, "y");
  const UserDataRow stored = row(Kind::settings, "s1");
  EXPECT_EQ(stored.text("user_object_id"), "u1");
  EXPECT_EQ(stored.text("server_object_id"), "obj-s1");
  EXPECT_EQ(stored.integer("server_timestamp"), 900);
  EXPECT_EQ(stored.integer("base_server_timestamp"), 900);
  EXPECT_EQ(stored.integer("created_at_ms"), createdAt);
}

TEST_F(UserDataWritesTest, ABatchAnswersItsSidsInOrderAndSkipsUnchangedItems) {
  writeUserDataItem(store, R"({"title":"same"})", Kind::marker, "m1", 1000);
  executeUserData(store, "UPDATE user_data_items SET dirty = 0 WHERE sid = 'm1'");
  store.takeChangedKinds();

  const std::vector<std::string> sids = writeUserDataItems(
      store, {{R"({"title":"new"})", std::nullopt}, {R"({"title":"same"})", "m1"}, {R"({"title":"b"})", "m2"}},
      Kind::marker);
  ASSERT_EQ(sids.size(), 3u);
  EXPECT_EQ(sids[0].size(), 22u);
  EXPECT_EQ(sids[1], "m1");
  EXPECT_EQ(sids[2], "m2");
  EXPECT_EQ(row(Kind::marker, "m1").integer("dirty"), 0);
  EXPECT_EQ(row(Kind::marker, "m1").integer("local_updated_at"), 1000);
  // The whole batch shares one local update time.
  EXPECT_EQ(row(Kind::marker, sids[0]).integer("local_updated_at"), row(Kind::marker, "m2").integer("local_updated_at"));
  EXPECT_EQ(row(Kind::marker, "m2").text("title"), "b");
  EXPECT_EQ(store.changedKinds(), std::set{Kind::marker});
}

TEST_F(UserDataWritesTest, AnEmptyBatchTouchesNothing) {
  EXPECT_TRUE(writeUserDataItems(store, {}, Kind::marker).empty());
  EXPECT_TRUE(store.changedKinds().empty());
}

// A failure part-way through a batch takes back every entry written before it.
TEST_F(UserDataWritesTest, AFailingBatchIsRolledBackWhole) {
  writeUserDataItem(store, R"({"title":"before"})", Kind::marker, "m0", 1000);
  executeUserData(store,
                  "CREATE TRIGGER refuse BEFORE INSERT ON user_data_items WHEN NEW.sid = 'bad' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_THROW(writeUserDataItems(store,
                                  {{R"({"title":"changed"})", "m0"}, {R"({"title":"a"})", "m1"}, {R"({})", "bad"}},
                                  Kind::marker),
               SQLite::Exception);
  EXPECT_EQ(row(Kind::marker, "m0").text("title"), "before");
  EXPECT_FALSE(rawRow(store, Kind::marker, "m1"));
  EXPECT_FALSE(inUserDataTransaction(store));
  // The store stays usable.
  writeUserDataItem(store, R"({"title":"after"})", Kind::marker, "m2", 2000);
  EXPECT_TRUE(rawRow(store, Kind::marker, "m2"));
}

TEST_F(UserDataWritesTest, ABatchJoinsATransactionTheCallerOpened) {
  executeUserData(store, "BEGIN");
  writeUserDataItems(store, {{R"({})", "m1"}}, Kind::marker);
  EXPECT_TRUE(inUserDataTransaction(store));
  executeUserData(store, "ROLLBACK");
  EXPECT_FALSE(rawRow(store, Kind::marker, "m1"));
}

struct MarkerUpdateCase {
  const char* name;
  bool storedDirty;
  bool force;
  std::int64_t dirtyAfter;
};

TEST_F(UserDataWritesTest, AMarkerUpdateKeepsItsTimeAndServerValues) {
  const MarkerUpdateCase cases[] = {
      {"clean row stays clean", false, false, 0},
      {"clean row forced dirty", false, true, 1},
      {"dirty row stays dirty", true, false, 1},
  };
  for (const MarkerUpdateCase& c : cases) {
    writeUserDataItem(store, R"({"title":"a","lat":1,"lng":2})", Kind::marker, "m1", 1000);
    markSynced(Kind::marker, "m1", 800);
    if (c.storedDirty) executeUserData(store, "UPDATE user_data_items SET dirty = 1 WHERE sid = 'm1'");
    store.takeChangedKinds();

    const auto updated = updateMarkerItemData(store, R"({"title":"b","lat":3,"lng":4,"icon":7})", c.force, "m1");
    ASSERT_TRUE(updated) << c.name;
    EXPECT_EQ(updated->title, "b") << c.name;
    EXPECT_EQ(updated->lat, 3.0) << c.name;
    EXPECT_EQ(updated->iconId, 7) << c.name;
    EXPECT_EQ(updated->localUpdatedAt, 1000) << c.name;
    EXPECT_EQ(updated->serverTimestamp, 800) << c.name;
    EXPECT_EQ(row(Kind::marker, "m1").integer("dirty"), c.dirtyAfter) << c.name;
    EXPECT_EQ(store.changedKinds(), std::set{Kind::marker}) << c.name;
    purgeUserDataItem(store, Kind::marker, "m1");
  }
}

TEST_F(UserDataWritesTest, AMarkerUpdateOfNoMarkerAnswersNone) {
  writeUserDataItem(store, R"({})", Kind::plan, "p1", 1000);
  EXPECT_FALSE(updateMarkerItemData(store, R"({})", true, "p1"));
  EXPECT_FALSE(updateMarkerItemData(store, R"({})", true, "absent"));
}

TEST_F(UserDataWritesTest, AnUnchangedMarkerUpdateLeavesTheKindUnrecorded) {
  writeUserDataItem(store, R"({"title":"a"})", Kind::marker, "m1", 1000);
  store.takeChangedKinds();
  updateMarkerItemData(store, R"({"title":"a"})", false, "m1");
  EXPECT_TRUE(store.changedKinds().empty());
}

TEST_F(UserDataWritesTest, SoftDeletesMarkTheRowsDeletedAndDirty) {
  writeUserDataItems(store, {{R"({})", "a"}, {R"({})", "b"}, {R"({})", "c"}}, Kind::track);
  executeUserData(store, "UPDATE user_data_items SET dirty = 0");
  store.takeChangedKinds();

  markUserDataItemDeleted(store, Kind::track, "a", 4242);
  EXPECT_EQ(row(Kind::track, "a").integer("deleted"), 1);
  EXPECT_EQ(row(Kind::track, "a").integer("dirty"), 1);
  EXPECT_EQ(row(Kind::track, "a").integer("local_updated_at"), 4242);

  markUserDataItemsDeleted(store, Kind::track, {"b", "c", "absent"});
  for (const char* sid : {"b", "c"}) {
    EXPECT_EQ(row(Kind::track, sid).integer("deleted"), 1) << sid;
    EXPECT_EQ(row(Kind::track, sid).integer("local_updated_at"), row(Kind::track, "b").integer("updated_at_ms"));
  }
  EXPECT_FALSE(rawRow(store, Kind::track, "absent"));
  EXPECT_EQ(store.changedKinds(), std::set{Kind::track});
}

TEST_F(UserDataWritesTest, ClearingAConflictTouchesOnlyTheFlag) {
  writeUserDataItem(store, R"({"title":"a"})", Kind::plan, "p1", 1000);
  executeUserData(store, "UPDATE user_data_items SET conflict = 1 WHERE sid = 'p1'");
  clearItemConflict(store, Kind::plan, "p1");
  const UserDataRow stored = row(Kind::plan, "p1");
  EXPECT_EQ(stored.integer("conflict"), 0);
  EXPECT_EQ(stored.integer("dirty"), 1);
  EXPECT_EQ(stored.integer("local_updated_at"), 1000);
}

TEST_F(UserDataWritesTest, PurgingCountsAsAChangeOnlyForALiveItem) {
  writeUserDataItems(store, {{R"({})", "live"}, {R"({})", "gone"}}, Kind::marker);
  markUserDataItemDeleted(store, Kind::marker, "gone", std::nullopt);
  store.takeChangedKinds();

  purgeUserDataItem(store, Kind::marker, "gone");
  EXPECT_FALSE(rawRow(store, Kind::marker, "gone"));
  EXPECT_TRUE(store.changedKinds().empty());

  purgeUserDataItem(store, Kind::marker, "live");
  EXPECT_FALSE(rawRow(store, Kind::marker, "live"));
  EXPECT_EQ(store.changedKinds(), std::set{Kind::marker});
}

TEST_F(UserDataWritesTest, AnUnreadableDocumentIsStoredAsItIs) {
  const UserDataItem item = writeUserDataItem(store, "not json {", Kind::marker, "m1", 1000);
  EXPECT_EQ(item.data, "not json {");
  EXPECT_FALSE(item.title);
  EXPECT_FALSE(item.lat);
}

}  // namespace
}  // namespace orvane::user_data
