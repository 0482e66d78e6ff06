#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/server_item_writes.h"
#include "user_data/store/store_test_files.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

using namespace testing;
using Kind = OrvaneUserDataKind;
using nlohmann::json;

json record(const std::string& sid, const std::string& data, std::int64_t timestamp, int type = 1) {
  return {{"type", type}, {"sid", sid}, {"data", data}, {"timestamp", timestamp}, {"objectId", "obj-" + sid}};
}

class ServerItemWritesTest : public ::testing::Test {
 protected:
  UserDataStore store = openTestStore();

  UserDataRow row(const std::string& sid, Kind kind = Kind::marker) {
    auto found = rawRow(store, kind, sid);
    if (!found) throw std::runtime_error("no row " + sid);
    return *found;
  }
  // A marker downloaded at `version`, then edited locally at `editedAt`.
  void downloadedThenEdited(const std::string& sid, std::int64_t version, std::int64_t editedAt) {
    applyServerItem(store, "u1", false, record(sid, R"({"title":"server"})", version));
    writeUserDataItem(store, R"({"title":"local"})", Kind::marker, sid, editedAt);
    store.takeChangedKinds();
  }
};

TEST_F(ServerItemWritesTest, ANewServerItemIsStoredCleanWithItsServerValues) {
  applyServerItem(store, "u1", false, record("m1", R"({"title":"Peak","lat":46,"lng":7})", 1700));
  const UserDataRow stored = row("m1");
  EXPECT_EQ(stored.integer("dirty"), 0);
  EXPECT_EQ(stored.integer("deleted"), 0);
  EXPECT_EQ(stored.text("user_object_id"), "u1");
  EXPECT_EQ(stored.text("server_object_id"), "obj-m1");
  EXPECT_EQ(stored.integer("server_timestamp"), 1700);
  EXPECT_EQ(stored.integer("base_server_timestamp"), 1700);
  EXPECT_EQ(stored.integer("local_updated_at"), 1700);
  EXPECT_EQ(stored.text("title"), "Peak");
  EXPECT_EQ(stored.optionalReal("lat"), 46.0);
  EXPECT_EQ(store.changedKinds(), std::set{Kind::marker});
}

TEST_F(ServerItemWritesTest, TheSameVersionIsIgnoredByARowBasedOnIt) {
  downloadedThenEdited("m1", 100, 50);
  applyServerItem(store, "u1", false, record("m1", R"({"title":"server"})", 100));
  EXPECT_EQ(row("m1").text("title"), "local");
  EXPECT_EQ(row("m1").integer("dirty"), 1);
  EXPECT_TRUE(store.changedKinds().empty());
}

TEST_F(ServerItemWritesTest, ANewerVersionLosesToALaterLocalEdit) {
  downloadedThenEdited("m1", 100, 120);
  applyServerItem(store, "u1", false, record("m1", R"({"title":"newer"})", 120));
  EXPECT_EQ(row("m1").text("title"), "local");
  EXPECT_EQ(row("m1").integer("dirty"), 1);
  EXPECT_EQ(row("m1").integer("server_timestamp"), 100);
}

TEST_F(ServerItemWritesTest, ANewerVersionReplacesAnOlderLocalEdit) {
  downloadedThenEdited("m1", 100, 119);
  applyServerItem(store, "u1", false, record("m1", R"({"title":"newer"})", 120));
  EXPECT_EQ(row("m1").text("title"), "newer");
  EXPECT_EQ(row("m1").integer("dirty"), 0);
  EXPECT_EQ(row("m1").integer("server_timestamp"), 120);
  EXPECT_EQ(store.changedKinds(), std::set{Kind::marker});
}

TEST_F(ServerItemWritesTest, ANewerVersionWithTheLocalDataSettlesTheRow) {
  downloadedThenEdited("m1", 100, 500);
  applyServerItem(store, "u1", false, record("m1", R"({"title":"local"})", 120));
  EXPECT_EQ(row("m1").integer("dirty"), 0);
  EXPECT_EQ(row("m1").integer("server_timestamp"), 120);
  EXPECT_TRUE(store.changedKinds().empty());
}

TEST_F(ServerItemWritesTest, ALaterLocalDeletionSurvivesAndAnEarlierOneIsUndone) {
  downloadedThenEdited("kept-deleted", 100, 110);
  markUserDataItemDeleted(store, Kind::marker, "kept-deleted", 130);
  applyServerItem(store, "u1", false, record("kept-deleted", R"({"title":"local"})", 120));
  EXPECT_EQ(row("kept-deleted").integer("deleted"), 1);
  EXPECT_EQ(row("kept-deleted").integer("conflict"), 0);

  downloadedThenEdited("revived", 100, 105);
  markUserDataItemDeleted(store, Kind::marker, "revived", 110);
  store.takeChangedKinds();
  applyServerItem(store, "u1", false, record("revived", R"({"title":"local"})", 120));
  EXPECT_EQ(row("revived").integer("deleted"), 0);
  EXPECT_EQ(row("revived").integer("dirty"), 0);
  EXPECT_EQ(row("revived").integer("conflict"), 1) << "the user hears that their deletion was outweighed";
  EXPECT_EQ(store.changedKinds(), std::set{Kind::marker});

  // The conflict stays through the same version again, and the next write of
  // the item clears it.
  applyServerItem(store, "u1", false, record("revived", R"({"title":"local"})", 120));
  EXPECT_EQ(row("revived").integer("conflict"), 1);
  writeUserDataItem(store, R"({"title":"seen"})", Kind::marker, "revived", 200);
  EXPECT_EQ(row("revived").integer("conflict"), 0);
}

