/*
 * Runs the eclipse file store against a backend peer that holds the records and a local HTTP
 * server that holds the file contents. A fetch goes by name: the record supplies the URL, the file
 * host supplies the body, and the result can then be found offline. Request counts show which
 * downloads really happened.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_settings.h"
#include "planning/eclipse_overlay/eclipse_file_store.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"

namespace orvane::planning {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// The store against the backend peer's class "Eclipse"; the file itself is
// served by a local server standing in for the backend's file host.
class EclipseFileStorePeerTest : public testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    platform::Preferences::instance().setString(common::kBackendFileHostKey,
                                                fileHost.baseUrl().substr(std::string("http://").size()));
  }
  void storeEclipse(const std::string& name, const std::string& url) {
    const platform::HttpResponse reply = runTask(platform::HttpClient{}.post(
        peer().baseUrl() + "/classes/Eclipse", json{{"name", name}, {"file", {{"url", url}}}}.dump(),
        {{"X-Parse-Application-Id", peer().applicationId()},
         {"X-Parse-Master-Key", peer().masterKey()},
         {"Content-Type", "application/json"}}));
    // Status 201 means the record was created. A failed ASSERT here leaves only this helper; the
    // test goes on.
    ASSERT_EQ(reply.status, 201) << reply.body;
  }

  LocalHttpServer fileHost;
};

TEST_F(EclipseFileStorePeerTest, AFileOfTheBackendIsFoundByNameDownloadedAndKeptOffline) {
  fileHost.route("GET", "/tle.kml", LocalHttpServer::Response{.body = "<kml>lunar</kml>"});
  storeEclipse("tle_2025_03_14.kml", fileHost.url("/tle.kml"));
  // No route serves this second URL. It is there to show that another record's file is left alone.
  storeEclipse("tse_2026_08_12.kml", fileHost.url("/other.kml"));
  const auto folder = orvane::testing::testHome() / "eclipse";

  EclipseFileStore store{folder};
  EXPECT_EQ(runTask(store.fetchEclipseFile("tle_2025_03_14.kml")), "<kml>lunar</kml>");
  EXPECT_EQ(fileHost.requestCount("/tle.kml"), 1u);
  EXPECT_EQ(fileHost.requestCount("/other.kml"), 0u) << "only the named file is asked for";
  EXPECT_TRUE(runTask(store.hasOfflineEclipseFile("tle_2025_03_14.kml")));

  EXPECT_EQ(runTask(store.fetchEclipseFile("ple_2024_09_18.kml")), std::nullopt) << "the backend has no such file";
  // The record exists from now on, but this store has already noted the name as missing and keeps
  // answering nullopt.
  storeEclipse("ple_2024_09_18.kml", fileHost.url("/tle.kml"));
  EXPECT_EQ(runTask(store.fetchEclipseFile("ple_2024_09_18.kml")), std::nullopt)
      << "known missing for the life of the store";
  // A new store on the same folder asks the backend again, so the note about a missing file lives
  // in memory and not in the folder.
  EclipseFileStore restarted{folder};
  EXPECT_EQ(runTask(restarted.fetchEclipseFile("ple_2024_09_18.kml")), "<kml>lunar</kml>");
}

}  // namespace
}  // namespace orvane::planning
