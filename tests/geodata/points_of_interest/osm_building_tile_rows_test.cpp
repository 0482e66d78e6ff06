#include "geodata/points_of_interest/osm_building_tile_rows.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using orvane::testing::runTask;

TEST(OsmBuildingTileRows, StoresBodiesBesideTheViewpointsAndReadsThoseAskedFor) {
  QTemporaryDir folder;
  const auto store = std::make_shared<OsmPoiCacheStore>(folder.filePath("model_geometry.db").toStdString());
  insertOsmPoiCacheRow(store->path(), "poi:1:2:3:4", R"({"elements":[]})", 1);
  std::map<std::string, std::string> bodies;
  std::vector<std::string> keys;
  // More keys than one statement takes.
  for (int x = -150; x < 150; ++x) {
    bodies["osm3:full:" + std::to_string(x) + ":7"] = "{\"elements\":[" + std::to_string(x) + "]}";
    keys.push_back("osm3:full:" + std::to_string(x) + ":7");
  }
  runTask(writeOsmTileBodies(store->path(), bodies, 1700000000000));
  keys.push_back("osm3:tall:0:7");
  EXPECT_EQ(runTask(readOsmTileBodies(store, keys)), bodies);
  EXPECT_EQ(store->read("poi:1:2:3:4"), R"({"elements":[]})");
  EXPECT_EQ(store->read("osm3:full:-1:7"), R"({"elements":[-1]})");
  EXPECT_TRUE(runTask(readOsmTileBodies(store, {})).empty());
  EXPECT_TRUE(runTask(readOsmTileBodies(nullptr, keys)).empty());
}

TEST(OsmBuildingTileRows, AStoreThatCannotBeReadGivesNothingAndSaysSo) {
  QTemporaryDir folder;
  const std::filesystem::path path = folder.filePath("model_geometry.db").toStdString();
  const auto store = std::make_shared<OsmPoiCacheStore>(path);
  std::ofstream(path, std::ios::trunc) << "no longer a database, but long enough to be read as one's header.....";
  testing::LogCapture log;
  EXPECT_TRUE(runTask(readOsmTileBodies(store, {"osm3:full:1:2"})).empty());
  EXPECT_TRUE(log.contains("[viewfinder] OSM tile read failed: "));
  EXPECT_THROW(runTask(writeOsmTileBodies(path, {{"osm3:full:1:2", "{}"}}, 1)), SQLite::Exception);
}

}  // namespace
}  // namespace orvane::geodata
