#include "user_data/aircraft_catalogue/aircraft_source_catalogue_loading.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using testing::LocalHttpServer;
using Response = LocalHttpServer::Response;

constexpr const char* kPath = "/parse/classes/AircraftSource";

std::vector<std::string> idsOf(const std::vector<AircraftSourceCatalogEntry>& entries) {
  std::vector<std::string> ids;
  for (const auto& entry : entries) ids.push_back(entry.sourceId);
  return ids;
}

AircraftSourceCatalogEntry entry(std::string id, std::int64_t sortOrder) {
  AircraftSourceCatalogEntry e;
  e.sourceId = e.name = std::move(id);
  e.urlTemplate = "https://feed.example/" + e.sourceId;
  e.sortOrder = sortOrder;
  return e;
}

class AircraftSourceCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse/");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
  }

  void answer(Response response) { server.route("GET", kPath, std::move(response)); }
  std::optional<int> fetch() { return testing::runTask(fetchAircraftSourceCatalogue(&prefs(), holder)); }
  static platform::Preferences& prefs() { return platform::Preferences::instance(); }
  static std::optional<std::string> cache() { return prefs().getString(kAircraftSourceCatalogueCacheKey); }

  LocalHttpServer server;
  AircraftSourceCatalogueHolder holder{{entry("builtin", 0)}};
  testing::LogCapture log;
};

TEST_F(AircraftSourceCatalogueTest, DownloadPublishesTheEnabledEntriesAndCachesAll) {
  answer({.body = R"({"results":[
      {"sourceId":"b","urlTemplate":"u","sortOrder":2},
      {"sourceId":"off","urlTemplate":"u","sortOrder":0,"enabled":false},
      {"sourceId":"kml","urlTemplate":"u","format":"kml"},
      {"sourceId":"a","urlTemplate":"u","sortOrder":1}]})"});
  EXPECT_EQ(fetch(), 3);
  EXPECT_EQ(idsOf(holder.entries().value()), (std::vector<std::string>{"a", "b"}));
  const json cached = json::parse(cache().value());
  ASSERT_EQ(cached.size(), 3u);
  EXPECT_EQ(cached[0]["sourceId"], "b");
  EXPECT_EQ(cached[1]["sourceId"], "off");
  EXPECT_EQ(cached[1]["enabled"], false);

  const auto& request = server.requests().at(0);
  EXPECT_EQ(request.path, kPath);
  EXPECT_EQ(request.query, "order=sortOrder&limit=100");
  EXPECT_EQ(request.header("X-Parse-Application-Id"), "app-id");
  EXPECT_EQ(request.header("X-Parse-REST-API-Key"), "rest-key");
}

TEST_F(AircraftSourceCatalogueTest, FailedOrEmptyDownloadsChangeNothing) {
  struct Case {
    Response response;
    std::optional<int> result;
    bool logged;
  };
  const std::vector<Case> cases = {
      {{.body = R"({"results":[]})"}, 0, false},
      {{.body = R"({"results":[{"sourceId":"x"}]})"}, 0, false},
      {{.status = 500, .body = R"({"error":"down"})"}, std::nullopt, false},
      {{.status = 201, .body = R"({"results":[{"sourceId":"a","urlTemplate":"u"}]})"}, std::nullopt, false},
      {{.body = R"([])"}, std::nullopt, false},
      {{.body = R"({"results":"none"})"}, std::nullopt, false},
      {{.body = "<html>busy</html>"}, std::nullopt, true},
  };
  for (const Case& c : cases) {
    answer(c.response);
    const std::size_t linesBefore = log.lines().size();
    EXPECT_EQ(fetch(), c.result) << c.response.body;
    EXPECT_EQ(idsOf(holder.entries().value()), std::vector<std::string>{"builtin"}) << c.response.body;
    EXPECT_EQ(cache(), std::nullopt) << c.response.body;
    const auto lines = log.lines();
    const bool logged = lines.size() > linesBefore &&
                        lines.back().starts_with("Aircraft source catalog fetch failed: ");
    EXPECT_EQ(logged, c.logged) << c.response.body;
  }
}

TEST_F(AircraftSourceCatalogueTest, UnreachableBackendIsLogged) {
  prefs().setString(common::kBackendEndpointKey, "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  EXPECT_EQ(fetch(), std::nullopt);
  EXPECT_TRUE(log.contains("Aircraft source catalog fetch failed: "));
}

TEST_F(AircraftSourceCatalogueTest, LoadPublishesTheCacheThenTheDownload) {
  prefs().setString(kAircraftSourceCatalogueCacheKey,
                    R"([{"sourceId":"cached","urlTemplate":"u"},{"sourceId":"bad"}])");
  answer({.body = R"({"results":[{"sourceId":"fresh","urlTemplate":"u"}]})", .delay = std::chrono::milliseconds(50)});
  testing::runTask(loadAircraftSourceCatalogueFrom(prefs(), holder));
  // The cache shows at once; the download follows without being awaited.
  EXPECT_EQ(idsOf(holder.entries().value()), std::vector<std::string>{"cached"});
  ASSERT_TRUE(testing::runLoopUntil([&] { return idsOf(holder.entries().value()) == std::vector<std::string>{"fresh"}; },
                                    std::chrono::seconds(10)));
  EXPECT_EQ(json::parse(cache().value())[0]["sourceId"], "fresh");
}

TEST_F(AircraftSourceCatalogueTest, LoadIgnoresAnEmptyOrDamagedCache) {
  for (const char* cached : {"[]", "{not json", R"({"sourceId":"a","urlTemplate":"u"})"}) {
    prefs().setString(kAircraftSourceCatalogueCacheKey, cached);
    answer({.body = "<html>"});
    const std::size_t linesBefore = log.lines().size();
    testing::runTask(loadAircraftSourceCatalogueFrom(prefs(), holder));
    EXPECT_EQ(idsOf(holder.entries().value()), std::vector<std::string>{"builtin"}) << cached;
    // The download still runs (and fails on the page it gets).
    ASSERT_TRUE(testing::runLoopUntil([&] { return log.lines().size() > linesBefore; }, std::chrono::seconds(10)));
    EXPECT_TRUE(log.lines().back().starts_with("Aircraft source catalog fetch failed: ")) << cached;
  }
  EXPECT_FALSE(log.contains("cache unavailable"));
}

}  // namespace
}  // namespace orvane::user_data
