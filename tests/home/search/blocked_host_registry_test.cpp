/*
 * Checks how failing geocoder hosts are blocked, probed again, saved and bypassed. The first
 * fixture drives a registry with a clock that the test moves by hand, and reads the stored
 * preference to see what was written. The second connects such a registry to the geo fetch through
 * geoHostServicesPort and lets one local server answer as geocoder and as backend. A fetch then
 * goes to the host or to the relay depending on the registry, and its outcome changes the registry
 * in turn. Preferences and the port are shared by the whole process, so the fixtures reset them
 * around the tests.
 */
#include "home/search/blocked_host_registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/net/geo_host_fallback.h"
#include "common/net/ports.h"
#include "home/search/geo_relay.h"
#include "home/shell/core/saved_home_records.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using namespace std::chrono_literals;

// The fake clock advances in microseconds, while block times are stored in milliseconds, so the
// two constants have different units.
constexpr std::int64_t kHourMicros = 3'600'000'000;
constexpr std::int64_t kDayMs = 86'400'000;

class BlockedHostRegistryTest : public ::testing::Test {
 protected:
  // The preferences outlive a single test, so a list left by an earlier one would otherwise show
  // up in stored().
  void SetUp() override { platform::Preferences::instance().remove(BlockedHostRegistry::kPreferenceKey); }

  base::DateTime now = base::DateTime::fromMillisecondsSinceEpoch(1'780'000'000'000, true);
  // The clock callback reads the member at the moment of the call, so advance() takes effect on a
  // registry that already exists. It captures the fixture, hence the registry must not outlive it.
  BlockedHostRegistry registry{[this] { return now; }};

  void advance(std::int64_t micros) { now = base::DateTime::fromMicrosecondsSinceEpoch(now.microsecondsSinceEpoch() + micros, true); }

  static std::optional<std::string> stored() {
    return platform::Preferences::instance().getString(BlockedHostRegistry::kPreferenceKey);
  }
};

TEST_F(BlockedHostRegistryTest, ReprobesOnceADayAndOneProbeAtATime) {
  EXPECT_FALSE(registry.shouldReprobeHost("photon.example")) << "a host that is not blocked";
  registry.blockHost("photon.example");
  EXPECT_TRUE(registry.isHostBlocked("photon.example"));
  // 24 h less 60,000,000 µs is 23 h 59 min. The next advance adds that minute and lands exactly on
  // 24 h, which already counts as due.
  advance(24 * kHourMicros - 60'000'000);
  EXPECT_FALSE(registry.shouldReprobeHost("photon.example")) << "23 h 59 min";
  advance(60'000'000);
  EXPECT_TRUE(registry.shouldReprobeHost("photon.example")) << "exactly 24 h";

  // beginHostProbe claims the host and tells by its result whether the claim succeeded. While it
  // is held the host is not due, even though its day has passed. endHostProbe gives the claim back
  // without changing the block time, so the host is due again at once.
  EXPECT_TRUE(registry.beginHostProbe("photon.example"));
  EXPECT_FALSE(registry.beginHostProbe("photon.example")) << "a probe already runs";
  EXPECT_FALSE(registry.shouldReprobeHost("photon.example"));
  registry.endHostProbe("photon.example");
  EXPECT_TRUE(registry.shouldReprobeHost("photon.example"));

  // A new failure restarts the wait.
  registry.blockHost("photon.example");
  EXPECT_FALSE(registry.shouldReprobeHost("photon.example"));
}

TEST_F(BlockedHostRegistryTest, SavesAfterEveryChangeAndRemovesTheEmptyList) {
  registry.blockHost("a.example");
  registry.blockHost("b.example");
  ASSERT_TRUE(stored().has_value());
  // The stored form is one JSON object from host name to block time in milliseconds since the
  // epoch.
  EXPECT_EQ(nlohmann::json::parse(*stored()),
            (nlohmann::json{{"a.example", now.millisecondsSinceEpoch()}, {"b.example", now.millisecondsSinceEpoch()}}));

  // Clearing a host that was never blocked does not rewrite the preference.
  platform::Preferences::instance().setString(BlockedHostRegistry::kPreferenceKey, "sentinel");
  registry.clearHostBlock("never.example");
  EXPECT_EQ(stored(), "sentinel");

  registry.clearHostBlock("a.example");
  EXPECT_EQ(nlohmann::json::parse(*stored()), (nlohmann::json{{"b.example", now.millisecondsSinceEpoch()}}));
  registry.clearHostBlock("b.example");
  // Removing the last host deletes the key itself instead of leaving an empty object behind.
  EXPECT_FALSE(platform::Preferences::instance().containsKey(BlockedHostRegistry::kPreferenceKey));
}

