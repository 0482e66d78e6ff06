#include "root/startup/install_selection_sheets.h"

#include "home/menu/home_menu_actions.h"
#include "home/page/ports.h"
#include "map/selection/ports.h"
#include "map/selection/ui/aircraft/aircraft_sheet.h"
#include "map/selection/ui/plans/plan_shot_sheet.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/tracks/track_sheet.h"
#include "root/markers/core/marker_icon_color.h"

namespace orvane::root {

void registerSelectionSheets(map::SelectionSheetRegistry& registry) {
  // One line per sheet family.
  map::registerTrackSheets(registry);
  map::registerAircraftSheets(registry);
  map::registerPlanShotSheets(registry);
}

void installSelectionSheetPorts() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildSelectionSheetHost = []() -> QWidget* { return new map::SelectionSheetHost(); };
  views.placeSelectionSheet = [](QWidget* host, QRect area, int bottomCover) {
    if (auto* sheets = dynamic_cast<map::SelectionSheetHost*>(host)) sheets->place(area, bottomCover);
  };
  home::homePageViewsPort.fill(std::move(views));

  map::HomeSelectionShellPort shell = map::homeSelectionShellPort.get();
  shell.runHomeRefreshCallbacks = [] { home::runHomeRefreshCallbacks(); };
  map::homeSelectionShellPort.fill(std::move(shell));

  map::SelectionPanelServicesPort panels = map::selectionPanelServicesPort.get();
  panels.markerIconColor = [](int code) { return markerIconColor(code); };
  map::selectionPanelServicesPort.fill(std::move(panels));

  registerSelectionSheets(map::SelectionSheetRegistry::instance());
}

}  // namespace orvane::root
