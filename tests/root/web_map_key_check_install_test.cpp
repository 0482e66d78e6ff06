/*
 * Checks that registering the web map key check fills the empty slot of a shared port while
 * leaving the other slot alone, and that a Google Maps check then runs through to its result. A
 * recorded web page takes the place of a real one: the test reads the script host from its user
 * scripts, then plays the page's part by finishing the load and sending a ready message. The
 * result comes back through a shared optional that the event loop polls.
 */
#include "map/provider_credentials_registration.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/providers/ports.h"
#include "map/engines/providers/provider_key_check.h"
#include "map/surface/google_maps_web_surface.h"
#include "support/async_test_helpers.h"
#include "support/recording_web_page.h"
#include "support/scoped_port_fill.h"

namespace orvane::root {
namespace {

using namespace std::chrono_literals;
using map::CredentialCheckResult;
using map::CredentialReachability;

// Both parameters are taken by value, so the coroutine's frame holds its own share of the result
// and can still write it if the test has returned early.
QCoro::Task<> keepCheck(QCoro::Task<CredentialCheckResult> task,
                        std::shared_ptr<std::optional<CredentialCheckResult>> result) {
  *result = co_await task;
}

// The installed check loads the Maps script from the home map's script host
// and keeps a 3D-tiles check that was filled before it.
TEST(WebMapKeyCheckInstall, TheGoogleMapsCheckUsesTheHomeMapsScriptHost) {
  testing::RecordingWebPages pages;
  bool threeDTilesAsked = false;
  testing::ScopedPortFill<map::ProviderWebChecksPort> earlier(
      map::providerWebChecksPort, [&](map::ProviderWebChecksPort& port) {
        // Emptied first, so that a filled webMapCheck after the registration can only come from
        // the registration.
        port.webMapCheck = {};
        port.threeDTilesCheck = [&](const QWidget*, std::string, std::string) -> QCoro::Task<CredentialCheckResult> {
          threeDTilesAsked = true;
          co_return CredentialCheckResult{};
        };
      });
  const std::string savedHost = map::desktopMapSettings().googleMapsScriptHost;
  // Set before both the registration and the check, and distinctive enough to be recognised in the
  // page's scripts below.
  map::desktopMapSettings().googleMapsScriptHost = "http://127.0.0.1:9/";
  map::registerWebMapKeyCheck();
  ASSERT_TRUE(map::providerWebChecksPort.get().webMapCheck);
  ASSERT_TRUE(map::providerWebChecksPort.get().threeDTilesCheck) << "the other check is kept";

  QWidget window;
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  window.resize(400, 300);
  window.show();
  // Stays empty until the check completes, so has_value() doubles as the completion signal.
  auto result = std::make_shared<std::optional<CredentialCheckResult>>();
  keepCheck(map::checkProviderCredential(&window, "google_maps_js", "AIzaSyExampleKey"), result);
  ASSERT_TRUE(testing::runLoopUntil([&] { return pages.last() != nullptr; }, 30s));
  EXPECT_TRUE(pages.last()->userScripts().contains("window.orvaneScriptHost = 'http://127.0.0.1:9/';"))
      << pages.last()->userScripts().join('\n').toStdString();
  pages.last()->finishLoad();
  // The check's answer is awaited only after this message, which stands for the map script
  // reporting itself ready.
  pages.last()->callHandler("Orvane", {R"({"type":"ready","data":{}})"});
  ASSERT_TRUE(testing::runLoopUntil([&] { return result->has_value(); }, 30s));
  EXPECT_EQ((*result)->reachability, CredentialReachability::working);
  EXPECT_EQ((*result)->message, "Google Maps is reachable and working.");
  // The stub would have set the flag, so a google_maps_js check must not go through the 3D-tiles
  // slot.
  EXPECT_FALSE(threeDTilesAsked);
  map::desktopMapSettings().googleMapsScriptHost = savedHost;
}

}  // namespace
}  // namespace orvane::root