TEST_F(BlockedHostRegistryTest, ClearingForgetsTheFailureCount) {
  // The returned count includes the failure just reported. Counting alone does not need a block:
  // clearing a host that was never blocked still resets its count to 0, so the next failure
  // returns 1.
  EXPECT_EQ(registry.countHostFailure("photon.example"), 1);
  EXPECT_EQ(registry.countHostFailure("photon.example"), 2);
  registry.clearHostBlock("photon.example");
  EXPECT_EQ(registry.countHostFailure("photon.example"), 1);
}

TEST_F(BlockedHostRegistryTest, RestoresOnlyRecentIntegerMembers) {
  const std::int64_t nowMs = now.millisecondsSinceEpoch();
  struct Case {
    const char* host;
    nlohmann::json value;
    bool restored;
  };
  // Age is limited to less than 30 days: 29 days passes, exactly 30 does not. The float holds a
  // valid recent time and is refused for its type alone. The last two are integers at the
  // extremes: the unsigned maximum does not fit a signed 64-bit value, and the age of the signed
  // minimum, now minus that value, would overflow.
  const Case cases[] = {
      {"day29.example", nowMs - 29 * kDayMs, true},
      {"day30.example", nowMs - 30 * kDayMs, false},
      {"float.example", static_cast<double>(nowMs), false},
      {"text.example", std::to_string(nowMs), false},
      {"huge.example", std::numeric_limits<std::uint64_t>::max(), false},
      {"negative.example", std::numeric_limits<std::int64_t>::min(), false},
  };
  for (const Case& c : cases) {
    registry.restoreBlockedHost(c.host, c.value, now);
    EXPECT_EQ(registry.isHostBlocked(c.host), c.restored) << c.host;
  }
  // A failure recorded in this run before the load wins.
  registry.blockHost("seen.example");
  // The saved time is one day old and would be accepted on its own, yet blockedSince must still
  // give the time of this run's failure.
  registry.restoreBlockedHost("seen.example", nowMs - kDayMs, now);
  EXPECT_EQ(registry.blockedSince("seen.example"), now);
}

TEST_F(BlockedHostRegistryTest, SurvivesARestartThroughThePreference) {
  registry.blockHost("photon.example");
  advance(2 * kHourMicros);
  registry.blockHost("so.example");

  // Loading takes two steps: freshGeoBlockedHosts turns the saved text into pairs of host and
  // time, then restoreBlockedHost enters them one by one. The names already blocked are passed
  // along with the text.
  BlockedHostRegistry restarted{[this] { return now; }};
  const std::string text = stored().value_or("");
  for (const auto& [host, at] :
       freshGeoBlockedHosts(text, now.millisecondsSinceEpoch(), restarted.blockedHostNames())) {
    restarted.restoreBlockedHost(host, at, now);
  }
  EXPECT_EQ(restarted.blockedHostNames(), (std::set<std::string>{"photon.example", "so.example"}));
  // The first host was blocked two hours before the second, so its time must come back as now
  // minus 7,200,000 ms. A reload that stamped hosts with the current time would fail here.
  EXPECT_EQ(restarted.blockedSince("photon.example")->millisecondsSinceEpoch(),
            now.millisecondsSinceEpoch() - 2 * 3'600'000);
}

// The geo fetch on the registry and the backend relay, against a local server
// that plays both the geocoder and the backend.
class GeoFetchWithRegistryTest : public BlockedHostRegistryTest {
 protected:
  // The base SetUp has to run too, as it clears the saved block list. The endpoint preference must
  // point at the local server before the first relay request.
  void SetUp() override {
    BlockedHostRegistryTest::SetUp();
    platform::Preferences::instance().setString("backend.endpoint", server.baseUrl());
    server.route("POST", "/functions/orvaneGeoRelay",
                 {.body = R"({"result":{"status":200,"body":{"from":"relay"}}})"});
    // exchange() installs these services and returns the former ones, which TearDown puts back.
    // Most of the callbacks capture the fixture, so leaving them installed would let later code
    // call into a destroyed object.
    previous = common::geoHostServicesPort.exchange(common::GeoHostServices{
        .isGeoHostBlocked = [this](const std::string& host) { return registry.isHostBlocked(host); },
        .isGeoHostDueForProbe = [this](const std::string& host) { return registry.shouldReprobeHost(host); },
        .markGeoHostOk = [this](const std::string& host) { registry.clearHostBlock(host); },
        .markGeoHostFailed = [this](const std::string& host) { registry.blockHost(host); },
        .probeGeoHost =
            [this](std::string url, platform::HttpHeaders headers, std::chrono::milliseconds timeout) {
              return probeBlockedHost(registry, std::move(url), std::move(headers), timeout);
            },
        .relayGeoRequest = [](common::GeoRelayRequest request) { return relayGeoRequest(std::move(request)); },
    });
  }
  void TearDown() override {
    common::geoHostServicesPort.exchange(std::move(previous));
    platform::Preferences::instance().remove("backend.endpoint");
  }

