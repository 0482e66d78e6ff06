// The disk cache of 3D tiles: names, storing, ageing, the size bound and a
// folder that cannot be used.
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/core/http_error.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/threed_tiles/core/tile_cache_naming.h"
#include "user_data/threed_tiles/three_d_tiles_tile_cache.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using testing::LocalHttpServer;
using testing::runLoopUntil;
using testing::runTask;
using FileClock = fs::file_time_type::clock;

// Exercises the disk cache of tiles on real files and a local upstream. A fetch looks the path up
// under its digest name, reads the file if it is there and fresh, and otherwise downloads it and
// stores it after answering. Because the storing ends later, tests poll the index, the byte total
// or the folder before they look at the result. Other tests prepare files of chosen age and size
// first, then load the index, and the last ones take the folder or the cache itself away.
constexpr const char* kGlbPath = "/v1/3dtiles/datasets/CgA/files/UlFR.glb";
// The digest is 40 hex digits, followed by the extension of the path.
constexpr const char* kGlbName = "871dc3fcc63ec98ee43f115e8f26fe4b50132c52.glb";

TEST(TileCacheFileName, DigestOfThePathAndItsExtension) {
  EXPECT_EQ(tileCacheFileName(kGlbPath), kGlbName);
  EXPECT_EQ(tileCacheFileName("/v1/3dtiles/datasets/CgA/files/noext"), "b259793da4f6283320fc648a063fd0f22b6c5ea2");
  // An extension of nine characters is too long to keep, so the name is the 40 digits alone.
  EXPECT_EQ(tileCacheFileName("/v1/3dtiles/datasets/CgA/files/a.123456789").size(), 40u);
}

void writeFile(const fs::path& file, const std::string& bytes, std::chrono::hours age = std::chrono::hours(0)) {
  std::ofstream(file, std::ios::binary) << bytes;
  // The age is set after the stream has closed at the end of the statement above; writing
  // afterwards would set the time to now again.
  fs::last_write_time(file, FileClock::now() - age);
}

struct TileCacheFixture : ::testing::Test {
  fs::path folder = testing::testHome() / "cache" / "google3d_tiles";
  LocalHttpServer upstream;
  // The cache asks this function for its folder. It creates the folder, so a test that places
  // files beforehand has to create it itself.
  ThreeDTilesTileCache cache{[this] {
    fs::create_directories(folder);
    return folder;
  }};

  TileCacheFixture() {
    upstream.route("GET", kGlbPath, {.headers = {{"content-type", "model/gltf-binary"}}, .body = "glTF bytes"});
  }
  // Path and URL are given separately: the path names the file, and the URL with its key and
  // session is used for the download. The default session lets a test ask again under another one.
  TileFetchResult fetch(const std::string& path, const std::string& query = "key=K&session=S1") {
    return runTask(cache.fetchThreeDTile(path, upstream.url(path + "?" + query), {{"referer", "http://127.0.0.1:8752/"}}));
  }
  bool stored(const std::string& name) { return fs::exists(folder / name); }
};

TEST_F(TileCacheFixture, StoresATileAndServesItFromDisk) {
  const TileFetchResult first = fetch(kGlbPath);
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.body, "glTF bytes");
  EXPECT_EQ(first.contentType, "model/gltf-binary");
  EXPECT_FALSE(first.fromDisk);
  ASSERT_EQ(upstream.requests().size(), 1u);
  EXPECT_EQ(upstream.requests()[0].query, "key=K&session=S1");
  EXPECT_EQ(upstream.requests()[0].header("referer"), "http://127.0.0.1:8752/");
  // "glTF bytes" is 10 bytes long. The total reaches that once the tile is stored, which may be
  // after the fetch has answered.
  ASSERT_TRUE(runLoopUntil([&] { return cache.totalBytes() == 10; }));
  EXPECT_TRUE(stored(kGlbName));
  // No temporary file is left beside the finished one.
  EXPECT_FALSE(stored(std::string(kGlbName) + ".tmp"));
  // Another session shares the file.
  const TileFetchResult second = fetch(kGlbPath, "key=K&session=S2");
  EXPECT_TRUE(second.fromDisk);
  EXPECT_EQ(second.body, "glTF bytes");
  EXPECT_EQ(second.contentType, "model/gltf-binary");
  EXPECT_EQ(upstream.requests().size(), 1u);
}

