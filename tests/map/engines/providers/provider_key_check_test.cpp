/*
 * Checks how the probe of a provider's key becomes a verdict, a message and a switch setting. The
 * fixture points the provider hosts at a local server; a test registers an answer, calls check()
 * and compares the verdict and text, and the recorded requests show how the key was sent. Other
 * tests cover providers that send nothing, a port without a server, and a web-view check replaced
 * by one that throws. The last test applies verdicts to the credentials store and reads back the
 * enabled flag.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_key_check.h"
#include "map/engines/providers/ports.h"
#include "map/engines/tile_catalogue_settings.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using R = CredentialReachability;
using Response = LocalHttpServer::Response;

// The probes of a check ask the local server in place of the providers.
class ProviderKeyCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host settings are shared by the whole process, so they are copied before the change and
    // put back in TearDown(); otherwise later tests would ask a server that has gone.
    saved = providerProbeHosts();
    savedTiles = tileHostSettings();
    ProviderProbeHosts& hosts = providerProbeHosts();
    // A provider probed through the local server needs its host in this list, or its probe would
    // go to the real service. MapTiler's host is set apart because it belongs to the tile
    // settings.
    for (std::string* host : {&hosts.googleWebServices, &hosts.mapboxApi, &hosts.huaweiSite, &hosts.gpxz,
                              &hosts.timezoneDb}) {
      *host = server.baseUrl();
    }
    tileHostSettings().maptiler = server.baseUrl();
    // The check takes its texts from the view handed to it, so the view must have English messages
    // before check() runs.
    common::LocalizationScope::provide(&view, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  void TearDown() override {
    providerProbeHosts() = saved;
    tileHostSettings() = savedTiles;
  }
  CredentialCheckResult check(const std::string& provider, const std::string& key) {
    // The 15 seconds bound the wait, so a probe that gets no answer cannot hold up the run for
    // good.
    return runTask(checkProviderCredential(&view, provider, key), std::chrono::seconds(15));
  }

  LocalHttpServer server;
  QWidget view;
  ProviderProbeHosts saved;
  TileHostSettings savedTiles;
};

TEST_F(ProviderKeyCheckTest, AnswersOfTheProvidersBecomeVerdicts) {
  struct Case {
    const char* provider;
    const char* path;
    Response response;
    R reachability;
    const char* message;
  };
  // The Google and timezonedb rows set no HTTP status and are judged by the status field in the
  // JSON. Mapbox and MapTiler are judged by the HTTP status: 401 and 403 mean invalid, 503 slow,
  // 404 unreachable. A 200 with an empty body is unreachable as well.
  const Case cases[] = {
      {"google_geocoding", "/maps/api/geocode/json", {.body = R"({"status":"OK","results":[]})"}, R::working,
       "Google Geocoding is reachable and working."},
      {"google_geocoding", "/maps/api/geocode/json",
       {.body = R"({"status":"REQUEST_DENIED","error_message":"The provided API key is invalid."})"}, R::invalid,
       "REQUEST_DENIED: the request was denied. The provided API key is invalid."},
      {"google_timezone", "/maps/api/timezone/json", {.body = R"({"status":"OVER_QUERY_LIMIT"})"}, R::slow,
       "OVER_QUERY_LIMIT: quota exceeded."},
      {"mapbox", "/styles/v1/mapbox/satellite-v9", {.status = 401, .body = "{}"}, R::invalid,
       "401 Unauthorized: the access token is invalid or missing."},
      {"maptiler", "/maps/streets-v2/256/1/0/0.png", {.status = 403}, R::invalid, "The server rejected this value."},
      {"maptiler", "/maps/streets-v2/256/1/0/0.png", {.status = 503, .body = "busy"}, R::slow,
       "MapTiler responded, but the connection may be slow or unstable."},
      {"maptiler", "/maps/streets-v2/256/1/0/0.png", {.status = 404, .body = "no"}, R::unreachable,
       "MapTiler returned HTTP 404."},
      {"maptiler", "/maps/streets-v2/256/1/0/0.png", {.status = 200, .body = ""}, R::unreachable,
       "MapTiler returned HTTP 200."},
      {"timezonedb", "/v2.1/get-time-zone", {.body = R"({"status":"FAILED","message":"Invalid API key."})"},
       R::invalid, "Invalid API key."},
  };
  for (const Case& c : cases) {
    // Several rows share a path, so a pass has to replace the answer registered by an earlier one.
    server.route("GET", c.path, c.response);
    const CredentialCheckResult result = check(c.provider, "the-key");
    EXPECT_EQ(result.reachability, c.reachability) << c.provider << " " << c.response.body;
    EXPECT_EQ(result.message, c.message) << c.provider << " " << c.response.body;
  }
  // The last row is timezonedb, so this shows that its key travels in the query.
  EXPECT_NE(server.requests().back().query.find("key=the-key"), std::string::npos);
}

TEST_F(ProviderKeyCheckTest, HuaweiIsAskedWithAPostAndTheKeyAsBearer) {
  // The refusal sits in the JSON body: returnCode "6" gives an invalid key although no HTTP error
  // is set.
  server.route("POST", "/mapApi/v1/siteService/searchByText", Response{.body = R"({"returnCode":"6"})"});
  const CredentialCheckResult result = check("huawei_site", "hw-key");
  EXPECT_EQ(result.reachability, R::invalid);
  // Fatal on a mismatch, because front() on an empty list would be undefined.
  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests().front();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.header("Authorization"), "Bearer hw-key");
  EXPECT_NE(request.body.find("\"pageSize\":1"), std::string::npos);
}

TEST_F(ProviderKeyCheckTest, ProvidersWithoutAProbeSendNothing) {
  for (const char* provider : {"mapbox_terrain", "kakao_maps"}) {
    const CredentialCheckResult result = check(provider, "k");
    EXPECT_EQ(result.reachability, R::unknown);
    EXPECT_EQ(result.message, "No automatic check is available for this service yet.");
  }
  // The web-view checks refuse an implausible key before any view, and say
  // so when no view can run them.
  EXPECT_EQ(check("google_3d_tiles", "has space").reachability, R::invalid);
  EXPECT_EQ(check("cesium_ion", "x<y").message, "Cesium ion rejected this value.");
  // This key passes the plausibility test, but nothing has judged it, so the verdict is unknown
  // and not invalid.
  EXPECT_EQ(check("google_streetview", "AIzaGood").reachability, R::unknown);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(ProviderKeyCheckTest, AServerThatIsNotThereIsUnreachable) {
  // Nothing listens on this port, so the connection itself fails and there is no HTTP status to
  // judge.
  providerProbeHosts().gpxz = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort());
  const CredentialCheckResult result = check("gpxz", "k");
  EXPECT_EQ(result.reachability, R::unreachable);
  // rfind() from position 0 tests for a prefix. The rest is the text of the network error, which
  // the test leaves open.
  EXPECT_EQ(result.message.rfind("GPXZ Elevation could not be reached: ", 0), 0u) << result.message;
}

// The check's texts name the provider in the view's language, also when the
// web-view check behind it fails.
TEST_F(ProviderKeyCheckTest, TheTextsNameTheProviderInTheViewsLanguage) {
  QWidget german;
  common::LocalizationScope::provide(&german, l10n::cards::makeLocaleMessages("de"),
                                     l10n::viviz::makeLocaleMessages("de"));
  providerProbeHosts().gpxz = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort());
  const CredentialCheckResult unreachable =
      runTask(checkProviderCredential(&german, "gpxz", "k"), std::chrono::seconds(15));
  EXPECT_EQ(unreachable.message.rfind("GPXZ-Höhe konnte nicht erreicht werden: ", 0), 0u) << unreachable.message;

  testing::ScopedPortFill webChecks(providerWebChecksPort, [](ProviderWebChecksPort& port) {
    port.webMapCheck = [](const QWidget*, std::string, std::string) -> QCoro::Task<CredentialCheckResult> {
      // The co_return below is not reached, but it makes the lambda a coroutine, so the exception
      // is kept in the task and thrown when the task is awaited.
      throw std::runtime_error("no page");
      co_return CredentialCheckResult{};
    };
  });
  const CredentialCheckResult failed =
      runTask(checkProviderCredential(&german, "google_streetview", "AIzaGood"), std::chrono::seconds(15));
  EXPECT_EQ(failed.reachability, R::unreachable);
  // The check does not pass the exception on: its text ends up after the colon.
  EXPECT_EQ(failed.message, "Google Street View konnte nicht erreicht werden: no page");
}

// A check's answer can come after the card that asked for it has gone.
TEST_F(ProviderKeyCheckTest, TheTextsOfACheckOutliveTheViewThatAskedForThem) {
  // The card has no messages of its own; the English ones come from its parent, the view.
  auto* card = new QWidget(&view);
  const CredentialTexts texts = credentialTextsFor(card);
  delete card;
  // The card is already deleted here, so the texts must hold the messages themselves and not look
  // them up through the widget.
  EXPECT_EQ(texts("cred_check_working", {{"name", "GPXZ Elevation"}}), "GPXZ Elevation is reachable and working.");
  EXPECT_EQ(texts("cred_check_none_available", {}), "No automatic check is available for this service yet.");
}

TEST(ApplyCheckVerdict, SwitchesTheKeyByTheVerdict) {
  testing::ScopedInMemorySecureStore keyring;
  ProviderCredentialsStore& store = ProviderCredentialsStore::instance();
  struct Case {
    bool before;
    R verdict;
    bool after;
  };
  // Working and slow switch a key on and invalid switches it off. Unreachable leaves an enabled
  // key on, and unknown keeps either setting.
  const Case cases[] = {{false, R::working, true},    {false, R::slow, true},  {true, R::invalid, false},
                        {true, R::unreachable, true}, {false, R::unknown, false}, {true, R::unknown, true}};
  for (const Case& c : cases) {
    // Set anew for each row, since the singleton still holds the flag left by the row before.
    store.setProviderEnabled("gpxz", c.before);
    applyCheckVerdict(store, "gpxz", c.verdict);
    EXPECT_EQ(store.providerEnabledFlag("gpxz"), c.after) << reachabilityName(c.verdict);
    // The verdict is stored in each case, also when the switch stays as it was.
    EXPECT_EQ(store.storedProviderReachability("gpxz"), std::string(reachabilityName(c.verdict)));
  }
}

}  // namespace
}  // namespace orvane::map
