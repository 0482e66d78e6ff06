#include "root/startup/install_map_layers.h"

#include <utility>

#include "common/l10n/message_lookup.h"
#include "home/banners/home_banner_center.h"
#include "home/menu/home_menu_actions.h"
#include "home/rail/ports.h"
#include "home/tour/feature_anchor_registry.h"
#include "map/pins/alignment_watcher.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/home_map_settings_restore.h"
#include "map/surface/ui/add_marker_from_selection.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "map/surface/windy_layer_choices.h"
#include "platform/core/async.h"
#include "user_data/items/ports.h"
#include "user_data/plans/ports.h"

namespace orvane::root {

namespace {

constexpr const char* kMapSourceBannerId = "map_source";

QString viviz(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

}  // namespace

home::HomeBanner buildMapSourceBanner(map::MapSourceBannerRequest request) {
  std::function<void()> retry = std::move(request.onRetry);
  return {
      .id = kMapSourceBannerId,
      .icon = "map_outlined",
      .title = [](const QWidget* context) { return viviz(context, "main_status_google_tile_fallback"); },
      .message = [message = std::move(request.message)](const QWidget*) { return message; },
      .actions = {{.label = [](const QWidget* context) { return viviz(context, "raster_map_retry_tiles"); },
                   .icon = "refresh",
                   .run = home::bannerActionStep([retry](QWidget*) {
                     if (retry) retry();
                   }),
                   .dismissesBanner = false},
                  {.label = [](const QWidget* context) { return viviz(context, "raster_map_sources"); },
                   .icon = "layers_outlined",
                   .run = home::bannerActionStep([](QWidget* context) { map::showLayersSheet(context); }),
                   .dismissesBanner = true}},
      .priority = 1,
      .rememberDismissal = false,
      .transient = false,
  };
}

void installMapLayersPorts() {
  map::mapLayersShellPort.fill({
      .postMapSourceBanner = [](map::MapSourceBannerRequest request) {
        home::postHomeBanner(buildMapSourceBanner(std::move(request)));
      },
      .removeMapSourceBanner = [] { home::removeHomeBanner(kMapSourceBannerId); },
      .registerAnchor = [](std::string id, QWidget* control, std::function<void()> activator) {
        home::registerFeatureAnchor(std::move(id), control, std::move(activator));
      },
      .unregisterAnchor = home::unregisterFeatureAnchor,
      .openLayersSheet = [](QWidget* context) { map::showLayersSheet(context); },
      .openProviderCredentialsPage =
          [](const QWidget* context, std::optional<std::string> focusProvider, std::string focusCategory) {
            home::openProviderCredentials(context, std::move(focusProvider), std::move(focusCategory));
          },
  });

  home::HomeRailPort rail = home::homeRailPort.get();
  rail.toggleLayersPanel = [](QWidget* context) { map::showLayersSheet(context); };
  if (!rail.addMarker) {
    rail.addMarker = [](QWidget* context) { platform::runDetached(map::addMarkerFromSelection(context)); };
  }
  rail.dismissMapPanels = [] {
    map::dismissOverlayFlow();
    map::dismissMapPopupOverlay();
  };
  home::homeRailPort.fill(std::move(rail));

  user_data::SettingsSnapshotReloadPort reloads = user_data::settingsSnapshotReloadPort.filled()
                                                      ? user_data::settingsSnapshotReloadPort.get()
                                                      : user_data::SettingsSnapshotReloadPort{};
  reloads.reloadHomeMapLayers = [] {
    map::restoreHomeMapLayerFlags();
    map::restoreWindyLayerChoices();
  };
  user_data::settingsSnapshotReloadPort.fill(std::move(reloads));

  user_data::HomePlanShellPort plans = user_data::homePlanShellPort.get();
  plans.dismissMapPopupOverlay = map::dismissMapPopupOverlay;
  user_data::homePlanShellPort.fill(std::move(plans));

  // The controller knows the camera's target and zoom; the map view reports
  // no bearing or tilt to it, so the camera is saved north up and flat.
  map::startAlignmentWatcher();

  map::restoreHomeMapSettings([] {
    return map::HomeMapCameraReading{.target = map::homeMapCamera().currentCameraTarget(),
                                     .zoom = map::homeMapCamera().currentCameraZoom()};
  });
}

}  // namespace orvane::root
