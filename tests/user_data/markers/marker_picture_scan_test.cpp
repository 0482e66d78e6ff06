#include "user_data/markers/marker_picture_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/deep_json.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/markers/ports.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using orvane::testing::runTask;

constexpr auto kMarker = OrvaneUserDataKind::marker;

fs::path picturesFolder() {
  const fs::path folder = orvane::testing::testHome() / "pictures";
  fs::create_directories(folder);
  return folder;
}

void touch(const fs::path& file) { std::ofstream(file) << "jpeg"; }

TEST(MarkerPictureReferences, RemoteReferences) {
  struct Case {
    const char* reference;
    bool remote;
  };
  const Case cases[] = {
      {"SERVER:abc.jpg", true},          {"https://files.example/a.jpg", true}, {"content://media/1", true},
      {"file:///home/me/a.jpg", false},  {"a.jpg", false},
      {"IMG 0001.JPG", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isRemotePictureReference(c.reference), c.remote) << c.reference;
}

TEST(MarkerPictureReferences, WhichMarkersNeedWork) {
  const fs::path folder = picturesFolder();
  touch(folder / "here.jpg");
  struct Case {
    const char* name;
    std::string json;
    bool needsWork;
  };
  const Case cases[] = {
      {"canonical array of missing files", R"({"title":"a","pictures":["gone1.jpg","gone2.jpg"]})", false},
      {"names on two lines", R"({"title":"a","pictures":"gone1.jpg\ngone2.jpg"})", true},
      {"names on CRLF lines", R"({"pictures":"gone1.jpg\r\n"})", true},
      {"one name as text", R"({"pictures":"gone1.jpg"})", true},
      {"web address", R"({"pictures":["https://files.example/a.jpg"]})", false},
      {"file URI is skipped", R"({"pictures":["file:///home/me/here.jpg"]})", false},
      {"embedded photo", R"({"pictures":["EMBED:a.jpg:/9j/4AAQ"]})", true},
      {"a local file exists", R"({"pictures":["here.jpg"]})", true},
      {"no pictures", R"({"title":"a"})", false},
      {"not canonical writing", R"({"title": "a", "pictures": ["gone1.jpg"]})", true},
      {"empty entries dropped", R"({"pictures":["gone1.jpg",""]})", true},
      {"not JSON", "{title", true},
      {"not an object", R"(["a.jpg"])", true},
      {"pictures nested too deep", R"({"pictures":)" + testing::deeplyNestedJson() + "}", true},
      {"a field nested too deep", R"({"pictures":["gone1.jpg"],"title":)" + testing::deeplyNestedJson() + "}", true},
  };
  for (const Case& c : cases) EXPECT_EQ(markerNeedsPhotoMigration(c.json, folder), c.needsWork) << c.name;
}

class MarkerPictureScanTest : public ::testing::Test {
 protected:
  void addMarkers(int count, const std::string& prefix, const std::string& data) {
    std::vector<UserDataBatchEntry> entries;
    for (int i = 0; i < count; ++i) {
      char sid[32];
      std::snprintf(sid, sizeof sid, "%s%04d", prefix.c_str(), i);
      entries.push_back({.json = data, .sid = sid});
    }
    writeUserDataItems(store, entries, kMarker);
  }

  UserDataStore store = openUserDataStoreAt(orvane::testing::testHome() / "scan.db");
  fs::path folder = picturesFolder();
};

TEST_F(MarkerPictureScanTest, ExactlyOneFullPageTakesASecondEmptyPage) {
  addMarkers(200, "m", R"({"pictures":"a.jpg\nb.jpg"})");
  std::vector<std::string> found;
  const auto cursor = scanMarkerPictureCandidates(store, folder, "", found, 200);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(*cursor, "m0199");
  EXPECT_EQ(found.size(), 200u);
  EXPECT_FALSE(scanMarkerPictureCandidates(store, folder, *cursor, found, 200));
  EXPECT_EQ(found.size(), 200u);
}

TEST_F(MarkerPictureScanTest, TheWorkerAndTheEventLoopFindTheSameLiveMarkers) {
  addMarkers(30, "old", R"({"pictures":"a.jpg\nb.jpg"})");
  addMarkers(40, "new", R"({"pictures":["a.jpg"]})");
  addMarkers(3, "gone", R"({"pictures":["EMBED:a.jpg:AAAA"]})");
  for (const char* sid : {"gone0000", "gone0001", "gone0002"}) markUserDataItemDeleted(store, kMarker, sid, 1);

  const std::vector<std::string> fromWorker = runTask(listMarkersNeedingPictureWork(store, folder));
  EXPECT_EQ(fromWorker.size(), 30u);
  EXPECT_TRUE(std::all_of(fromWorker.begin(), fromWorker.end(), [](const std::string& sid) {
    return sid.starts_with("old");
  })) << "soft-deleted markers are never scanned";

  // A store without a file scans on the event loop, 25 at a time.
  UserDataStore memory = openUserDataStoreAt(kInMemoryUserDataPath);
  std::vector<UserDataBatchEntry> entries;
  for (const UserDataItem& item : queryUserDataItems(store, kMarker, 1000, "")) {
    entries.push_back({.json = item.data, .sid = item.sid});
  }
  writeUserDataItems(memory, entries, kMarker);
  EXPECT_EQ(runTask(listMarkersNeedingPictureWork(memory, folder)), fromWorker);
}

TEST_F(MarkerPictureScanTest, ABackgroundScanThatCannotOpenFallsBackToTheLoop) {
  addMarkers(30, "m", R"({"pictures":"a.jpg"})");
  // The open connection keeps reading the moved file; the background job
  // finds no file at the store's path and cannot open its own.
  const fs::path path = *store.path();
  fs::rename(path, path.string() + ".moved");
  EXPECT_EQ(runTask(listMarkersNeedingPictureWork(store, folder)).size(), 30u);
}

class MarkerPictureMigrationTest : public MarkerPictureScanTest {
 protected:
  // Stands in for the photo migration: embedded photos become their names.
  testing::ScopedPortFill<MarkerPhotoLocalisationPort> port{
      markerPhotoLocalisationPort, [](MarkerPhotoLocalisationPort& p) {
        p.localiseMarkerPictures = [](ordered_json& marker, fs::path) -> QCoro::Task<> {
          ordered_json list = ordered_json::array();
          for (const std::string& reference : pictureReferences(marker["pictures"])) {
            list.push_back(reference.starts_with("EMBED:") ? reference.substr(6, reference.find(':', 6) - 6)
                                                           : reference);
          }
          marker["pictures"] = list;
          co_return;
        };
      }};

  void put(const std::string& sid, const std::string& data, bool dirty) {
    upsertUserDataItem(store, {.kind = kMarker, .sid = sid, .data = data, .dirty = dirty, .localUpdatedAt = 5});
  }
  UserDataItem stored(const std::string& sid) { return *readStoredItem(store, kMarker, sid); }
};

TEST_F(MarkerPictureMigrationTest, RewritesChangedMarkersAndSendsThoseWithLocalFiles) {
  touch(folder / "here.jpg");
  put("embedded", R"({"title":"t","pictures":["EMBED:a.jpg:AAAA"]})", false);
  put("lines", R"({"title":"t","pictures":"x.jpg\ny.jpg"})", false);
  put("local", R"({"title":"t","pictures":["here.jpg"]})", false);
  put("settled", R"({"title":"t","pictures":["gone.jpg"]})", false);
  put("bare", R"({"title":"t"})", false);

  EXPECT_TRUE(runTask(migrateMarkerItemPictures(store, folder, "embedded")));
  EXPECT_EQ(stored("embedded").data, R"({"title":"t","pictures":["a.jpg"]})");
  EXPECT_FALSE(stored("embedded").dirty) << "no local file: nothing to send";

  EXPECT_TRUE(runTask(migrateMarkerItemPictures(store, folder, "lines")));
  EXPECT_EQ(stored("lines").data, R"({"title":"t","pictures":["x.jpg","y.jpg"]})");

  EXPECT_TRUE(runTask(migrateMarkerItemPictures(store, folder, "local")));
  EXPECT_EQ(stored("local").data, R"({"title":"t","pictures":["here.jpg"]})");
  EXPECT_TRUE(stored("local").dirty) << "its photo file must reach the server";

  EXPECT_FALSE(runTask(migrateMarkerItemPictures(store, folder, "settled")));
  EXPECT_FALSE(runTask(migrateMarkerItemPictures(store, folder, "bare")));
  EXPECT_FALSE(runTask(migrateMarkerItemPictures(store, folder, "missing")));
  markUserDataItemDeleted(store, kMarker, "embedded", 9);
  EXPECT_FALSE(runTask(migrateMarkerItemPictures(store, folder, "embedded"))) << "soft-deleted: left alone";
}

TEST_F(MarkerPictureMigrationTest, AMarkerStoredAgainMeanwhileIsReadAnew) {
  put("moved", R"({"title":"moved","lat":1,"pictures":["EMBED:a.jpg:AAAA"]})", false);
  put("busy", R"({"title":"t","pictures":["EMBED:a.jpg:AAAA"]})", false);
  // While the photos are worked on, another writer stores the marker again:
  // "moved" once (as the datum migration may), "busy" every time.
  int calls = 0;
  testing::ScopedPortFill<MarkerPhotoLocalisationPort> writer{
      markerPhotoLocalisationPort, [&](MarkerPhotoLocalisationPort& p) {
        p.localiseMarkerPictures = [&, inner = p.localiseMarkerPictures](ordered_json& marker,
                                                                       fs::path folder) -> QCoro::Task<> {
          ++calls;
          const std::string sid = marker["title"] == "moved" ? "moved" : "busy";
          if (sid == "busy" || calls == 1) {
            ordered_json changed = ordered_json::parse(stored(sid).data);
            changed["lat"] = 100 + calls;
            put(sid, changed.dump(), false);
          }
          co_await inner(marker, std::move(folder));
        };
      }};
  EXPECT_TRUE(runTask(migrateMarkerItemPictures(store, folder, "moved")));
  EXPECT_EQ(stored("moved").data, R"({"title":"moved","lat":101,"pictures":["a.jpg"]})")
      << "the second attempt starts from what the other writer stored";
  EXPECT_EQ(calls, 2);

  calls = 0;
  const auto failure = testing::failureOf<MarkerPictureError>(migrateMarkerItemPictures(store, folder, "busy"));
  ASSERT_TRUE(failure);
  EXPECT_STREQ(failure->what(), "Marker busy changed during each of 3 photo migration attempts");
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(stored("busy").data, R"({"title":"t","pictures":["EMBED:a.jpg:AAAA"],"lat":103})")
      << "the other writer's data stays";
}

TEST_F(MarkerPictureMigrationTest, UnreadableMarkersFailWithTheirReason) {
  put("list", R"(["a.jpg"])", false);
  const auto failure = testing::failureOf<MarkerPictureError>(migrateMarkerItemPictures(store, folder, "list"));
  ASSERT_TRUE(failure);
  EXPECT_STREQ(failure->what(), "Marker data is not a JSON object");
  put("broken", "{title", false);
  EXPECT_TRUE(testing::failureOf<nlohmann::json::parse_error>(migrateMarkerItemPictures(store, folder, "broken")));
  put("deep", R"({"pictures":)" + testing::deeplyNestedJson() + "}", false);
  EXPECT_TRUE(testing::failureOf<nlohmann::json::parse_error>(migrateMarkerItemPictures(store, folder, "deep")));
}

TEST_F(MarkerPictureScanTest, WithoutThePhotoMigrationNothingIsRewritten) {
  writeUserDataItem(store, R"({"pictures":"a.jpg"})", kMarker, std::string("m"), 5);
  const auto failure = testing::failureOf<MarkerPictureError>(migrateMarkerItemPictures(store, folder, "m"));
  ASSERT_TRUE(failure);
  EXPECT_NE(std::string(failure->what()).find("not available"), std::string::npos);
  EXPECT_EQ(readStoredItem(store, kMarker, "m")->data, R"({"pictures":"a.jpg"})");
}

}  // namespace
}  // namespace orvane::user_data
