#include <gtest/gtest.h>

#include "aerospace/satellites/station_ephemeris_catalogue.h"
#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::runTask;

TEST(StationEphemerisTextCacheTest, RowTextsAndDownloadsAreKeptWithinTheirLimits) {
  orvane::testing::LocalHttpServer server;
  for (int i = 1; i <= 3; ++i) {
    server.route("GET", "/row" + std::to_string(i) + ".txt", {.body = "catalogue " + std::to_string(i)});
  }
  server.route("GET", "/gone.txt", {.status = 404});
  // The server is the backend, serving its files itself.
  platform::Preferences::instance().setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
  StationEphemerisCatalogue& catalogue = StationEphemerisCatalogue::instance();
  catalogue.resetForTesting();
  const auto row = [&](int i) {
    return StationDataCache{.objectId = "id" + std::to_string(i), .activeUrl = server.url("/row" + std::to_string(i) + ".txt")};
  };
  EXPECT_EQ(runTask(catalogue.catalogueText(row(1))), "catalogue 1");
  EXPECT_EQ(runTask(catalogue.catalogueText(row(2))), "catalogue 2");
  // Three entries: the next row's download and text push the oldest out.
  EXPECT_EQ(catalogue.textCacheKeys(), (std::vector<std::string>{"id1", server.url("/row2.txt"), "id2"}));
  EXPECT_EQ(runTask(catalogue.catalogueText(row(3))), "catalogue 3");
  EXPECT_EQ(catalogue.textCacheKeys(),
            (std::vector<std::string>{server.url("/row2.txt"), "id2", server.url("/row3.txt"), "id3"}));
  // A kept row text is answered without a request.
  EXPECT_EQ(runTask(catalogue.catalogueText(row(2))), "catalogue 2");
  EXPECT_EQ(server.requestCount("/row2.txt"), 1u);
  // Any status but 200 gives none and keeps nothing.
  EXPECT_FALSE(runTask(catalogue.fetchCatalogueText(server.url("/gone.txt"))));
  EXPECT_EQ(catalogue.textCacheKeys().size(), 4u);
  catalogue.resetForTesting();
}

// A row names its files' addresses, so a row pointing anywhere else must not
// make the app fetch from there.
TEST(StationEphemerisTextCacheTest, AFileOutsideTheBackendsHostsIsNotDownloaded) {
  orvane::testing::LocalHttpServer server;
  server.route("GET", "/catalog.txt", {.body = "catalogue"});
  platform::Preferences::instance().setString(common::kBackendEndpointKey, "https://backend.example-hosting.test/parse");
  platform::Preferences::instance().setString(common::kBackendFileHostKey, "files.example-hosting.test");
  StationEphemerisCatalogue& catalogue = StationEphemerisCatalogue::instance();
  catalogue.resetForTesting();
  orvane::testing::LogCapture logs;

  EXPECT_FALSE(runTask(catalogue.fetchCatalogueText(server.url("/catalog.txt?key=SECRET"))));
  EXPECT_EQ(server.requestCount("/catalog.txt"), 0u);
  EXPECT_TRUE(logs.contains("TLE archive: " + server.url("/catalog.txt") + " is not a file of the backend"))
      << ::testing::PrintToString(logs.lines());
  for (const auto& line : logs.lines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  catalogue.resetForTesting();
}

}  // namespace
}  // namespace orvane::aerospace
