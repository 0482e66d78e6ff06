/*
 * Checks how tile downloads and their copies on disk work together. Each test routes an answer on
 * the fixture's local server, fetches through the cache and then looks at the result, the file
 * left behind or the request count. An unforced fetch is answered from a kept file, while a forced
 * one goes to the network first. The helper that reads the file builds its path from the URL
 * itself, so a wrong entry name shows up as a missing file.
 */
#include "planning/skyglow/skyglow_tile_cache.h"

#include <fstream>
#include <set>

#include "common/net/network_log.h"

#include "planning/skyglow/core/tile_file_name.h"
#include "skyglow_test_fixture.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using Response = testing::LocalHttpServer::Response;

class SkyglowTileCacheTest : public SkyglowServiceTest {
 protected:
  std::optional<std::string> fetch(const std::string& url, bool force) {
    return testing::runTask(fetchWithFileCache(skyglowTileCache(), url, force));
  }
  // Gives none when the file cannot be opened, but an empty string for an empty file, so the two
  // cases stay apart.
  std::optional<std::string> cachedFile(const std::string& url) {
    std::ifstream in(cacheFolder() / tileFileName(QString::fromStdString(url).toStdU16String()), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(SkyglowTileCacheTest, EntriesAreNamedByTheHashOfTheUrlInTheTemporaryFolder) {
  const std::string url = server.url("/tile?x=1");
  EXPECT_EQ(fileCacheFolder(skyglowTileCache()), cacheFolder());
  EXPECT_EQ(fileCacheEntry(skyglowTileCache(), url),
            cacheFolder() / tileFileName(QString::fromStdString(url).toStdU16String()));
}

TEST_F(SkyglowTileCacheTest, AnswersAreKeptAndReusedUnlessForced) {
  int served = 0;
  server.route("GET", "/tile", [&](const testing::RecordedRequest&) {
    // The number in the body tells which request produced it: a second "body 1" can only come from
    // the file, since another request would give "body 2".
    return Response{.body = "body " + std::to_string(++served)};
  });
  const std::string url = server.url("/tile");
  EXPECT_EQ(fetch(url, false), "body 1");
  EXPECT_EQ(cachedFile(url), "body 1");
  EXPECT_EQ(fetch(url, false), "body 1");
  EXPECT_EQ(served, 1);
  EXPECT_EQ(fetch(url, true), "body 2");
  EXPECT_EQ(cachedFile(url), "body 2");
}

TEST_F(SkyglowTileCacheTest, RequestsAndCacheUsesAreLoggedUnderTheCachesSource) {
  server.route("GET", "/tile", Response{.body = "tile"});
  server.route("GET", "/gone", Response{.status = 404});
  const common::NetworkLog& log = common::networkLog();
  // The log is shared beyond this test, so only the growth of its counters is compared.
  const std::int64_t successes = log.successes(), failures = log.failures(), hits = log.cacheHits();
  fetch(server.url("/tile"), false);
  fetch(server.url("/tile"), false);
  fetch(server.url("/gone"), false);
  EXPECT_EQ(log.successes(), successes + 1);
  EXPECT_EQ(log.cacheHits(), hits + 1);
  EXPECT_EQ(log.failures(), failures + 1);
  const auto entries = log.networkLogEntriesFor(std::set<std::string>{"skyglow"});
  ASSERT_GE(entries.size(), 3u);
  // The newest entries stand last, in the order of the fetches: request, cache use, failed
  // request. The size check above keeps this step back inside the list.
  const auto last = entries.end() - 3;
  EXPECT_TRUE(common::isSuccessfulFetch(last[0]));
  EXPECT_EQ(last[0].note, "HTTP 200");
  EXPECT_TRUE(common::isCacheEntry(last[1]));
  EXPECT_TRUE(common::isFailedFetch(last[2]));
  EXPECT_EQ(last[2].note, "HTTP 404");
}

TEST_F(SkyglowTileCacheTest, AnswersWithoutABodyAreNeitherKeptNorReplacedByTheFile) {
  struct Case {
    const char* name;
    Response answer;
  };
  const Case cases[] = {
      {"404", {.status = 404, .body = "missing"}},
      {"500", {.status = 500}},
      {"empty 200", {.status = 200}},
      {"204", {.status = 204}},
  };
  for (const Case& c : cases) {
    server.route("GET", "/tile", c.answer);
    const std::string url = server.url("/tile");
    EXPECT_EQ(fetch(url, false), std::nullopt) << c.name;
    EXPECT_EQ(cachedFile(url), std::nullopt) << c.name;
    // A forced request does not fall back to what an earlier answer kept.
    server.route("GET", "/tile", Response{.body = "good"});
    // This unforced fetch reaches the server only because the bodiless answer before it left no
    // file.
    EXPECT_EQ(fetch(url, false), "good") << c.name;
    server.route("GET", "/tile", c.answer);
    EXPECT_EQ(fetch(url, true), std::nullopt) << c.name;
    EXPECT_EQ(cachedFile(url), "good") << c.name;
    // The next case uses the same URL, and the kept "good" would answer its first unforced fetch.
    std::filesystem::remove(cacheFolder() / tileFileName(QString::fromStdString(url).toStdU16String()));
  }
}

TEST_F(SkyglowTileCacheTest, AFailedRequestFallsBackToTheCachedFile) {
  // Nobody listens on this port, so there is no HTTP answer at all. That is the case that falls
  // back to the file, unlike a 404 or 500.
  const std::string url = "http://127.0.0.1:" + std::to_string(testing::LocalHttpServer::unusedPort()) + "/tile";
  EXPECT_EQ(fetch(url, false), std::nullopt);
  std::filesystem::create_directories(cacheFolder());
  // The unnamed stream closes at the end of the statement, so the text is on disk before the fetch
  // reads it.
  std::ofstream(cacheFolder() / tileFileName(QString::fromStdString(url).toStdU16String()), std::ios::binary)
      << "kept";
  EXPECT_EQ(fetch(url, true), "kept");
  // An empty file is no entry.
  std::ofstream(cacheFolder() / tileFileName(QString::fromStdString(url).toStdU16String()), std::ios::trunc);
  EXPECT_EQ(fetch(url, true), std::nullopt);
}

TEST_F(SkyglowTileCacheTest, AFolderThatCannotBeMadeLeavesRequestsToTheNetwork) {
  // A file stands where the folder would be.
  std::ofstream(cacheFolder()) << "in the way";
  // This name leads to the same path as cacheFolder(), which the file now occupies.
  FileCacheFolder blocked("skyglow_tiles", "skyglow");
  EXPECT_EQ(fileCacheFolder(blocked), std::nullopt);
  EXPECT_EQ(fileCacheEntry(blocked, "http://x"), std::nullopt);
  server.route("GET", "/tile", Response{.body = "direct"});
  EXPECT_EQ(testing::runTask(fetchWithFileCache(blocked, server.url("/tile"), false)), "direct");
  // Once the way is clear the next call resolves the folder.
  std::filesystem::remove(cacheFolder());
  // The earlier failure is not remembered by the object.
  EXPECT_EQ(fileCacheFolder(blocked), cacheFolder());
}

}  // namespace
}  // namespace orvane::planning
