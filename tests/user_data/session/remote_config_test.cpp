/*
 * Runs the remote configuration against a local HTTP server with prepared answers. The cache read
 * opens the preference store and supplies the first values; a fetch then replaces values and cache
 * together, or leaves both alone when it fails. Other tests cover the start-up path through the
 * process-wide instance and the choice of the Mapbox token among the user's key, the remote value
 * and the built-in one. Preferences and the credentials port are shared state, so the fixture
 * fills or clears them around each test.
 */
#include "user_data/session/remote_config.h"

#include <gtest/gtest.h>

#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "user_data/session/ports.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using testing::LocalHttpServer;
using Response = LocalHttpServer::Response;

// The path the server must see: the endpoint set in SetUp ends in a slash, and joining must not
// double it.
constexpr const char* kPath = "/parse/classes/Constant";
constexpr const char* kBuiltIn = ORVANE_TEST_DEFAULT_MAPBOX_TOKEN;

platform::Preferences& prefs() { return platform::Preferences::instance(); }
std::optional<std::string> cache() { return prefs().getString(kRemoteConfigCacheKey); }

// Gives each test a server, a log capture and a configuration whose store provider counts its
// calls. The configuration is declared last, so it is destroyed first, while the server, the log
// and the counter its provider uses still exist.
class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs().setString(common::kBackendEndpointKey, server.baseUrl() + "/parse/");
    prefs().setString(common::kBackendApplicationIdKey, "app-id");
    prefs().setString(common::kBackendRestKeyKey, "rest-key");
  }
  // The port's callbacks refer to a test's local cases, so they must not stay behind after the
  // test.
  void TearDown() override { sessionCredentialsPort.clear(); }

  void answer(Response response) { server.route("GET", kPath, std::move(response)); }
  void readCache() { testing::runTask(config.readRemoteConfigCache()); }
  void fetch() { testing::runTask(config.fetchRemoteConfig()); }
  // The newest log line when it came after `before` lines, else "".
  std::string lineAfter(std::size_t before) const {
    // The count taken beforehand separates a new line from older ones. With 2 lines before and 2
    // now the result is empty; with 3 now it is the third.
    const auto lines = log.lines();
    return lines.size() > before ? lines.back() : "";
  }

  LocalHttpServer server;
  testing::LogCapture log;
  int storeOpens = 0;
  RemoteConfig config{[this]() -> platform::Preferences& {
    ++storeOpens;
    return prefs();
  }};
};

TEST_F(RemoteConfigTest, RefreshAsksForTheThreeKeysThenReplacesAndCachesTheValues) {
  prefs().setString(kRemoteConfigCacheKey, R"({"mapboxToken":"pk.cached","stale":"yes"})");
  // The cache has to be read before the fetch, because that read gives the configuration the store
  // it saves into.
  readCache();
  EXPECT_EQ(config.remoteConfigString("stale"), "yes");
  answer({.body = R"({"results":[{"key":"mapboxToken","value":"pk.remote"},
                                 {"key":"mapboxEnabled","value":"true"},
                                 {"key":"amapHybridComposition","value":7}]})"});
  fetch();

  EXPECT_EQ(config.values(), (RemoteConfigValues{{"mapboxToken", "pk.remote"}, {"mapboxEnabled", "true"}}));
  // A fetch replaces the whole set instead of merging, so a key that was only in the cache is
  // gone.
  EXPECT_EQ(config.remoteConfigString("stale"), std::nullopt);
  // Compared as parsed JSON, so the order of members in the stored text does not matter.
  EXPECT_EQ(json::parse(cache().value()), json::parse(R"({"mapboxToken":"pk.remote","mapboxEnabled":"true"})"));
  EXPECT_EQ(configuredMapboxToken(config), "pk.remote");

  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests().at(0);
  EXPECT_EQ(request.path, kPath);
  const QUrlQuery query(QString::fromStdString(request.query));
  EXPECT_EQ(json::parse(query.queryItemValue("where", QUrl::FullyDecoded).toStdString()),
            json::parse(R"({"key":{"$in":["mapboxToken","mapboxEnabled","amapHybridComposition"]}})"));
  EXPECT_EQ(query.queryItemValue("keys", QUrl::FullyDecoded), "key,value");
  // One row per requested key, so the limit equals the three keys in the query.
  EXPECT_EQ(query.queryItemValue("limit"), "3");
  EXPECT_EQ(request.header("X-Parse-Application-Id"), "app-id");
  EXPECT_EQ(request.header("X-Parse-REST-API-Key"), "rest-key");
  // The request carries the application id and key but no user session.
  EXPECT_EQ(request.header("X-Parse-Session-Token"), std::nullopt);
}

TEST_F(RemoteConfigTest, AnEmptyAnswerEmptiesTheValuesAndTheCache) {
  prefs().setString(kRemoteConfigCacheKey, R"({"mapboxToken":"pk.cached"})");
  readCache();
  EXPECT_EQ(configuredMapboxToken(config), "pk.cached");
  answer({.body = R"({"results":[]})"});
  fetch();
  EXPECT_TRUE(config.values().empty());
  EXPECT_EQ(cache(), "{}");
  // With neither a remote nor a cached token left, the lookup falls back to the token built into
  // the program.
  EXPECT_EQ(configuredMapboxToken(config), kBuiltIn);
}

