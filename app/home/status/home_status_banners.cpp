/*
 * Decides when the two home banners are up and carries out their retries. Changes of the online
 * flag, the internet probe and the map's tile inputs call the sync functions, which work out their
 * condition anew from the current values and then post or remove a banner by its id. The map and
 * the user-data sync are reached through ports, and a retry logs and passes over a step whose
 * member is empty. The tile inputs are read once at the start, so the map port has to be filled
 * before startHomeStatusBanners for them to be followed.
 */
#include "home/status/home_status_banners.h"

#include <QString>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "home/banners/home_banner_center.h"
#include "home/status/ports.h"
#include "map/surface/internet_probe.h"
#include "map/state/tile_retry_state.h"
#include "platform/core/async.h"
#include "platform/core/listener_handle.h"
#include "platform/core/log.h"

namespace orvane::home {
namespace {

constexpr std::string_view kOfflineId = "offline";
constexpr std::string_view kGoogleTilesId = "google_tiles";

// The key moves into the closure and is looked up at each call with the context passed then, so
// the text is not fixed when the banner is built.
std::function<QString(const QWidget*)> vivizText(std::string key) {
  return [key = std::move(key)](const QWidget* context) {
    return QString::fromStdString(common::appMessagesOf(context)->message(key));
  };
}

std::function<QString(const QWidget*)> cardsText(std::string key) {
  return [key = std::move(key)](const QWidget* context) {
    return QString::fromStdString(common::appLocalizationsOf(context)->message(key));
  };
}

// Online as far as the banners go: the device reports a connection and the
// home map's probe did not find the internet missing.
bool appOnline() { return common::onlineFlag().value() && !map::internetUnreachable().value(); }

// The listeners of the started banners; empty until the start.
std::vector<platform::ListenerHandle>& statusListeners() {
  // Never deleted, so the handles are not destroyed among the other statics at exit.
  static auto* listeners = new std::vector<platform::ListenerHandle>();
  return *listeners;
}

void logUnavailable(std::string_view step) {
  platform::logLine("[home status] " + std::string(step) + ": not available without the home map");
}

}  // namespace

// Compares whole names, case included: "googleTerrain" matches, "google" alone does not.
bool isGoogleRasterStyle(std::string_view styleName) {
  static constexpr std::array<std::string_view, 6> kStyles = {
      "googleStandard",         "googleSatellite",         "googleTerrain",
      "googleOfficialStandard", "googleOfficialSatellite", "googleOfficialTerrain"};
  return std::find(kStyles.begin(), kStyles.end(), styleName) != kStyles.end();
}

void startHomeStatusBanners() {
  std::vector<platform::ListenerHandle>& listeners = statusListeners();
  // A non-empty list marks the banners as started. The online flag's listener is added in every
  // start, so the mark holds even when the port gives no tile inputs.
  if (!listeners.empty()) return;
  // The listeners stay for the life of the run.
  listeners.push_back(common::onlineFlag().addListener([] { syncOfflineBanner(); }));
  // Both banners depend on appOnline(), which reads this probe, so a change has to sync both.
  listeners.push_back(map::internetUnreachable().addListener([] {
    syncOfflineBanner();
    syncGoogleTilesBanner();
  }));
  listeners.push_back(common::onlineFlag().addListener([] { syncGoogleTilesBanner(); }));
  if (const auto& inputs = homeStatusMapPort.get().tileInputs) {
    for (platform::Listenable* input : inputs()) {
      listeners.push_back(input->addListener([] { syncGoogleTilesBanner(); }));
    }
  }
  // The listeners act on later changes; a condition that holds already is shown by these two
  // calls.
  syncOfflineBanner();
  syncGoogleTilesBanner();
}

// Empties the very list that the start checks, which lets it run again. Banners already posted
// stay up.
void resetHomeStatusBannersForTesting() { statusListeners().clear(); }

void syncOfflineBanner() {
  if (appOnline()) {
    home::removeHomeBanner(kOfflineId);
    return;
  }
  // Posts only when absent. Otherwise a change while still offline would put the plain text back
  // over the failed-retry form that retryOffline() posted.
  if (!home::hasHomeBanner(kOfflineId)) home::postHomeBanner(offlineBanner(false));
}

void syncGoogleTilesBanner() {
  const HomeStatusMapPort& map = homeStatusMapPort.get();
  // Each port member is tested before it is called, because calling an empty std::function throws.
  // With engine "google", style "googleTerrain" and failing tiles the banner shows; with engine
  // "mapbox" the chain stops at the second comparison and the banner is removed.
  const bool show = appOnline() && map.baseMapEngine && map.baseMapEngine() == "google" &&
                    map.homeMapStyle && [&] {
                      const std::optional<std::string> style = map.homeMapStyle();
                      return style && isGoogleRasterStyle(*style);
                    }() &&
                    map.googleTilesUnreachable && map.googleTilesUnreachable();
  if (show) {
    home::postHomeBanner(googleTilesBanner());
  } else {
    home::removeHomeBanner(kGoogleTilesId);
  }
}

// Both forms share one id, so the failed form takes the place of the first. The retry leaves the
// banner up; syncOfflineBanner() removes it once appOnline() holds.
home::HomeBanner offlineBanner(bool retryFailed) {
  return {
      .id = std::string(kOfflineId),
      .icon = "wifi_off",
      .title = vivizText("main_status_no_network"),
      .message = vivizText(retryFailed ? "net_offline_retry_failed" : "net_offline_reason"),
      .actions = {{.label = cardsText("action_retry"),
                   .icon = "refresh",
                   .run = [](QWidget*) -> QCoro::Task<> { co_await retryOffline(); },
                   .dismissesBanner = false}},
      .priority = 2,
      .rememberDismissal = false,
      .transient = false,
  };
}

// Takes one of three paths after the refresh. Connected but with the probe finding no internet, it
// only requests the tiles again; connected otherwise, it runs the map's steps and uploads the
// pending data; still offline, it changes the banner's text.
QCoro::Task<> retryOffline() {
  common::refreshOnlineFlag();
  // The map's tiles failed with no internet: they are tried again, and the
  // map's probe decides anew whether the banner stays.
  if (map::internetUnreachable().value() && !common::isDeviceOffline()) {
    // The request is a counter, so every retry sets a different value: 4 becomes 5, where a plain
    // true set twice would be no change.
    map::baseTileRetryRequests().setValue(map::baseTileRetryRequests().value() + 1);
    co_return;
  }
  if (!common::isDeviceOffline()) {
    if (const auto& steps = homeStatusMapPort.get().runReconnectionSteps) {
      steps();
    } else {
      logUnavailable("reconnection steps");
    }
    syncGoogleTilesBanner();
    // Copied, not referenced: a coroutine lambda uses its closure while suspended, and the copy
    // keeps that alive even if the port is filled again meanwhile.
    if (const auto sync = homeStatusSyncPort.get().syncPendingUserData) {
      co_await sync();
    } else {
      platform::logLine("[home status] retry: the user-data sync is not available");
    }
    co_return;
  }
  // A banner that has gone in the meantime is not brought back by a failed retry.
  if (home::hasHomeBanner(kOfflineId)) home::postHomeBanner(offlineBanner(true));
}

home::HomeBanner googleTilesBanner() {
  return {
      .id = std::string(kGoogleTilesId),
      .icon = "error",
      .title = vivizText("main_status_google_tile_fallback"),
      .message = vivizText("net_google_tile_fallback_reason"),
      .actions = {{.label = cardsText("action_retry"),
                   .icon = "refresh",
                   .run = [](QWidget*) -> QCoro::Task<> { co_await retryGoogleTiles(); },
                   .dismissesBanner = false},
                  {.label = vivizText("raster_map_sources"),
                   .icon = "layers",
                   .run = home::bannerActionStep([](QWidget* context) {
                     // The port is read at the press, so an opener filled after the banner was
                     // built is still found.
                     if (const auto& open = homeStatusMapPort.get().openMapLayersSheet) {
                       open(context);
                     } else {
                       logUnavailable("map layers sheet");
                     }
                   }),
                   .dismissesBanner = true}},
      .priority = 1,
      .rememberDismissal = false,
      .transient = false,
  };
}

void resetTileRetries() {
  map::TileRetryState& state = map::TileRetryState::instance();
  // Cancelled before the reloads: done after them, it could also drop retries that the reloads had
  // just caused.
  state.cancelRetries();
  const auto& reload = homeStatusMapPort.get().reloadTileOverlay;
  for (const std::string& id : state.fetchedOverlayIds()) {
    if (reload) {
      reload(id);
    } else {
      logUnavailable("reload of tile overlay " + id);
    }
  }
}

// The detection is awaited before the overlays are refreshed, so that they are replaced with its
// result already decided. A step without a port member is logged and the next one still runs.
QCoro::Task<> retryGoogleTiles() {
  resetTileRetries();
  if (const auto detect = homeStatusMapPort.get().detectGoogleTileRegion) {
    co_await detect(true);
  } else {
    logUnavailable("Google tile region");
  }
  if (const auto& refresh = homeStatusMapPort.get().refreshGoogleTileOverlays) {
    refresh();
  } else {
    logUnavailable("Google tile overlays");
  }
  // Repeated because the detection suspends: tiles fetched meanwhile may have failed and queued
  // new retries.
  resetTileRetries();
}

}  // namespace orvane::home