TEST_F(TileCacheFixture, ARequestRightAfterTheDownloadIsNoSecondDownload) {
  // The tile may still be on its way to disk: it is answered all the same.
  EXPECT_FALSE(fetch(kGlbPath).fromDisk);
  // Asked for without waiting for the write. The result is marked as from disk even if the file is
  // not finished yet, and the upstream sees no second request.
  const TileFetchResult again = fetch(kGlbPath, "key=K&session=S2");
  EXPECT_TRUE(again.fromDisk);
  EXPECT_EQ(again.body, "glTF bytes");
  EXPECT_EQ(upstream.requests().size(), 1u);
  ASSERT_TRUE(runLoopUntil([&] { return cache.totalBytes() == 10; }));
  EXPECT_TRUE(stored(kGlbName));
}

TEST_F(TileCacheFixture, OverlappingRequestsShareOneDownload) {
  // The delay keeps the first download open while the second request arrives.
  upstream.route("GET", kGlbPath, {.body = "glTF bytes", .delay = std::chrono::milliseconds(100)});
  auto both = [this]() -> QCoro::Task<std::pair<TileFetchResult, TileFetchResult>> {
    auto first = cache.fetchThreeDTile(kGlbPath, upstream.url(std::string(kGlbPath) + "?session=S1"), {});
    // The session differs but the path is the same, and the path alone decides whether two
    // requests share a download.
    auto second = cache.fetchThreeDTile(kGlbPath, upstream.url(std::string(kGlbPath) + "?session=S2"), {});
    TileFetchResult a = co_await first;
    TileFetchResult b = co_await second;
    co_return std::pair{std::move(a), std::move(b)};
  };
  const auto [a, b] = runTask(both());
  EXPECT_EQ(upstream.requests().size(), 1u);
  EXPECT_EQ(a.body, "glTF bytes");
  EXPECT_EQ(b.body, "glTF bytes");
  ASSERT_TRUE(runLoopUntil([&] { return !cache.indexedNames().empty(); }));
  // Both callers led to a single index entry.
  EXPECT_EQ(cache.indexedNames(), std::vector<std::string>{kGlbName});
  EXPECT_TRUE(stored(kGlbName));
}

TEST_F(TileCacheFixture, WhatIsNeverStored) {
  const std::string sessionJson = "/v1/3dtiles/datasets/CgA/files/a.json";
  const std::string plainJson = "/v1/3dtiles/datasets/CgA/files/b.json";
  const std::string glbWithText = "/v1/3dtiles/datasets/CgA/files/c.glb";
  const std::string refused = "/v1/3dtiles/datasets/CgA/files/d.glb";
  const std::string empty = "/v1/3dtiles/datasets/CgA/files/e.glb";
  // The bodies set the cases apart: JSON that names a session is not stored, JSON without one is,
  // and the same word in a .glb does not matter. A refusal and an empty body are passed on but not
  // stored.
  upstream.route("GET", sessionJson, {.body = R"({"root":{"content":{"uri":"x.glb?session=S1"}}})"});
  upstream.route("GET", plainJson, {.body = R"({"root":{}})"});
  upstream.route("GET", glbWithText, {.body = "glTF...session=..."});
  upstream.route("GET", refused, {.status = 403, .body = R"({"error":"denied"})"});
  upstream.route("GET", empty, {.body = ""});
  EXPECT_EQ(fetch(refused).status, 403);
  EXPECT_EQ(fetch(refused).body, R"({"error":"denied"})");
  EXPECT_EQ(fetch(empty).status, 200);
  EXPECT_EQ(fetch(sessionJson).status, 200);
  fetch(plainJson);
  fetch(glbWithText);
  // Two of the five tiles may be stored: the plain JSON and the .glb.
  ASSERT_TRUE(runLoopUntil([&] { return cache.indexedNames().size() == 2; }));
  EXPECT_TRUE(stored(tileCacheFileName(plainJson)));
  EXPECT_TRUE(stored(tileCacheFileName(glbWithText)));
  EXPECT_FALSE(stored(tileCacheFileName(sessionJson)));
  EXPECT_FALSE(stored(tileCacheFileName(refused)));
  EXPECT_FALSE(stored(tileCacheFileName(empty)));
  // Having been fetched before makes no difference: the JSON with a session is downloaded again.
  EXPECT_FALSE(fetch(sessionJson).fromDisk);
}

