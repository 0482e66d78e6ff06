#include "root/startup/install_selection_sheets.h"

#include "common/l10n/message_lookup.h"
#include "home/desktop_menu/ports.h"
#include "home/menu/home_menu_actions.h"
#include "home/page/ports.h"
#include "home/shell/home_page_slot.h"
#include "map/overlays/controller/ui/candidate_chooser_sheet.h"
#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/selection/ui/aircraft/aircraft_sheet.h"
#include "map/selection/ui/building_area/building_area_sheet.h"
#include "map/selection/ui/camera/camera_pin_panel.h"
#include "map/selection/ui/location/location_sheet.h"
#include "map/selection/ui/markers/marker_sharing.h"
#include "map/selection/ui/markers/marker_sheet_body.h"
#include "map/selection/ui/markers/marker_sheets.h"
#include "map/selection/ui/markers/ports.h"
#include "map/selection/ui/plans/plan_shot_sheet.h"
#include "map/selection/ui/public_marker/public_marker_sheet.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/tracks/track_sheet.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/home_map/ports.h"
#include "user_data/markers/marker_clipboard.h"
#include "user_data/markers/core/marker_icon_color.h"
#include "user_data/plans/ports.h"
#include "viewfinder/models/model_textures_directory.h"

namespace orvane::root {
namespace {

// The sheet body of the selected user marker, when its sheet is shown.
map::MarkerSheetBody* selectedMarkerBody() {
  const auto sid = map::selectedMarkerSid().value();
  if (!sid) return nullptr;
  for (map::MarkerSheetBody* body : map::openMarkerSheetBodies()) {
    if (body->options().record && body->options().record->sid == *sid) return body;
  }
  return nullptr;
}

// The edit menu's marker commands act on the sheet of the selected marker.
void installMarkerEditCommands() {
  home::DesktopMenuEditPort edit = home::desktopMenuEditPort.get();
  edit.selectSimilarMarkers = [](QWidget*) {
    if (map::MarkerSheetBody* body = selectedMarkerBody()) platform::runDetached(body->runMarkerSelectAll());
  };
  edit.cutSelectedMarker = [](QWidget*) -> QCoro::Task<> {
    if (map::MarkerSheetBody* body = selectedMarkerBody()) co_await body->deleteMarkerFromSheet(true);
  };
  edit.markerClipboardRevision = [] { return user_data::markerClipboardRevision().value(); };
  edit.copySelectedMarker = [](QWidget* home) -> QCoro::Task<bool> {
    map::MarkerSheetBody* body = selectedMarkerBody();
    if (body == nullptr) co_return false;
    (void)home;
    co_await body->copyMarkerFromSheet();
    co_return true;
  };
  home::desktopMenuEditPort.fill(std::move(edit));
}

}  // namespace

void registerSelectionSheets(map::SelectionSheetRegistry& registry) {
  map::registerPublicMarkerSheets(registry);
  map::registerBuildingAreaSheets(registry);
  map::registerCameraPinSheets(registry);
  map::registerLocationSheets(registry);
  map::registerMarkerSheets(registry);
  map::registerTrackSheets(registry);
  map::registerAircraftSheets(registry);
  map::registerPlanShotSheets(registry);
}

void installSelectionSheetPorts() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildSelectionSheetHost = [](QWidget* parent) -> QWidget* { return new map::SelectionSheetHost(parent); };
  views.placeSelectionSheet = [](QWidget* host, QRect area, int bottomCover) {
    if (auto* sheets = dynamic_cast<map::SelectionSheetHost*>(host)) sheets->place(area, bottomCover);
  };
  home::homePageViewsPort.fill(std::move(views));

  map::HomeSelectionShellPort shell = map::homeSelectionShellPort.get();
  shell.runHomeRefreshCallbacks = [] { home::runHomeRefreshCallbacks(); };
  map::homeSelectionShellPort.fill(std::move(shell));

  // The selection is the one of the home map's model, whoever asks.
  home::HomeBackLayersPort back = home::homeBackLayersPort.get();
  back.hasHomeSelection = [] { return map::hasMapSelection(); };
  back.clearHomeSelections = [] { map::clearPinSelections(); };
  home::homeBackLayersPort.fill(std::move(back));
  map::HomeMapSurfacePort surface = map::homeMapSurfacePort.get();
  surface.clearHomeSelections = [] { map::clearPinSelections(); };
  surface.toggleMapCentreSelection = [] {
    if (map::mapCentreSelected().value()) {
      map::clearSelectedLocationFlag();
    } else {
      map::selectMapCentre();
    }
  };
  if (!surface.longPress) surface.longPress = [](common::GeoPoint point) { map::selectMapLocation(point); };
  map::homeMapSurfacePort.fill(std::move(surface));
  user_data::HomeMapSelectionPort dot = user_data::homeMapSelectionPort.get();
  dot.selectMapLocation = [](const common::GeoPoint& point, const std::optional<std::string>& name, bool isDevice,
                             bool followsDevice) {
    map::selectMapLocation(point, name, std::nullopt, isDevice, followsDevice);
  };
  user_data::homeMapSelectionPort.fill(std::move(dot));

  map::SelectionPanelServicesPort panels = map::selectionPanelServicesPort.get();
  panels.markerIconColor = [](int code) { return user_data::markerIconColor(code); };
  map::selectionPanelServicesPort.fill(std::move(panels));

  map::MarkerSheetsHomePort markerHome = map::markerSheetsHomePort.get();
  markerHome.modelTexturesFolder = [] { return viewfinder::modelTexturesDirectory(); };
  map::markerSheetsHomePort.fill(std::move(markerHome));
  // Plan documents are shared the way marker files are.
  user_data::PlanExportPort planExport = user_data::planExportPort.get();
  planExport.shareTextFile = &map::shareTextFile;
  user_data::planExportPort.fill(std::move(planExport));
  // The tap chooser stands over the home page and speaks its language.
  map::SelectionMapServicesPort mapServices = map::selectionMapServicesPort.get();
  mapServices.showCandidateChooser = [](std::vector<map::SelectionCandidate> candidates, std::string title) {
    QWidget* const page = home::currentHomePage();
    if (page == nullptr) {
      platform::logLine("[home-map] no home page for the candidate chooser");
      return;
    }
    platform::runDetached(map::showCandidateChooserSheet(page, std::move(candidates), std::move(title)));
  };
  mapServices.messageText = [](const std::string& key) -> std::string {
    QWidget* const page = home::currentHomePage();
    if (page == nullptr || common::LocalizationScope::nearest(page) == nullptr) return {};
    return common::appMessagesOf(page)->message(key);
  };
  map::selectionMapServicesPort.fill(std::move(mapServices));

  registerSelectionSheets(map::SelectionSheetRegistry::instance());
  installMarkerEditCommands();
}

}  // namespace orvane::root