// A kept local version is no longer a conflict: its push will settle it.
TEST_F(ServerItemWritesTest, KeepingALocalVersionInConflictClearsTheFlag) {
  downloadedThenEdited("m1", 100, 130);
  executeUserData(store, "UPDATE user_data_items SET conflict = 1 WHERE sid = 'm1'");
  applyServerItem(store, "u1", false, record("m1", R"({"title":"newer"})", 120));
  EXPECT_EQ(row("m1").text("title"), "local");
  EXPECT_EQ(row("m1").integer("conflict"), 0);
}

TEST_F(ServerItemWritesTest, ForceTakesTheServerVersion) {
  downloadedThenEdited("m1", 100, 900);
  applyServerItem(store, "u1", true, record("m1", R"({"title":"server"})", 100));
  EXPECT_EQ(row("m1").text("title"), "server");
  EXPECT_EQ(row("m1").integer("dirty"), 0);
}

TEST_F(ServerItemWritesTest, RecordsWithoutKindSidOrDataAreIgnored) {
  const json records[] = {
      {{"type", 9}, {"sid", "a"}, {"data", "{}"}},
      {{"sid", "a"}, {"data", "{}"}},
      {{"type", 1}, {"sid", ""}, {"data", "{}"}},
      {{"type", 1}, {"data", "{}"}},
      {{"type", 1}, {"sid", "a"}},
      {{"type", 1}, {"sid", "a"}, {"data", nullptr}},
      json::array({1, "a", "{}"}),
      json("text"),
  };
  for (const json& bad : records) applyServerItem(store, "u1", false, bad);
  EXPECT_TRUE(queryUserData(store, "SELECT sid FROM user_data_items").rows.empty());
  EXPECT_TRUE(store.changedKinds().empty());
}

TEST_F(ServerItemWritesTest, RecordValuesAreReadLeniently) {
  applyServerItem(store, "u1", false,
                  {{"type", "3"}, {"sid", "t1"}, {"data", {{"t", "Walk"}}}, {"timestamp", "250"}, {"objectId", "o"}});
  const UserDataRow stored = row("t1", Kind::track);
  EXPECT_EQ(stored.text("data"), R"({"t":"Walk"})");
  EXPECT_EQ(stored.text("title"), "Walk");
  EXPECT_EQ(stored.integer("server_timestamp"), 250);

  applyServerItem(store, "u1", false, {{"type", 3}, {"sid", "t2"}, {"data", "{}"}});
  EXPECT_EQ(row("t2", Kind::track).integer("server_timestamp"), 0);
  EXPECT_TRUE(row("t2", Kind::track).isNull("server_object_id"));
}

TEST_F(ServerItemWritesTest, TheServerIndexCoversDeletedRows) {
  applyServerItem(store, "u1", false, record("a", "{}", 10));
  applyServerItem(store, "u1", false, record("b", "{}", 20));
  writeUserDataItem(store, "{}", Kind::marker, "local", 30);
  markUserDataItemDeleted(store, Kind::marker, "b", std::nullopt);
  writeUserDataItem(store, "{}", Kind::plan, "other-kind", 40);

  const std::map<std::string, RemoteUserDataEntry> expected = {
      {"a", {"obj-a", 10}}, {"b", {"obj-b", 20}}, {"local", {std::nullopt, 0}}};
  EXPECT_EQ(readServerIndex(store, Kind::marker), expected);
}

TEST_F(ServerItemWritesTest, PruningRemovesOnlyCleanRowsOfTheUserThatTheServerDropped) {
  applyServerItem(store, "u1", false, record("listed", "{}", 10));
  applyServerItem(store, "u1", false, record("dropped", "{}", 10));
  applyServerItem(store, "u1", false, record("dropped-dirty", "{}", 10));
  writeUserDataItem(store, R"({"x":1})", Kind::marker, "dropped-dirty", 20);
  applyServerItem(store, "u1", false, record("dropped-conflict", "{}", 10));
  executeUserData(store, "UPDATE user_data_items SET conflict = 1 WHERE sid = 'dropped-conflict'");
  applyServerItem(store, "u2", false, record("other-user", "{}", 10));
  writeUserDataItem(store, "{}", Kind::marker, "never-synced", 20);
  executeUserData(store, "UPDATE user_data_items SET dirty = 0 WHERE sid = 'never-synced'");
  applyServerItem(store, "u1", false, record("other-kind", "{}", 10, 0));
  store.takeChangedKinds();

  pruneUnlistedItems(store, "u1", Kind::marker, {"listed"});
  std::set<std::string> left;
  for (const UserDataRow& r : queryUserData(store, "SELECT sid FROM user_data_items").rows) left.insert(r.text("sid"));
  EXPECT_EQ(left, (std::set<std::string>{"listed", "dropped-dirty", "dropped-conflict", "other-user", "never-synced",
                                         "other-kind"}));
  EXPECT_EQ(store.changedKinds(), std::set{Kind::marker});

  store.takeChangedKinds();
  pruneUnlistedItems(store, "u1", Kind::marker, {"listed"});
  EXPECT_TRUE(store.changedKinds().empty());
}

}  // namespace
}  // namespace orvane::user_data
