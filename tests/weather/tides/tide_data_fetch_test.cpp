/*
 * Checks how a tide text is fetched, read and cached, using a local HTTP server whose answers the
 * tests change between calls. A fetch takes a source name, an address, a reader that turns the
 * body into a value, and the age up to which a saved body may be used without asking. Repeated
 * fetches of one address share its saved body, so the order of calls within a test is part of what
 * it checks. The last test covers the names of the cache files and their folder.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/net/card_response_cache.h"
#include "common/net/connectivity.h"
#include "source_answers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "tide_test_server.h"
#include "weather/tides/tide_data_fetch.h"

namespace orvane::weather {
namespace {

using base::Duration;
using orvane::testing::LogCapture;
using orvane::testing::runTask;
using testing::TideTestServer;
using tidetest::outcomeOf;

// Counts line breaks, not lines: "a\nb\n" gives 2, and a body without a break gives 0. The number
// therefore tells which body was read.
std::size_t lineCount(const std::string& body) { return static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n')); }

// Restores the system's connectivity test after a test replaced it.
struct OfflineSwitch {
  // The constructor keeps the test that was in force and the destructor puts it back, even when a
  // failed ASSERT leaves the scope early. The flag is captured by value because the parameter ends
  // with the constructor.
  explicit OfflineSwitch(bool offline) { previous = common::net::setDeviceOfflineTest([offline] { return offline; }); }
  ~OfflineSwitch() { common::net::setDeviceOfflineTest(previous); }
  std::function<bool()> previous;
};

// A zero age makes these fetches go to the server.
TEST(TideDataFetch, ReadsTheBodyAndNamesEachFailure) {
  TideTestServer server;
  server.route("/ok.txt", {.body = "a\nb\n"});
  server.route("/gone.txt", {.status = 404, .body = "no such table"});
  server.route("/broken.txt", {.status = 500, .body = "oops"});
  server.route("/empty.txt", {.body = ""});

  const auto ok = runTask(fetchTideData("test", server.url("/ok.txt"), lineCount, Duration()));
  EXPECT_EQ(outcomeOf(ok), std::nullopt);
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok->value, 2u);
  EXPECT_TRUE(ok->fetchedAt.has_value());
  EXPECT_FALSE(ok->fromCache);

  const struct {
    const char* path;
    FetchOutcome outcome;
  } failures[] = {{"/gone.txt", FetchOutcome::notFound}, {"/broken.txt", FetchOutcome::server}};
  // Neither address has given a good answer in this test, so no saved body can hide the error.
  for (const auto& f : failures) {
    const auto result = runTask(fetchTideData("test", server.url(f.path), lineCount, Duration()));
    EXPECT_EQ(outcomeOf(result), f.outcome) << f.path;
    ASSERT_FALSE(result.ok());
    // The error carries the source name passed as first argument, which lets a caller say which
    // service failed.
    EXPECT_EQ(result.error().source, "test");
  }

  // No reply at all (and nothing cached): offline.
  const std::string refused = "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort()) + "/x";
  // Nothing listens on an unused port, so the connection is refused without any HTTP status.
  EXPECT_EQ(outcomeOf(runTask(fetchTideData("test", refused, lineCount, Duration()))), FetchOutcome::offline);
}

TEST(TideDataFetch, AReaderThatThrowsGivesBadDataAndLogsTheUrl) {
  TideTestServer server;
  server.route("/table.txt", {.body = "garbage"});
  LogCapture log;
  // The reader only throws, so its return type has to be written out; it would otherwise be
  // deduced as void. Its exception must not leave the fetch: it becomes a badData result, with the
  // address and the exception's text in the log.
  const auto result = runTask(fetchTideData(
      "test", server.url("/table.txt"),
      [](const std::string& body) -> int { throw std::runtime_error("no table in " + body); }, Duration()));
  EXPECT_EQ(outcomeOf(result), FetchOutcome::badData);
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(log.contains("tide text parse failed (" + server.url("/table.txt") + "): "));
  EXPECT_TRUE(log.contains("no table in garbage"));
}

TEST(TideDataFetch, CachedBodiesStandInForServerErrorsButNotForNotFound) {
  TideTestServer server;
  int status = 200;
  // The status is captured by reference, so assigning to it changes the next answer from the same
  // address.
  server.route("/year.txt", [&status](const orvane::testing::RecordedRequest&) {
    return orvane::testing::LocalHttpServer::Response{.status = status, .body = status == 200 ? "one\n" : "down"};
  });
  const std::string url = server.url("/year.txt");
  const auto first = runTask(fetchTideData("test", url, lineCount, Duration()));
  ASSERT_TRUE(first.ok());
  ASSERT_EQ(first->value, 1u);

  status = 503;
  const auto stale = runTask(fetchTideData("test", url, lineCount, Duration()));
  ASSERT_TRUE(stale.ok());
  // The 503 body "down" has no line break and would count 0; the 1 can only come from the saved
  // "one\n".
  EXPECT_EQ(stale->value, 1u);
  EXPECT_TRUE(stale->fromCache);
  EXPECT_TRUE(stale->fetchedAt.has_value());

  status = 404;
  const auto gone = runTask(fetchTideData("test", url, lineCount, Duration()));
  // The body that just stood in for the 503 is not used here: a 404 says the table does not exist,
  // and old data must not hide that.
  EXPECT_EQ(outcomeOf(gone), FetchOutcome::notFound);
  EXPECT_FALSE(gone.ok());
}

TEST(TideDataFetch, ABodyTheReaderRejectsLeavesTheCachedOne) {
  TideTestServer server;
  std::string body = "one\ntwo\n";
  server.route("/table.txt", [&body](const orvane::testing::RecordedRequest&) {
    return orvane::testing::LocalHttpServer::Response{.body = body};
  });
  // A table ends with its last row's line break; anything else was cut short or is no table.
  const auto rows = [](const std::string& text) {
    if (!text.ends_with('\n')) throw std::runtime_error("no tide table");
    return lineCount(text);
  };
  const std::string url = server.url("/table.txt");
  const auto good = runTask(fetchTideData("test", url, rows, Duration()));
  ASSERT_TRUE(good.ok());
  ASSERT_EQ(good->value, 2u);

  LogCapture log;
  // Both bodies arrive with a good status, so only the reader can tell they are wrong. The second
  // round also shows that the first rejected body did not replace the saved one.
  for (const char* broken : {"one\ntw", "<html>maintenance</html>"}) {
    body = broken;
    const auto stale = runTask(fetchTideData("test", url, rows, Duration()));
    ASSERT_TRUE(stale.ok());
    EXPECT_EQ(stale->value, 2u) << broken;
    EXPECT_TRUE(stale->fromCache) << broken;
    // The time must be that of the good fetch, since it tells how old the shown data is.
    EXPECT_EQ(stale->fetchedAt->millisecondsSinceEpoch(), good->fetchedAt->millisecondsSinceEpoch()) << broken;
  }
  EXPECT_TRUE(log.contains("tide text parse failed (" + url + "): "));

  // A body the reader accepts takes over again, so earlier rejections leave no lasting effect.
  body = "one\ntwo\nthree\n";
  const auto newer = runTask(fetchTideData("test", url, rows, Duration()));
  ASSERT_TRUE(newer.ok());
  EXPECT_EQ(newer->value, 3u);
  EXPECT_FALSE(newer->fromCache);
}

TEST(TideDataFetch, AFreshCachedBodyIsUsedWithoutARequest) {
  TideTestServer server;
  server.route("/port.txt", {.body = "x\n"});
  const std::string url = server.url("/port.txt");
  ASSERT_TRUE(runTask(fetchTideData("test", url, lineCount, Duration::days(7))).ok());
  ASSERT_EQ(server.requestCount("/port.txt"), 1u);
  const auto fresh = runTask(fetchTideData("test", url, lineCount, Duration::days(7)));
  ASSERT_TRUE(fresh.ok());
  EXPECT_EQ(fresh->value, 1u);
  // A body within its age counts as current while the device is online, even though no request was
  // made.
  EXPECT_FALSE(fresh->fromCache);
  EXPECT_EQ(server.requestCount("/port.txt"), 1u);
  {
    // With only the connection kind "none", the fresh body counts as saved data.
    OfflineSwitch offline(true);
    EXPECT_TRUE(common::net::isDeviceOffline());
    const auto offlineFresh = runTask(fetchTideData("test", url, lineCount, Duration::days(7)));
    ASSERT_TRUE(offlineFresh.ok());
    EXPECT_EQ(offlineFresh->value, 1u);
    EXPECT_TRUE(offlineFresh->fromCache);
  }
  // Zero always asks.
  runTask(fetchTideData("test", url, lineCount, Duration()));
  // The first fetch and this last one make two, so the offline fetch in between sent no request
  // either.
  EXPECT_EQ(server.requestCount("/port.txt"), 2u);
}

TEST(CardCacheFiles, NamesHashTheUtf16CodeUnits) {
  // With no units to hash, the name is the FNV start value itself: 2166136261 is 811c9dc5 in
  // hexadecimal.
  EXPECT_EQ(common::net::cardCacheFileName(""), "811c9dc5.json");
  EXPECT_EQ(common::net::cardCacheFileName("abc"), "1a47e90b.json");
  // Characters beyond Latin-1 are hashed as their UTF-16 units, not as UTF-8
  // bytes: "東" is the one unit 0x6771, "🌊" the surrogate pair D83C DF0A.
  const auto fnv = [](std::initializer_list<std::uint32_t> units) {
    std::uint32_t hash = 2166136261u;
    // FNV-1a: XOR first, then multiply. The product is formed in 64 bits and cut to the low 32.
    for (std::uint32_t unit : units) hash = static_cast<std::uint32_t>((hash ^ unit) * 16777619ull);
    char name[16];
    // No zero padding, so a hash with leading zeros gives a shorter name. The longest needs 8
    // digits, 5 characters for ".json" and the terminator, 14 of the 16 bytes.
    std::snprintf(name, sizeof name, "%x.json", hash);
    return std::string(name);
  };
  EXPECT_EQ(common::net::cardCacheFileName("\xE6\x9D\xB1"), fnv({0x6771}));
  EXPECT_EQ(common::net::cardCacheFileName("a\xF0\x9F\x8C\x8A"), fnv({'a', 0xD83C, 0xDF0A}));
  // Ties the helper to the literal name above, so that the two checks before it do not rest on an
  // untested copy of the hash.
  EXPECT_EQ(fnv({'a', 'b', 'c'}), "1a47e90b.json");
  const auto folder = common::net::cardCacheDirectory("tides");
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(folder->filename(), "tides");
  // The folder must exist once its path has been handed out, so callers can write into it
  // directly.
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

}  // namespace
}  // namespace orvane::weather
