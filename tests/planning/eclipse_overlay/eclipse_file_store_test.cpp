/*
 * Checks how EclipseFileStore finds an eclipse file: in memory, then in its offline folder, then
 * by a backend query followed by a download from the URL in the answer. A local HTTP server plays
 * both backend and file host, and its request log shows which of these steps a fetch really took.
 * Most tests therefore compare request counts as well as results. The last test leaves the fixture
 * and looks at the process-wide store, whose folder has to follow the home in use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/zoned_date_time.h"
#include "common/backend/backend_settings.h"
#include "planning/eclipse_overlay/eclipse_file_store.h"
#include "platform/core/app_directories.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"

namespace orvane::planning {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

constexpr const char* kClassPath = "/parse/classes/Eclipse";

// A store on a local server standing in for the backend and its file host.
class EclipseFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The "/parse" added here and the one that starts kClassPath must agree, or the store's
    // queries miss the routes the tests set up.
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
  }
  // Sets only the query's answer, which points back at this same server. The file itself needs a
  // route of its own at the same path, so a test can let the download succeed or fail separately.
  void answerWithFile(const std::string& path) {
    server.route("GET", kClassPath,
                 LocalHttpServer::Response{
                     .body = nlohmann::json{{"results", {{{"name", "x"}, {"file", {{"url", server.url(path)}}}}}}}
                                 .dump()});
  }
  std::optional<std::string> fetch(const std::string& name) { return runTask(store.fetchEclipseFile(name)); }

  LocalHttpServer server;
  // Must stay above the store, which is built from it: members are initialised in the order of
  // their declaration.
  std::filesystem::path folder = orvane::testing::testHome() / "eclipse_files";
  EclipseFileStore store{folder};
};

TEST_F(EclipseFileStoreTest, ADownloadIsKeptInMemoryAndOffline) {
  answerWithFile("/files/tse.kml");
  server.route("GET", "/files/tse.kml", LocalHttpServer::Response{.body = "<kml/>"});
  EXPECT_EQ(fetch("tse_2030_06_01.kml"), "<kml/>");
  // One request is the query for the file's record, the other the download from the URL it
  // returned.
  ASSERT_EQ(server.requests().size(), 2u);
  const auto& query = server.requests()[0];
  // Percent-encoded form of {"name":"tse_2030_06_01.kml"}: %7B and %7D are the braces, %22 the
  // quotes, %3A the colon.
  EXPECT_NE(query.query.find("where=%7B%22name%22%3A%22tse_2030_06_01.kml%22%7D"), std::string::npos) << query.query;
  EXPECT_NE(query.query.find("include=file"), std::string::npos);
  EXPECT_NE(query.query.find("limit=1"), std::string::npos);
  EXPECT_TRUE(query.header("X-Parse-Application-Id"));
  EXPECT_FALSE(server.requests()[1].header("X-Parse-REST-API-Key")) << "the file host gets no backend keys";

  EXPECT_TRUE(runTask(store.hasOfflineEclipseFile("tse_2030_06_01.kml")));
  EXPECT_EQ(fetch("tse_2030_06_01.kml"), "<kml/>");
  EXPECT_EQ(server.requests().size(), 2u) << "the second time comes from memory";
  EXPECT_EQ(fetch("tse_2030_06_01.kml"), "<kml/>") << "reading from memory leaves the kept copy in place";

  // A second store on the same folder starts with nothing in memory, so an answer without a new
  // request can only come from disk.
  EclipseFileStore restarted{folder};
  EXPECT_EQ(runTask(restarted.fetchEclipseFile("tse_2030_06_01.kml")), "<kml/>");
  EXPECT_EQ(server.requests().size(), 2u) << "after a restart it comes from the offline copy";
}

TEST_F(EclipseFileStoreTest, AFileTheBackendDoesNotHaveIsRememberedAsMissing) {
  // An empty list, a "results" that is no list, and a record whose file has no URL all count as a
  // definite no.
  for (const std::string& body : {std::string(R"({"results":[]})"), std::string(R"({"results":"none"})"),
                                  std::string(R"({"results":[{"file":{"name":"x"}}]})")}) {
    // The folder is shared between the rounds but the store is new. Each round sends one query
    // again, which shows that "missing" is remembered in the store object and not in the folder.
    EclipseFileStore fresh{folder};
    server.route("GET", kClassPath, LocalHttpServer::Response{.body = body});
    // The server's log runs on through all the rounds, so each one counts from where it began.
    const std::size_t before = server.requests().size();
    EXPECT_EQ(runTask(fresh.fetchEclipseFile("tle_2025_03_14.kml")), std::nullopt) << body;
    EXPECT_EQ(runTask(fresh.fetchEclipseFile("tle_2025_03_14.kml")), std::nullopt) << body;
    EXPECT_EQ(server.requests().size(), before + 1) << body;
  }
}

TEST_F(EclipseFileStoreTest, FailuresAreNotRememberedAndTheNextRequestAsksAgain) {
  // With a file response set, the query succeeds and the download fails; without one, the query
  // itself is what fails.
  struct Case {
    const char* name;
    LocalHttpServer::Response query;
    std::optional<LocalHttpServer::Response> file;
  };
  // Unlike an empty result list, none of these says that the file does not exist, so the store may
  // not conclude that it is missing. The 5000 nested brackets are well-formed JSON and have to end
  // as an ordinary failure too.
  const Case cases[] = {
      {"backend 500", {.status = 500, .body = "down"}, std::nullopt},
      {"no JSON", {.body = "<html>"}, std::nullopt},
      {"nested too deep", {.body = std::string(5000, '[') + std::string(5000, ']')}, std::nullopt},
      {"file host 404", {}, LocalHttpServer::Response{.status = 404}},
  };
  for (const Case& c : cases) {
    EclipseFileStore fresh{folder / c.name};
    if (c.file) {
      answerWithFile("/files/missing.kml");
      server.route("GET", "/files/missing.kml", *c.file);
    } else {
      server.route("GET", kClassPath, c.query);
    }
    // Counts queries only, so the file host case, which also sends downloads, fits the same sum:
    // two fetches, two queries.
    const std::size_t before = server.requestCount(kClassPath);
    EXPECT_EQ(runTask(fresh.fetchEclipseFile("ple_2024_09_18.kml")), std::nullopt) << c.name;
    EXPECT_EQ(runTask(fresh.fetchEclipseFile("ple_2024_09_18.kml")), std::nullopt) << c.name;
    EXPECT_EQ(server.requestCount(kClassPath), before + 2) << c.name;
  }
}

TEST_F(EclipseFileStoreTest, AFileOutsideTheBackendsHostsIsNotDownloaded) {
  // The file really is available here, so an empty result together with an empty request log shows
  // that the URL was refused before any connection, not that a download failed.
  LocalHttpServer elsewhere;
  elsewhere.route("GET", "/files/tse.kml", LocalHttpServer::Response{.body = "<kml/>"});
  server.route("GET", kClassPath,
               LocalHttpServer::Response{
                   .body = nlohmann::json{{"results", {{{"file", {{"url", elsewhere.url("/files/tse.kml")}}}}}}}
                               .dump()});
  EXPECT_EQ(fetch("tse_2030_06_01.kml"), std::nullopt);
  EXPECT_TRUE(elsewhere.requests().empty());
  EXPECT_FALSE(runTask(store.hasOfflineEclipseFile("tse_2030_06_01.kml")));
}

TEST_F(EclipseFileStoreTest, AnEmptyOfflineCopyIsIgnored) {
  // Opening the stream is enough to create a file of zero bytes.
  std::ofstream(store.eclipseOfflineFile("nle_2024_03_25.kml")).flush();
  EXPECT_FALSE(runTask(store.hasOfflineEclipseFile("nle_2024_03_25.kml")));
  answerWithFile("/files/nle.kml");
  server.route("GET", "/files/nle.kml", LocalHttpServer::Response{.body = "<kml/>"});
  EXPECT_EQ(fetch("nle_2024_03_25.kml"), "<kml/>");
  // The one query proves that the empty copy was passed over and not returned as an empty file.
  EXPECT_EQ(server.requestCount(kClassPath), 1u);
}

TEST_F(EclipseFileStoreTest, NamesThatAreNoPlainFileNamesNeverReachDiskOrNetwork) {
  // Covers a step to a parent folder, a subfolder, an empty name, a leading dot, and a good name
  // spoilt only by a newline at its end.
  for (const char* name : {"../secret.kml", "a/b.kml", "", ".hidden", "tle_2025_03_14.kml\n"}) {
    EXPECT_EQ(fetch(name), std::nullopt) << name;
    EXPECT_FALSE(runTask(store.hasOfflineEclipseFile(name))) << name;
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(EclipseFileStoreTest, CountingUsesOfflineCopiesWithoutDownloadingThem) {
  // std::ofstream creates no folders, so this relies on the store's folder existing once
  // eclipseOfflineFile has returned.
  std::ofstream(store.eclipseOfflineFile("tse_2024_04_08.kml")) << "<kml/>";
  server.route("GET", kClassPath, LocalHttpServer::Response{.body = R"({"results":[]})"});
  // One file is offline and the other is unknown to the backend, so the count is 1. That query
  // also marks ase_2024_10_02.kml as missing in this store, which the sum at the end builds on.
  EXPECT_EQ(runTask(store.countAvailableEclipseFiles({"tse_2024_04_08.kml", "ase_2024_10_02.kml"})), 1);
  EXPECT_EQ(server.requestCount(kClassPath), 1u) << "only the missing one is asked for";

  // 2024: two lunar and two solar eclipses; one is offline, none on the backend.
  const auto from = base::ZonedDateTime::utc(2024, 1, 1).millisecondsSinceEpoch();
  const auto to = base::ZonedDateTime::utc(2024, 12, 31).millisecondsSinceEpoch();
  EXPECT_EQ(runTask(store.prefetchEclipseFiles(from, to)), 1);
  // Of the four eclipses one is offline and one already known missing, which leaves two new
  // queries on top of the earlier one: 1 + 2 = 3.
  EXPECT_EQ(server.requestCount(kClassPath), 3u) << "ase_2024_10_02 is known missing by now";
}

// Each test runs in a home of its own: the process's store, made in an earlier
// one, must not write into that earlier home after it was removed.
TEST(EclipseFileStoreOfTheProcess, KeepsItsOfflineCopiesInTheUserDataFolderInUse) {
  // Makes sure the process's store exists before the home changes; created afterwards, it would
  // pick up the new home without proving anything.
  const auto before = EclipseFileStore::instance().eclipseOfflineFile("tse.kml");
  // Copied before the switch, because testHome() answers with the new home afterwards.
  const auto earlierHome = orvane::testing::testHome();
  orvane::testing::isolateTestFiles();
  const auto after = EclipseFileStore::instance().eclipseOfflineFile("tse.kml");
  EXPECT_EQ(after.parent_path(), platform::supportDirectory() / "user_data" / "offline" / "eclipse");
  EXPECT_NE(before, after);
  EXPECT_FALSE(std::filesystem::exists(earlierHome)) << "the earlier home was made again";
}

}  // namespace
}  // namespace orvane::planning
