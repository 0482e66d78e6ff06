/*
 * Puts the map's widgets and commands into the ports through which the home shell calls them. The
 * home ports for views, rail, menus, services and status are copied, given the functions set here
 * and filled again, so their other fields keep what they had. The views and rail ports go through
 * this twice, once in a helper and once in connectMapToHome(). The chooser and share sheet ports
 * are filled whole.
 */
#include "root/startup/map_to_home.h"

#include "common/l10n/message_lookup.h"
#include "home/desktop_menu/ports.h"
#include "home/menu/ports.h"
#include "home/page/ports.h"
#include "home/plan_qr/ports.h"
#include "home/rail/ports.h"
#include "home/shell/home_page_slot.h"
#include "home/status/ports.h"
#include "map/engines/providers/ui/provider_credentials_page.h"
#include "map/overlays/controller/ui/candidate_chooser_sheet.h"
#include "map/overlays/settings_and_about/ui/about_page.h"
#include "map/selection/ports.h"
#include "map/selection/ui/centre_selection_layer.h"
#include "map/selection/ui/markers/marker_edit_commands.h"
#include "map/selection/ui/markers/marker_sharing.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/selection/ui/tracks/track_draw_panel.h"
#include "map/selection/ui/tracks/user_track_list_page.h"
#include "map/settings/ui/locate_button.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/ui/add_marker_from_selection.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/markers/marker_clipboard.h"

namespace orvane::root {
namespace {

// The home map's selection sheets in the home page: their host, the tap
// chooser over the home page (in its language), and the Edit menu's marker
// commands.
void connectSelectionSheets() {
  // This is a copy: the changes take hold only with fill() below, and fields not named here are
  // written back as they were.
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildSelectionSheetHost = [](QWidget* parent) -> QWidget* { return new map::SelectionSheetHost(parent); };
  views.placeSelectionSheet = [](QWidget* host, QRect area, int bottomCover) {
    // The host comes back as a plain QWidget, so the cast finds out whether it is the selection
    // host; null or another widget is left alone.
    if (auto* sheets = dynamic_cast<map::SelectionSheetHost*>(host)) sheets->place(area, bottomCover);
  };
  home::homePageViewsPort.fill(std::move(views));
  map::selectionChooserPort.fill({
      .showCandidateChooser =
          [](std::vector<map::SelectionCandidate> candidates, std::string title) {
            // The chooser's arguments bring no widget, so the current home page is looked up at
            // each call. Without one the candidates are dropped and a log line is written.
            QWidget* const page = home::currentHomePage();
            if (page == nullptr) {
              platform::logLine("[home-map] no home page for the candidate chooser");
              return;
            }
            // The selection code doesn't wait for the sheet, so its coroutine runs detached.
            platform::runDetached(map::showCandidateChooserSheet(page, std::move(candidates), std::move(title)));
          },
      .messageText =
          [](const std::string& key) -> std::string {
            QWidget* const page = home::currentHomePage();
            // The page may be missing or may not stand under a localization scope; both are
            // checked before the lookup, and either gives an empty text.
            if (page == nullptr || common::LocalizationScope::nearest(page) == nullptr) return {};
            return common::appMessagesOf(page)->message(key);
          },
  });
  home::DesktopMenuEditPort edit = home::desktopMenuEditPort.get();
  // The edit commands ignore the widget they are given, since they work on the map's own
  // selection.
  edit.selectSimilarMarkers = [](QWidget*) { map::selectMarkersLikeTheSelected(); };
  edit.cutSelectedMarker = [](QWidget*) { return map::cutSelectedMarker(); };
  edit.markerClipboardRevision = [] { return user_data::markerClipboardRevision().value(); };
  edit.copySelectedMarker = [](QWidget*) { return map::copySelectedMarker(); };
  home::desktopMenuEditPort.fill(std::move(edit));
}

}  // namespace

// Sets three of the rail's functions and leaves the others, among them the location control that
// connectMapToHome() adds afterwards.
void connectLayersSheetToHome() {
  home::HomeRailPort rail = home::homeRailPort.get();
  rail.toggleLayersPanel = [](QWidget* context) { map::showLayersSheet(context); };
  // Adding a marker is a coroutine and the rail's function returns at once, so it runs detached.
  rail.addMarker = [](QWidget* context) { platform::runDetached(map::addMarkerFromSelection(context)); };
  rail.dismissMapPanels = [] {
    map::dismissOverlayFlow();
    map::dismissMapPopupOverlay();
  };
  home::homeRailPort.fill(std::move(rail));
}

// The helpers run first, and the ports they share with this function are read only after that.
// Each later copy thus holds the helpers' functions, and filling it back loses none of them.
void connectMapToHome() {
  connectLayersSheetToHome();
  connectSelectionSheets();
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
  // The rail has to be read anew here: a copy taken before connectLayersSheetToHome() would wipe
  // out its three functions when filled back.
  home::HomeRailPort rail = home::homeRailPort.get();
  // The button is made without a parent, so the rail has to place it in its own widget tree.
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
  // Filled without reading it first, so anything put in this port earlier is replaced. The
  // function hands the sharing task straight to its caller, who has to await it.
  home::shareSheetPort.fill({.shareMarkerItems = [](const QWidget* context,
                                                    std::vector<user_data::UserDataItem> markers) -> QCoro::Task<> {
    return map::shareMarkerItems(context, std::move(markers));
  }});
}

}  // namespace orvane::root
