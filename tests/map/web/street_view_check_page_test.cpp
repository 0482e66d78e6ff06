// The hidden web-map key check in the browser engine: the real map page
// loads a stand-in map script from the local server, chosen by the key, and
// the check reads the page's reports. Nothing here reaches the internet.
#include <gtest/gtest.h>

#include <QUrlQuery>
#include <QWidget>
#include <string>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/providers/core/credential_verdicts.h"
#include "map/engines/providers/ports.h"
#include "map/engines/providers/provider_key_check.h"
#include "map/engines/street_view_check.h"
#include "map/state/home_map_controller.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using R = CredentialReachability;

// "AIzaWorking" draws a map whose tiles load, "AIzaRejected" calls the
// page's key-failure hook as the Maps script does for a refused key, and
// "AIzaSilent" never answers.
std::string mapScript(const std::string& key) {
  if (key == "AIzaRejected") return "window.gm_authFailure();";
  if (key == "AIzaSilent") return "";
  return R"(
window.google = { maps: {
  Map: function (element, options) {
    var centre = options.center, zoom = options.zoom;
    this.getCenter = function () { return { lat: function () { return centre.lat; }, lng: function () { return centre.lng; } }; };
    this.getZoom = function () { return zoom; };
    this.addListener = function () {};
  },
  event: { addListenerOnce: function (map, name, step) { setTimeout(step, 0); } }
} };
orvaneApiLoaded();
)";
}

TEST(StreetViewCheckPageTest, AWorkingARejectedAndASilentKey) {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  platform::web::installQtWebPages();
  testing::LocalHttpServer server;
  server.route("GET", "/maps/api/js", [](const testing::RecordedRequest& request) {
    const QUrlQuery query(QString::fromStdString(request.query));
    return testing::LocalHttpServer::Response{.headers = {{"Content-Type", "text/javascript"}},
                                              .body = mapScript(query.queryItemValue("key").toStdString())};
  });
  // As start-up fills it, with the local server as the script host.
  testing::ScopedPortFill<ProviderWebChecksPort> checks(providerWebChecksPort, [&](ProviderWebChecksPort& port) {
    port.webMapCheck = [&](const QWidget* view, std::string providerId, std::string key) {
      return runStreetViewCheck(view, std::move(providerId), std::move(key), credentialTextsFor(view),
                                {.scriptHost = QString::fromStdString(server.baseUrl() + "/"), .limit = 4s});
    };
  });
  HomeMapController& controller = HomeMapController::instance();
  controller.resetForTesting();

  QWidget window;
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  window.resize(600, 400);
  auto* card = new QWidget(&window);
  card->setGeometry(window.rect());
  window.show();

  struct Case {
    const char* provider;
    const char* key;
    R reachability;
    const char* ending;
    std::size_t scriptRequests;
    bool namesProvider = true;
  };
  const Case cases[] = {
      {"google_maps_js", "AIzaWorking", R::working, " is reachable and working.", 1},
      {"google_maps_js", "AIzaRejected", R::invalid, " rejected this value.", 1},
      // A Street View key the map script refuses says so in Google's words.
      {"google_streetview", "AIzaRejected", R::invalid, "Google authentication failed.", 1, false},
      {"google_maps_js", "AIzaSilent", R::unreachable, " is not reachable from your current network.", 1},
      // Not a key at all: refused before any page loads.
      {"google_streetview", "AIza Two Words", R::invalid, " again.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::size_t before = server.requestCount("/maps/api/js");
    const CredentialCheckResult result = testing::runTask(checkProviderCredential(card, c.provider, c.key), 60s);
    EXPECT_EQ(result.reachability, c.reachability) << result.message;
    EXPECT_TRUE(QString::fromStdString(result.message).endsWith(QLatin1String(c.ending))) << result.message;
    if (c.namesProvider) {
      EXPECT_TRUE(QString::fromStdString(result.message).contains(QString::fromStdString(providerNameOf(c.provider))))
          << result.message;
    }
    EXPECT_EQ(server.requestCount("/maps/api/js") - before, c.scriptRequests);
    EXPECT_EQ(controller.camera().attachedMapView(), nullptr) << "the home map never gets the hidden map";
    EXPECT_TRUE(testing::runLoopUntil(
        [&] { return window.findChild<QWidget*>(QStringLiteral("street_view_check")) == nullptr; }, 30s))
        << "the hidden map goes with the check";
  }
  controller.resetForTesting();
  platform::web::setWebPageHostFactory({});
}

}  // namespace
}  // namespace orvane::map
