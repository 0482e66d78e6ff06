#include "geodata/points_of_interest/osm_poi_cache_store.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "geodata/points_of_interest/overpass_client.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using orvane::testing::runTask;

TEST(OsmPoiCacheStore, StoresAnswersInTheBackgroundAndReadsThemBack) {
  QTemporaryDir folder;
  const std::filesystem::path path = folder.filePath("model_geometry.db").toStdString();
  OsmPoiCacheStore store(path);
  EXPECT_EQ(store.read("poi:1.00:2.00:1.05:2.05"), std::nullopt);
  runTask(storeOsmPoiAnswerInBackground(path, "poi:1.00:2.00:1.05:2.05", R"({"elements":[]})", 1700000000000));
  EXPECT_EQ(store.read("poi:1.00:2.00:1.05:2.05"), R"({"elements":[]})");
  // A later answer for the key replaces the first.
  insertOsmPoiCacheRow(path, "poi:1.00:2.00:1.05:2.05", R"({"elements":[1]})", 1700000000001);
  EXPECT_EQ(store.read("poi:1.00:2.00:1.05:2.05"), R"({"elements":[1]})");
}

TEST(OsmPoiCacheStore, AFileThatIsNoDatabaseFailsClearly) {
  QTemporaryDir folder;
  const std::filesystem::path path = folder.filePath("model_geometry.db").toStdString();
  std::ofstream(path) << "this is not an SQLite file, not even a little";
  EXPECT_THROW(OsmPoiCacheStore{path}, SQLite::Exception);
  EXPECT_THROW(runTask(storeOsmPoiAnswerInBackground(path, "poi:k", "{}", 1)), SQLite::Exception);
}

TEST(OsmPoiCacheStore, TheProcessStoreIsOpenedOnceAndKept) {
  const auto first = runTask(openModelGeometryStore());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->path().filename(), "model_geometry.db");
  EXPECT_EQ(runTask(openModelGeometryStore()), first);
}

TEST(OverpassClient, PostsTheQueryAndAnswersOnlySuccess) {
  testing::LocalHttpServer server;
  const std::string saved = overpassEndpoint();
  overpassEndpoint() = server.url("/api/interpreter");
  server.route("POST", "/api/interpreter", {.body = R"({"elements":[]})"});
  EXPECT_EQ(runTask(postOverpassQuery("node(1,2,3,4);out;")), R"({"elements":[]})");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].body, "data=%5Bout%3Ajson%5D%5Btimeout%3A25%5D%3Bnode%281%2C2%2C3%2C4%29%3Bout%3B");
  server.route("POST", "/api/interpreter", {.status = 429, .body = "rate limited"});
  EXPECT_EQ(runTask(postOverpassQuery("node(1,2,3,4);out;")), std::nullopt);
  overpassEndpoint() = "http://127.0.0.1:" + std::to_string(testing::LocalHttpServer::unusedPort()) + "/x";
  EXPECT_EQ(runTask(postOverpassQuery("node(1,2,3,4);out;")), std::nullopt);
  overpassEndpoint() = saved;
}

}  // namespace
}  // namespace orvane::geodata
