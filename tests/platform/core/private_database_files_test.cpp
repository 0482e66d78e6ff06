#include "platform/core/private_database_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geodata/offline_packs/mbtiles_store.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "platform/core/app_directories.h"
#include "support/async_test_helpers.h"
#include "support/test_isolation.h"
#include "user_data/camera_elevation/camera_elevation_store.h"
#include "user_data/offline_markers/offline_marker_store.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::platform {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.string() + suffix); }

// One of the app's stores, opened and written to; the returned object keeps
// it open (a store in WAL mode has its "-wal" and "-shm" files only then).
struct StoreCase {
  const char* name;
  std::function<fs::path()> path;
  std::function<std::shared_ptr<void>(const fs::path&)> openAndWrite;
  bool writeAheadLog;
};

std::vector<StoreCase> storeCases() {
  return {
      {"user data", [] { return user_data::userDataDatabasePath(); },
       [](const fs::path& path) -> std::shared_ptr<void> {
         auto store = std::make_shared<user_data::UserDataStore>(user_data::openUserDataStoreAt(path));
         user_data::writeUserDataItem(*store, R"({"title":"kept"})", user_data::OrvaneUserDataKind::marker, "m1",
                                      1000);
         return store;
       },
       true},
      {"home map camera", [] { return user_data::cameraElevationDatabasePath(); },
       [](const fs::path& path) -> std::shared_ptr<void> {
         auto store = user_data::openCameraElevationStoreAt(path);
         EXPECT_NE(store, nullptr);
         if (store) user_data::upsertCameraElevation(*store, {46.5, 7.9}, 1200, 30, std::nullopt, std::nullopt);
         return store;
       },
       true},
      {"offline markers", [] { return supportDirectory() / "user_data" / "offline" / "markers.db"; },
       [](const fs::path& path) -> std::shared_ptr<void> {
         auto store = std::make_shared<user_data::OfflineMarkerStore>(path);
         store->queryOfflineMarkersInBox({.south = 46, .west = 7, .north = 47, .east = 8}, 10);
         return store;
       },
       false},
      {"model geometry cache", [] { return cachesDirectory() / "model_geometry.db"; },
       [](const fs::path& path) -> std::shared_ptr<void> {
         auto store = std::make_shared<geodata::OsmPoiCacheStore>(path);
         geodata::insertOsmPoiCacheRow(path, "poi:1", "{}", 1000);
         return store;
       },
       false},
      {"offline map pack", [] { return geodata::mbtilesFolderFor("osm") / "07006A0031.mbtiles"; },
       [](const fs::path& path) -> std::shared_ptr<void> {
         auto store = std::make_shared<geodata::MbtilesStore>(geodata::MbtilesStoreKind::offline, "osm",
                                                              path.parent_path());
         EXPECT_TRUE(store->writeTile({106, 49, 7}, "tile-bytes"));
         return store;
       },
       true},
  };
}

// The stores hold the user's data or show where the user looked: under the
// umask of Debian's default home (022), the files of each and the folders
// made for them are the user's alone, and the files of an older edition
// (0644) are narrowed when the store opens them again.
TEST(PrivateDatabaseFilesTest, EveryStoreAndCacheIsTheUsersAlone) {
  const mode_t previous = ::umask(022);
  for (const StoreCase& store : storeCases()) {
    SCOPED_TRACE(store.name);
    fs::remove_all(orvane::testing::testHome() / ".local");
    fs::remove_all(orvane::testing::testHome() / ".cache");
    // As in the app, asking for the path makes the support or caches folder.
    const fs::path path = store.path();
    const std::vector<std::string> suffixes =
        store.writeAheadLog ? std::vector<std::string>{"", "-wal", "-shm"} : std::vector<std::string>{""};
    {
      const std::shared_ptr<void> open = store.openAndWrite(path);
      for (const std::string& suffix : suffixes) EXPECT_EQ(modeOf(withSuffix(path, suffix)), 0600u) << suffix;
    }
    for (fs::path folder = path.parent_path(); folder != orvane::testing::testHome(); folder = folder.parent_path()) {
      EXPECT_EQ(modeOf(folder), 0700u) << folder;
    }

    for (const std::string& suffix : suffixes) {
      if (!fs::exists(withSuffix(path, suffix))) std::ofstream(withSuffix(path, suffix)).flush();
      fs::permissions(withSuffix(path, suffix), fs::perms(0644));
    }
    const std::shared_ptr<void> reopened = store.openAndWrite(path);
    for (const std::string& suffix : suffixes) {
      EXPECT_EQ(modeOf(withSuffix(path, suffix)), 0600u) << "an older file narrowed: " << suffix;
    }
  }
  ::umask(previous);
}

}  // namespace
}  // namespace orvane::platform
