#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::platform {
class Listenable;
}  // namespace orvane::platform

namespace orvane::home {

// What the home status banners need of the home map, its engines and tile
// sources. Until the map provides them, the port stays empty: the Google
// tiles banner is never shown (no Google tiles are drawn), a reconnection
// runs no map steps and a tile retry has nothing to reload; each such step
// says so in the log.
struct HomeStatusMapPort {
  // The notifiers of the base-map engine choice, the home map style and the
  // Google-tiles-unreachable flag, which the Google tiles banner follows.
  std::function<std::vector<platform::Listenable*>()> tileInputs{};
  // The base-map engine choice by member name ("google", ...).
  std::function<std::string()> baseMapEngine{};
  // The home map style by member name; none until one is chosen.
  std::function<std::optional<std::string>()> homeMapStyle{};
  // Whether the device is online but Google's tile servers do not answer.
  std::function<bool()> googleTilesUnreachable{};
  // The map's steps when the network is back: it reloads its tiles and
  // decides again where Google tiles come from when it had decided before.
  // The pending user data is uploaded after them by the retry itself.
  std::function<void()> runReconnectionSteps{};
  // Decides again (when `force`) whether Google tiles come through the
  // mirror or the official host.
  std::function<QCoro::Task<>(bool force)> detectGoogleTileRegion{};
  // Replaces the home map's Google raster tile overlays for the current style.
  std::function<void()> refreshGoogleTileOverlays{};
  // Asks the home map to reload the tiles of an overlay.
  std::function<void(const std::string& overlayId)> reloadTileOverlay{};
  // Closes the map's floating panels and opens its layers sheet.
  std::function<void(QWidget* context)> openMapLayersSheet{};
};
inline common::Port<HomeStatusMapPort> homeStatusMapPort{"home/status/HomeStatusMapPort",
                                                         common::PortNeed::optional};

// What the offline and failed-sync banners' retries need of the user-data
// sync. While a member is empty its retry uploads nothing and says so in the log.
struct HomeStatusSyncPort {
  // Uploads the pending local changes; completes when that run has ended.
  std::function<QCoro::Task<>()> syncPendingUserData{};
  // Starts a new sync of all user data.
  std::function<void()> syncAllUserData{};
};
inline common::Port<HomeStatusSyncPort> homeStatusSyncPort{"home/status/HomeStatusSyncPort",
                                                           common::PortNeed::optional};

// The root view's messages, in which the sync's background work is told;
// none before the first screen, and while the member is empty, when the
// sync's texts are the English fallback.
struct HomeStatusRootPort {
  std::function<std::shared_ptr<const common::AppLocalizations>()> appMessages{};
};
inline common::Port<HomeStatusRootPort> homeStatusRootPort{"home/status/HomeStatusRootPort",
                                                           common::PortNeed::optional};

}  // namespace orvane::home
