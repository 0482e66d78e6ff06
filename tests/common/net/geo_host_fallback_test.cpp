#include "common/net/geo_host_fallback.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/net/ports.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using testing::LocalHttpServer;

// The block list and relay as the place-search and credential services keep
// them, recorded so the tests can see what the fetch asked of them.
class GeoHostFallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = geoHostServicesPort.exchange(GeoHostServices{
        .isGeoHostBlocked = [this](const std::string& host) { return blocked.contains(host); },
        .isGeoHostDueForProbe = [this](const std::string&) { return dueForProbe; },
        .markGeoHostOk = [this](const std::string& host) { calls.push_back("ok " + host); },
        .markGeoHostFailed = [this](const std::string& host) { calls.push_back("failed " + host); },
        .probeGeoHost = [this](std::string url, platform::HttpHeaders, std::chrono::milliseconds) -> QCoro::Task<> {
          calls.push_back("probe " + url);
          co_return;
        },
        .relayGeoRequest = [this](GeoRelayRequest request) -> QCoro::Task<nlohmann::json> {
          relayed.push_back(request);
          co_return nlohmann::json{{"from", "relay"}};
        },
    });
  }
  void TearDown() override { geoHostServicesPort.exchange(std::move(previous)); }

  nlohmann::json get(const std::string& url, GeoFetchOptions options = {}) {
    return testing::runTask(getJsonWithFallback(url, "timezone", "google", std::move(options)));
  }

  LocalHttpServer server;
  std::set<std::string> blocked;
  bool dueForProbe = false;
  std::vector<std::string> calls;
  std::vector<GeoRelayRequest> relayed;
  std::optional<GeoHostServices> previous;
};

TEST_F(GeoHostFallbackTest, AHealthyHostAnswersDirectly) {
  server.route("GET", "/tz", {.body = R"({"zone":"Asia/Kathmandu"})"});
  server.route("GET", "/missing", {.status = 404, .body = R"({"error":"no zone"})"});

  EXPECT_EQ(get(server.url("/tz")), (nlohmann::json{{"zone", "Asia/Kathmandu"}}));
  EXPECT_TRUE(get(server.url("/missing")).is_null()) << "a reply other than 200 gives null";
  EXPECT_TRUE(relayed.empty()) << "the relay stands in only for failures";
  EXPECT_EQ(calls, (std::vector<std::string>{"ok 127.0.0.1", "ok 127.0.0.1"}));
}

TEST_F(GeoHostFallbackTest, AFailureBlocksTheHostAndAsksTheRelay) {
  server.route("GET", "/garbled", {.body = "<html>"});
  const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/tz";

  EXPECT_EQ(get(refused, {.key = "user-key", .latitude = 27.7, .longitude = 85.3, .timestamp = 1717243200}),
            (nlohmann::json{{"from", "relay"}}));
  EXPECT_EQ(get(server.url("/garbled")), (nlohmann::json{{"from", "relay"}}));

  EXPECT_EQ(calls, (std::vector<std::string>{"failed 127.0.0.1", "ok 127.0.0.1", "failed 127.0.0.1"}));
  ASSERT_EQ(relayed.size(), 2u);
  EXPECT_EQ(relayed[0].mode, "timezone");
  EXPECT_EQ(relayed[0].provider, "google");
  EXPECT_EQ(relayed[0].key, "user-key");
  EXPECT_EQ(relayed[0].latitude, 27.7);
  EXPECT_EQ(relayed[0].longitude, 85.3);
  EXPECT_EQ(relayed[0].timestamp, 1717243200);
  EXPECT_EQ(relayed[0].query, std::nullopt);
}

TEST_F(GeoHostFallbackTest, AReplyNestedTooDeepIsAFailureOfTheHost) {
  server.route("GET", "/deep", {.body = R"({"zone":)" + std::string(66'000, '[') + std::string(66'000, ']') + "}"});
  EXPECT_EQ(get(server.url("/deep")), (nlohmann::json{{"from", "relay"}}));
  EXPECT_EQ(calls, (std::vector<std::string>{"ok 127.0.0.1", "failed 127.0.0.1"}));
}

TEST_F(GeoHostFallbackTest, ABlockedHostIsNotAskedAndIsProbedWhenDue) {
  server.route("GET", "/tz", {.body = "{}"});
  blocked.insert("127.0.0.1");

  EXPECT_EQ(get(server.url("/tz")), (nlohmann::json{{"from", "relay"}}));
  EXPECT_TRUE(calls.empty());
  dueForProbe = true;
  EXPECT_EQ(get(server.url("/tz")), (nlohmann::json{{"from", "relay"}}));
  EXPECT_EQ(calls, std::vector<std::string>{"probe " + server.url("/tz")});
  EXPECT_EQ(server.requests().size(), 0u) << "the probe belongs to the block list's owner";
}

TEST(GeoHostFallback, WithoutTheServicesAFailureGivesNull) {
  auto previous = geoHostServicesPort.exchange(std::nullopt);
  const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/tz";
  EXPECT_TRUE(testing::runTask(getJsonWithFallback(refused, "timezone", "google")).is_null());
  geoHostServicesPort.exchange(std::move(previous));
}

}  // namespace
}  // namespace orvane::common
