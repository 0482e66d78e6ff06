// The map area after start-up: every kind of selection has its sheet, and
// the ports that several installers used to complete in turn are whole,
// whichever of the map's module, its views and the root edges fills them.

#include <gtest/gtest.h>

#include "common/markers/ports.h"
#include "map/engines/ports.h"
#include "map/overlays/controller/ports.h"
#include "map/overlays/markers/ports.h"
#include "map/pins/ports.h"
#include "map/selection/ports.h"
#include "map/selection/selection_sheet_request.h"
#include "map/selection/ui/markers/ports.h"
#include "map/selection/ui/plans/ports.h"
#include "map/selection/ui/tracks/ports.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/surface/ports.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class MapModuleStartupTest : public orvane::testing::AppStartTest {};

TEST_F(MapModuleStartupTest, EveryKindOfSelectionHasItsSheet) {
  settle();
  using Kind = map::SelectionSheetKind;
  for (Kind kind : {Kind::multiMarker, Kind::track, Kind::buildingArea, Kind::aircraft, Kind::planShot, Kind::marker,
                    Kind::onlineMarkerStaff, Kind::publicMarker, Kind::cameraPin, Kind::scenePin, Kind::location,
                    Kind::mapCentre, Kind::paste}) {
    EXPECT_TRUE(map::SelectionSheetRegistry::instance().has(kind)) << map::selectionSheetKindName(kind);
  }
}

TEST_F(MapModuleStartupTest, ThePortsTheMapFillsHaveEveryMemberTheyHad) {
  settle();
  // Taps, long presses and the centre toggle of the home map engines.
  const map::HomeMapSurfacePort& surface = map::homeMapSurfacePort.get();
  EXPECT_TRUE(surface.offerTap && surface.toggleMapCentreSelection && surface.clearHomeSelections &&
              surface.longPress);
  // The chooser's candidates are the map's; its sheet and words are the home page's.
  EXPECT_TRUE(map::selectionMapServicesPort.get().selectionCandidatesAt);
  const map::SelectionChooserPort& chooser = map::selectionChooserPort.get();
  EXPECT_TRUE(chooser.showCandidateChooser && chooser.messageText);
  const map::SelectionPanelServicesPort& panels = map::selectionPanelServicesPort.get();
  EXPECT_TRUE(panels.lookupElevation && panels.markerIconColor);
  // One fill gives the engines their shell and the tap-point offer.
  const map::MapEnginesShellPort& shell = map::mapEnginesShellPort.get();
  EXPECT_TRUE(shell.setLiveWebView && shell.recordProviderUsage && shell.openProviderCredentials &&
              shell.listenToCredentials && shell.postKakaoKeyBanner && shell.removeKakaoKeyBanner &&
              shell.offerTapPoint && shell.selectAtPoint);
  // The plan links are the map's; the other links the shell's.
  const map::DeepLinkServicesPort& links = map::deepLinkServicesPort.get();
  EXPECT_TRUE(links.parseDeepLink && links.openExternalFile);
  EXPECT_TRUE(map::deepLinkPlansPort.get().openPlanBySid);
  const map::MarkerLayerFeaturesPort& markers = map::markerLayerFeaturesPort.get();
  EXPECT_TRUE(markers.chooseAtPoint && markers.markerSnapPoints && markers.planShotSnapPoints);
  const map::PlanShotOverwritePort& overwrite = map::planShotOverwritePort.get();
  EXPECT_TRUE(overwrite.overwritePlanWithCurrentState && overwrite.selectPlanShot);
  // The track list's choice goes to the map's own track layer.
  EXPECT_TRUE(map::trackOverlayPort.get().selectTrack);
  // The plans' part of a pin placement, and the station-transit layer's snap over it.
  const map::PinPlacementPort& placement = map::pinPlacementPort.get();
  EXPECT_TRUE(placement.probeRooftop && placement.applySceneElevationNearby && placement.snapCameraToTransit);
  EXPECT_TRUE(map::chinaMapPromptPort.get().askChinaMapFirstRun);
  EXPECT_TRUE(map::markerSheetsHomePort.get().modelTexturesFolder);
  EXPECT_TRUE(common::pinMapServicesPort.get().formatPinDistance);
}

}  // namespace
}  // namespace orvane::root