TEST_F(TileCacheFixture, TheIndexLoadDropsLeftoversAndStaleFiles) {
  fs::create_directories(folder);
  // 31 days is past the age limit of 30 days, so the load drops this file.
  writeFile(folder / "stale.glb", "old", std::chrono::hours(31 * 24));
  writeFile(folder / (std::string(kGlbName) + ".tmp"), "half");
  writeFile(folder / "older.json", "12345", std::chrono::hours(48));
  writeFile(folder / "newer.glb", "123", std::chrono::hours(1));
  writeFile(folder / "middle.glb", "1", std::chrono::hours(24));
  // A folder inside the cache folder is neither listed nor counted.
  fs::create_directories(folder / "a_folder");
  runTask(cache.ensureTileCacheIndex());
  EXPECT_TRUE(cache.isOn());
  // The index runs from the oldest modification time to the newest, 48, 24 and 1 hours here,
  // whatever the order of writing or of names. This is also the order in which files are evicted.
  EXPECT_EQ(cache.indexedNames(), (std::vector<std::string>{"older.json", "middle.glb", "newer.glb"}));
  // 5 + 1 + 3 bytes; the stale file and the .tmp leftover are not counted.
  EXPECT_EQ(cache.totalBytes(), 9);
  // The deletions may end after the index is ready, hence the wait.
  EXPECT_TRUE(runLoopUntil([&] { return !stored("stale.glb") && !stored(std::string(kGlbName) + ".tmp"); }));
}

TEST_F(TileCacheFixture, AFileThatAgesWhileRunningIsFetchedAgain) {
  fs::create_directories(folder);
  // A day short of the limit, so the load takes the file in and the first fetch serves it.
  writeFile(folder / kGlbName, "kept bytes", std::chrono::hours(29 * 24));
  EXPECT_TRUE(fetch(kGlbPath).fromDisk);
  // One hour past 30 days, set while the file is already in the index. The age therefore has to be
  // checked again on use and not just at the load.
  fs::last_write_time(folder / kGlbName, FileClock::now() - std::chrono::hours(30 * 24 + 1));
  const TileFetchResult again = fetch(kGlbPath);
  EXPECT_FALSE(again.fromDisk);
  EXPECT_EQ(again.body, "glTF bytes");
  // The first fetch came from disk, so the single request is the one made after the file aged.
  EXPECT_EQ(upstream.requests().size(), 1u);
  // Stored afresh, with a new modification time.
  ASSERT_TRUE(runLoopUntil([&] { return cache.totalBytes() == 10; }));
  EXPECT_TRUE(fetch(kGlbPath).fromDisk);
}

TEST_F(TileCacheFixture, AVanishedFileIsAMiss) {
  fs::create_directories(folder);
  writeFile(folder / kGlbName, "kept bytes");
  // The index is loaded before the file is removed, so the cache still lists a file that is gone
  // and finds out when it reads it.
  runTask(cache.ensureTileCacheIndex());
  fs::remove(folder / kGlbName);
  EXPECT_FALSE(fetch(kGlbPath).fromDisk);
  EXPECT_EQ(upstream.requests().size(), 1u);
}

TEST_F(TileCacheFixture, EvictsTheLeastRecentlyUsedAboveTheLimit) {
  fs::create_directories(folder);
  // Sparse files: their sizes count, they take no room on disk.
  const std::int64_t oldest = 1'000'000'000;
  // Chosen so that a tile of 100 bytes lands exactly on the limit: 1,000,000,000 + older + 100 =
  // kTileCacheSizeLimit.
  const std::int64_t older = kTileCacheSizeLimit - oldest - 100;
  std::ofstream(folder / "oldest.glb").close();
  fs::resize_file(folder / "oldest.glb", static_cast<std::uintmax_t>(oldest));
  // The two ages put these files ahead of the downloads in the eviction order, the oldest first.
  fs::last_write_time(folder / "oldest.glb", FileClock::now() - std::chrono::hours(48));
  std::ofstream(folder / "older.glb").close();
  fs::resize_file(folder / "older.glb", static_cast<std::uintmax_t>(older));
  fs::last_write_time(folder / "older.glb", FileClock::now() - std::chrono::hours(24));
  const std::string hundred = "/v1/3dtiles/datasets/CgA/files/hundred.glb";
  const std::string more = "/v1/3dtiles/datasets/CgA/files/more.glb";
  upstream.route("GET", hundred, {.body = std::string(100, 'x')});
  // One byte longer than the other tile, so the two can be told apart in the total.
  upstream.route("GET", more, {.body = std::string(101, 'y')});

  fetch(hundred);  // the total reaches the limit exactly: nothing goes
  ASSERT_TRUE(runLoopUntil([&] { return cache.indexedNames().size() == 3; }));
  // The limit itself is still allowed; eviction begins above it.
  EXPECT_EQ(cache.totalBytes(), kTileCacheSizeLimit);
  EXPECT_TRUE(stored("oldest.glb"));

  fetch(more);  // above it: the oldest files go until 80 % remain
  ASSERT_TRUE(runLoopUntil([&] { return !stored("oldest.glb"); }));
  // The total had grown to the limit plus 101 bytes. Removing the oldest file takes off
  // 1,000,000,000, which is enough, so the eviction stops there and keeps the other three.
  EXPECT_EQ(cache.indexedNames(),
            (std::vector<std::string>{"older.glb", tileCacheFileName(hundred), tileCacheFileName(more)}));
  // 201 is the 100 and the 101 bytes of the two downloads.
  EXPECT_EQ(cache.totalBytes(), older + 201);
  EXPECT_LE(cache.totalBytes(), kTileCacheEvictionTarget);
  EXPECT_TRUE(stored("older.glb"));
}

