#include "root/startup/map_to_home.h"

#include "home/desktop_menu/ports.h"
#include "home/menu/ports.h"
#include "home/page/ports.h"
#include "home/plan_qr/ports.h"
#include "home/rail/ports.h"
#include "home/status/ports.h"
#include "map/engines/providers/ui/provider_credentials_page.h"
#include "map/state/map_popup_overlay.h"
#include "map/overlays/settings_and_about/ui/about_page.h"
#include "map/selection/ui/centre_selection_layer.h"
#include "map/selection/ui/markers/marker_sharing.h"
#include "map/selection/ui/tracks/track_draw_panel.h"
#include "map/selection/ui/tracks/user_track_list_page.h"
#include "map/settings/ui/locate_button.h"
#include "map/surface/ui/add_marker_from_selection.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "platform/core/async.h"

namespace orvane::root {

void connectLayersSheetToHome() {
  home::HomeRailPort rail = home::homeRailPort.get();
  rail.toggleLayersPanel = [](QWidget* context) { map::showLayersSheet(context); };
  rail.addMarker = [](QWidget* context) { platform::runDetached(map::addMarkerFromSelection(context)); };
  rail.dismissMapPanels = [] {
    map::dismissOverlayFlow();
    map::dismissMapPopupOverlay();
  };
  home::homeRailPort.fill(std::move(rail));
}

void connectMapToHome() {
  connectLayersSheetToHome();
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildCentreSelectionLayer = [](QWidget* parent) -> QWidget* { return new map::CentreSelectionLayer(parent); };
  views.buildTrackDrawOverlay = [](QWidget* parent) -> QWidget* { return new map::TrackDrawOverlay(parent); };
  home::homePageViewsPort.fill(std::move(views));
  // The home page's ways to the layers sheet: its banners and the blurry imagery notice, the status banners.
  home::HomePageServicesPort services = home::homePageServicesPort.get();
  services.showLayersSheet = [](QWidget* context) { map::showLayersSheet(context); };
  home::homePageServicesPort.fill(std::move(services));
  home::HomeStatusMapPort status = home::homeStatusMapPort.get();
  status.openMapLayersSheet = [](QWidget* context) { map::showLayersSheet(context); };
  home::homeStatusMapPort.fill(std::move(status));
  home::HomeRailPort rail = home::homeRailPort.get();
  rail.buildCurrentLocationControl = []() -> QWidget* { return new map::LocateButton; };
  home::homeRailPort.fill(std::move(rail));
  home::HomeMenuPort menu = home::homeMenuPort.get();
  menu.userTrackListPage = [] { return new map::UserTrackListPage; };
  menu.providerCredentialsPage = [](std::optional<std::string> providerId,
                                    std::optional<std::string> section) -> QWidget* {
    return new map::ProviderCredentialsPage(std::move(providerId), std::move(section));
  };
  home::homeMenuPort.fill(std::move(menu));
  home::DesktopMenuPagesPort pages = home::desktopMenuPagesPort.get();
  pages.showAboutDialog = [](QWidget* home, const std::string& versionText) {
    map::showAboutAppDialog(home, versionText);
  };
  home::desktopMenuPagesPort.fill(std::move(pages));
  home::shareSheetPort.fill({.shareMarkerItems = [](const QWidget* context,
                                                    std::vector<user_data::UserDataItem> markers) -> QCoro::Task<> {
    return map::shareMarkerItems(context, std::move(markers));
  }});
}

}  // namespace orvane::root