TEST_F(RemoteConfigTest, FailedRefreshesKeepTheValuesAndTheCache) {
  const std::string cached = R"({"mapboxToken":"pk.cached"})";
  prefs().setString(kRemoteConfigCacheKey, cached);
  readCache();
  struct Case {
    Response response;
    // Whether the failure is expected to leave a log line. Wrong statuses and wrong shapes pass
    // silently; a body that is not JSON is logged.
    bool logged;
  };
  // The 201 case has a body that would be valid with status 200, so it shows that the status alone
  // is enough to reject an answer.
  const std::vector<Case> cases = {
      {{.status = 500, .body = R"({"error":"down"})"}, false},
      {{.status = 201, .body = R"({"results":[]})"}, false},
      {{.body = R"([])"}, false},
      {{.body = R"({"results":"none"})"}, false},
      {{.body = R"({"code":1})"}, false},
      {{.body = "<html>busy</html>"}, true},
  };
  for (const Case& c : cases) {
    answer(c.response);
    const std::size_t before = log.lines().size();
    fetch();
    // Checked after every case, since one bad answer that got through would also spoil the
    // starting point of the next.
    EXPECT_EQ(config.values(), (RemoteConfigValues{{"mapboxToken", "pk.cached"}})) << c.response.body;
    EXPECT_EQ(cache(), cached) << c.response.body;
    const std::string line = lineAfter(before);
    EXPECT_EQ(line.starts_with("Remote config fetch failed: "), c.logged) << c.response.body << " / " << line;
  }
  // Nothing listens on this port, so the request fails before there is any reply. Unlike an error
  // status, this is logged.
  prefs().setString(common::kBackendEndpointKey, "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  const std::size_t before = log.lines().size();
  fetch();
  EXPECT_TRUE(lineAfter(before).starts_with("Remote config fetch failed: ")) << lineAfter(before);
  EXPECT_EQ(config.remoteConfigString("mapboxToken"), "pk.cached");
}

TEST_F(RemoteConfigTest, TheCacheIsReadOnceAndADamagedOneKeepsTheValues) {
  // A refresh before any cache read has no store to save into.
  answer({.body = R"({"results":[{"key":"mapboxToken","value":"pk.remote"}]})"});
  fetch();
  // The fetched value is used in memory, but nothing reaches the preferences.
  EXPECT_EQ(cache(), std::nullopt);
  prefs().setString(kRemoteConfigCacheKey, "{not json");
  const std::size_t before = log.lines().size();
  readCache();
  EXPECT_TRUE(lineAfter(before).starts_with("Remote config cache unreadable: remote config cache: not JSON"))
      << lineAfter(before);
  // The damaged cache neither clears nor replaces what the earlier fetch brought in.
  EXPECT_EQ(config.remoteConfigString("mapboxToken"), "pk.remote");
  // The second read does nothing, not even open the store.
  prefs().setString(kRemoteConfigCacheKey, R"({"mapboxToken":"pk.other"})");
  readCache();
  // The fetch did not open the store, the first cache read did, and the second read returned
  // before reaching the provider.
  EXPECT_EQ(storeOpens, 1);
  EXPECT_EQ(config.remoteConfigString("mapboxToken"), "pk.remote");
}

TEST_F(RemoteConfigTest, CachedValuesOtherThanTextsAndOtherShapesAreSkippedSilently) {
  struct Case {
    const char* cached;
    RemoteConfigValues values;
  };
  const std::vector<Case> cases = {
      {R"({"mapboxToken":"pk.a","mapboxEnabled":true,"n":1})", {{"mapboxToken", "pk.a"}}},
      {R"(["mapboxToken"])", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    prefs().setString(kRemoteConfigCacheKey, c.cached);
    // A new object per case is needed because a configuration reads its cache once and ignores
    // later reads.
    RemoteConfig fresh([]() -> platform::Preferences& { return prefs(); });
    const std::size_t before = log.lines().size();
    testing::runTask(fresh.readRemoteConfigCache());
    EXPECT_EQ(fresh.values(), c.values) << c.cached;
    EXPECT_EQ(lineAfter(before), "") << c.cached;
  }
}

TEST_F(RemoteConfigTest, WithoutAPreferenceStoreTheRefreshStillRunsButSavesNothing) {
  // The provider throws instead of returning a store. The cache read must turn this into a log
  // line and not let it out of the task.
  RemoteConfig storeless([]() -> platform::Preferences& { throw std::runtime_error("no preference file here"); });
  const std::size_t before = log.lines().size();
  testing::runTask(storeless.readRemoteConfigCache());
  EXPECT_EQ(lineAfter(before), "Remote config cache unavailable: no preference file here");
  answer({.body = R"({"results":[{"key":"mapboxToken","value":"pk.remote"}]})"});
  testing::runTask(storeless.fetchRemoteConfig());
  EXPECT_EQ(storeless.remoteConfigString("mapboxToken"), "pk.remote");
  // The preferences are in fact reachable from the test, so an empty cache shows that the fetch
  // made no attempt to save through them.
  EXPECT_EQ(cache(), std::nullopt);
}

TEST_F(RemoteConfigTest, StartUpAwaitsTheCacheAndLeavesTheRefreshRunning) {
  prefs().setString(kRemoteConfigCacheKey, R"({"mapboxToken":"pk.cached"})");
  // The delay keeps the answer back long enough for the cached value to be seen first. Without it
  // the check after loadRemoteConfig could already meet the remote one.
  answer({.body = R"({"results":[{"key":"mapboxToken","value":"pk.remote"}]})",
          .delay = std::chrono::milliseconds(50)});
  // Returns once the cache is read, while the fetch goes on in the background of the process-wide
  // instance.
  testing::runTask(loadRemoteConfig());
  const RemoteConfig& process = RemoteConfig::instance();
  EXPECT_EQ(process.remoteConfigString("mapboxToken"), "pk.cached");
  // The loop has to run for the pending reply to be handled; the ten seconds are an upper bound,
  // not a fixed wait.
  ASSERT_TRUE(testing::runLoopUntil([&] { return process.remoteConfigString("mapboxToken") == "pk.remote"; },
                                    std::chrono::seconds(10)));
  // Waited for separately, because the values in memory may change before the cache text is
  // written.
  ASSERT_TRUE(testing::runLoopUntil([] { return cache() == R"({"mapboxToken":"pk.remote"})"; },
                                    std::chrono::seconds(10)));
}

// Covers the order of choice: the user's key when it is stored and switched on, then the remote
// token, then the built-in one. The flag in the result tells whether the token is the user's own,
// which the restart rule below relies on.
TEST_F(RemoteConfigTest, TheMapboxTokenIsTheUsersActiveKeyThenTheRemoteOneThenTheBuiltIn) {
  struct Case {
    const char* name;
    std::optional<std::string> userKey;  // none: no key stored
    bool userKeyOn;
    std::optional<std::string> remote;   // none: not in the values
    EffectiveMapboxToken expected;
  };
  const std::vector<Case> cases = {
      {"own key on", "pk.user", true, "pk.remote", {true, "pk.user"}},
      {"own key off", "pk.user", false, "pk.remote", {false, "pk.remote"}},
      {"own key off, no remote", "pk.user", false, std::nullopt, {false, kBuiltIn}},
      {"own key on but empty", "", true, "pk.remote", {false, "pk.remote"}},
      {"no own key, empty remote", std::nullopt, false, "", {false, kBuiltIn}},
  };
  for (const Case& c : cases) {
    // Refilled for every case. The callbacks hold a reference to the current case, so they are
    // valid as long as the list of cases exists.
    sessionCredentialsPort.fill(
        {.isProviderKeyActive = [&c](std::string_view id) { return id == "mapbox" && c.userKey && c.userKeyOn; },
         .credentialFor = [&c](std::string_view id) { return id == "mapbox" ? c.userKey.value_or("") : ""; }});
    RemoteConfigValues values;
    if (c.remote) values["mapboxToken"] = *c.remote;
    // The remote value is brought in through the cache, so no server answer is needed here.
    prefs().setString(kRemoteConfigCacheKey, json(values).dump());
    RemoteConfig fresh([]() -> platform::Preferences& { return prefs(); });
    testing::runTask(fresh.readRemoteConfigCache());
    EXPECT_EQ(effectiveMapboxToken(fresh), c.expected) << c.name;
  }
  // With no credentials at hand the user has no key of their own.
  sessionCredentialsPort.clear();
  EXPECT_EQ(userMapboxToken(), std::nullopt);
}

// A key change needs a restart only where the user's own key is involved: the
// map keeps the token it started with, and a remote token that changes on its
// own is simply used from the next start.
TEST(MapboxRestart, OnlyAChangeInvolvingTheUsersKeyAsksForARestart) {
  struct Case {
    const char* name;
    EffectiveMapboxToken started;
    EffectiveMapboxToken now;
    bool restart;
  };
  // A restart needs two things: the token text differs, and the old or the new one is the user's
  // own. Going from remote "pk.remote" to own "pk.user" meets both. Remote "pk.remote" to
  // "pk.newer" fails the second, and "pk.same" on both sides fails the first even though its
  // source changed.
  const std::vector<Case> cases = {
      {"own key added", {false, "pk.remote"}, {true, "pk.user"}, true},
      {"own key switched off", {true, "pk.user"}, {false, "pk.remote"}, true},
      {"own key replaced", {true, "pk.user"}, {true, "pk.other"}, true},
      {"own key unchanged", {true, "pk.user"}, {true, "pk.user"}, false},
      {"remote token changed alone", {false, "pk.remote"}, {false, "pk.newer"}, false},
      {"own key equal to the started remote token", {false, "pk.same"}, {true, "pk.same"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(mapboxTokenNeedsRestart(c.started, c.now), c.restart) << c.name;
}

}  // namespace
}  // namespace orvane::user_data