TEST_F(TileCacheFixture, AFailedDownloadFailsAndStoresNothing) {
  const std::string path = "/v1/3dtiles/datasets/CgA/files/x.glb";
  const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + path;
  // With no answer from the upstream there is no status to return, so the error reaches the caller
  // as an exception.
  EXPECT_THROW(runTask(cache.fetchThreeDTile(path, refused, {})), platform::HttpError);
  EXPECT_TRUE(cache.indexedNames().empty());
}

TEST(TileCacheWithoutFolder, FetchesUpstreamAndStoresNothing) {
  // A plain file sits where the parent folder should be, so create_directories throws inside the
  // folder function.
  const fs::path blocker = testing::testHome() / "blocker";
  std::ofstream(blocker) << "a file where the folder would go";
  ThreeDTilesTileCache cache([blocker] {
    fs::create_directories(blocker / "google3d_tiles");
    return blocker / "google3d_tiles";
  });
  LocalHttpServer upstream;
  upstream.route("GET", kGlbPath, {.body = "glTF bytes"});
  // The second round shows that nothing was kept from the first, neither on disk nor in memory.
  for (int i = 0; i < 2; ++i) {
    const TileFetchResult result = runTask(cache.fetchThreeDTile(kGlbPath, upstream.url(kGlbPath), {}));
    EXPECT_EQ(result.body, "glTF bytes");
    EXPECT_FALSE(result.fromDisk);
  }
  // The failure of the folder function turns the cache off but does not reach the caller, who
  // still gets the tile.
  EXPECT_FALSE(cache.isOn());
  EXPECT_EQ(upstream.requests().size(), 2u);
  EXPECT_TRUE(cache.indexedNames().empty());
}

// A folder that the worker cannot list: the cache given by `openFolder` is off.
fs::path unlistableFolder() {
  // The path exists but is a plain file. The folder function returns it without trouble, and the
  // failure comes later, when the folder is scanned.
  const fs::path notAFolder = testing::testHome() / "google3d_tiles";
  std::ofstream(notAFolder) << "a file where the folder would be";
  return notAFolder;
}

TEST(TileCacheIndexLoad, AFolderTheWorkerCannotListTurnsTheCacheOff) {
  ThreeDTilesTileCache cache([folder = unlistableFolder()] { return folder; });
  // Awaiting the load does not throw; the failed scan shows in isOn() alone.
  runTask(cache.ensureTileCacheIndex());
  EXPECT_FALSE(cache.isOn());
  EXPECT_TRUE(cache.indexedNames().empty());
}

// The index load runs unawaited: a cache dropped while its folder scan is in
// the worker is not touched when the scan fails there.
TEST(TileCacheIndexLoad, AFailedScanAfterTheCacheWentTouchesNothing) {
  // Owned by pointer so that the test can destroy the cache at a chosen moment.
  auto cache = std::make_unique<ThreeDTilesTileCache>([folder = unlistableFolder()] { return folder; });
  // The load begins with this call and runs up to its first wait. The task is held so that the
  // test can watch it end without the cache.
  QCoro::Task<> loading = cache->ensureTileCacheIndex();
  // The scan's answer comes on a later turn of the loop, after the cache is gone.
  cache.reset();
  // Turns the event loop so that the scan's failure is delivered. The coroutine has to finish
  // without reaching into the destroyed cache.
  EXPECT_TRUE(runLoopUntil([&] { return loading.isReady(); }));
}

}  // namespace
}  // namespace orvane::user_data
