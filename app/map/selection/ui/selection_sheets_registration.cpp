/*
 * Fills the given registry by calling the register function of each sheet family in turn. It has
 * to run before a host builds its first sheet, because a kind without a builder leaves the host
 * hidden. Adding a kind twice replaces the earlier builder, so the later call wins.
 */
#include "map/selection/ui/selection_sheets_registration.h"

#include "map/selection/ui/aircraft/aircraft_sheet.h"
#include "map/selection/ui/building_area/building_area_sheet.h"
#include "map/selection/ui/camera/camera_pin_panel.h"
#include "map/selection/ui/location/location_sheet.h"
#include "map/selection/ui/markers/marker_sheets.h"
#include "map/selection/ui/plans/plan_shot_sheet.h"
#include "map/selection/ui/public_marker/public_marker_sheet.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/tracks/track_sheet.h"

namespace orvane::map {

void registerSelectionSheets(SelectionSheetRegistry& registry) {
  registerPublicMarkerSheets(registry);
  registerBuildingAreaSheets(registry);
  registerCameraPinSheets(registry);
  registerLocationSheets(registry);
  registerMarkerSheets(registry);
  registerTrackSheets(registry);
  registerAircraftSheets(registry);
  registerPlanShotSheets(registry);
}

}  // namespace orvane::map