  // Runs one reverse lookup to its end and returns the JSON. The URL serves the direct request;
  // the provider, mode, language and coordinates are what the relay body is built from when the
  // host is bypassed.
  nlohmann::json reverse(const std::string& path) {
    return testing::runTask(common::getJsonWithFallback(
        server.url(path), "reverse", "osm",
        {.timeout = 300ms, .language = "de", .latitude = 52.52, .longitude = 13.4049}));
  }

  testing::LocalHttpServer server;
  std::optional<common::GeoHostServices> previous;
};

TEST_F(GeoFetchWithRegistryTest, AFailingHostIsBlockedAndRelayedUntilItsProbeSucceeds) {
  // A reply that arrives but does not parse as JSON counts as a host failure, and one such reply
  // is enough to block.
  server.route("GET", "/reverse", {.body = "not json"});
  EXPECT_EQ(reverse("/reverse"), (nlohmann::json{{"from", "relay"}}));
  // The registry key is the bare host without a port. Geocoder and backend share that address
  // here, yet the relay still gets through while it is blocked, so the block does not apply to
  // relay requests.
  EXPECT_TRUE(registry.isHostBlocked("127.0.0.1"));
  ASSERT_EQ(server.requestCount("/functions/orvaneGeoRelay"), 1u);
  // The relay request comes after the failed direct one, so it is the last one recorded.
  const testing::RecordedRequest& relayed = server.requests().back();
  EXPECT_EQ(nlohmann::json::parse(relayed.body),
            (nlohmann::json{{"provider", "osm"}, {"mode", "reverse"}, {"latitude", 52.52}, {"longitude", 13.4049},
                            {"language", "de"}}));
  EXPECT_EQ(relayed.header("Content-Type"), "application/json");

  // While blocked the host is not asked; the relay answers at once.
  server.route("GET", "/reverse", {.body = R"({"address":{}})"});
  EXPECT_EQ(reverse("/reverse"), (nlohmann::json{{"from", "relay"}}));
  EXPECT_EQ(server.requestCount("/reverse"), 1u);

  // A day later a probe runs in the background and clears the block.
  advance(24 * kHourMicros);
  // The fetch that starts the probe does not wait for it and is still answered by the relay. The
  // block goes away later, so the event loop has to run until then. The 30 s limit is real time,
  // unlike the registry's clock.
  EXPECT_EQ(reverse("/reverse"), (nlohmann::json{{"from", "relay"}}));
  ASSERT_TRUE(testing::runLoopUntil([&] { return !registry.isHostBlocked("127.0.0.1"); }, 30s));
  // The two requests are the first failing one and the probe; the lookup made during the block
  // added none.
  EXPECT_EQ(server.requestCount("/reverse"), 2u);
  EXPECT_TRUE(registry.beginHostProbe("127.0.0.1")) << "the probe has ended";
  // Gives back the claim that the check above has just taken.
  registry.endHostProbe("127.0.0.1");
  EXPECT_EQ(reverse("/reverse"), (nlohmann::json{{"address", nlohmann::json::object()}}));
}

TEST_F(GeoFetchWithRegistryTest, RelayAnswersOtherThanOkAreNull) {
  struct Case {
    const char* what;
    int status;
    const char* body;
  };
  // Success needs both statuses. The first row has a good inner answer under HTTP 500, the second
  // an inner 403 under HTTP 200, and both must give null. The last two rows lack a usable result
  // object and must give null rather than throw.
  const Case cases[] = {
      {"HTTP error", 500, R"({"result":{"status":200,"body":{"x":1}}})"},
      {"inner status", 200, R"({"result":{"status":403,"body":{"x":1}}})"},
      {"no result", 200, R"({"error":"quota"})"},
      {"not json", 200, "<html>"},
  };
  for (const Case& c : cases) {
    server.route("POST", "/functions/orvaneGeoRelay", {.status = c.status, .body = c.body});
    EXPECT_TRUE(testing::runTask(relayGeoRequest({.mode = "reverse", .provider = "osm"})).is_null()) << c.what;
  }
  // Fields that the request leaves unset, such as language and coordinates, do not appear in the
  // body, and the limit stays a number.
  EXPECT_EQ(geoRelayBody({.mode = "search", .provider = "photon", .key = "", .limit = 5, .query = "Bern"}),
            (nlohmann::json{{"provider", "photon"}, {"mode", "search"}, {"query", "Bern"}, {"limit", 5}}));
}

}  // namespace
}  // namespace orvane::home
