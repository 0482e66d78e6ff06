// The user data area after start-up: the ports its module, the modules that
// answer it and its edges fill are filled whole. Several of them get their
// members from more than one of those, and from installers that run after
// them; a later fill that set a port whole would leave a member empty here.

#include <gtest/gtest.h>

#include "common/backend/ports.h"
#include "common/markers/ports.h"
#include "common/terrain/ports.h"
#include "home/menu/ports.h"
#include "home/page/ports.h"
#include "map/pins/ports.h"
#include "planning/ephemeris/ports.h"
#include "support/app_start_fixture.h"
#include "user_data/landmark_plans/ports.h"
#include "user_data/lists/ports.h"
#include "user_data/offline_regions/ports.h"
#include "user_data/offline_regions/ui/ports.h"
#include "user_data/plan_saving/ui/ports.h"
#include "user_data/plans/ports.h"
#include "user_data/tracks/ports.h"

namespace orvane::root {
namespace {

class UserDataModuleStartupTest : public orvane::testing::AppStartTest {};

TEST_F(UserDataModuleStartupTest, ThePlansPortsHaveEveryMemberTheirAreasGive) {
  settle();
  const user_data::PlanRecordsPort& records = user_data::planRecordsPort.get();
  EXPECT_TRUE(records.activePlan && records.listenActivePlan && records.readActivePlan &&
              records.refreshActivePlanTitle && records.saveCurrentViewToPlan && records.clearActivePlan &&
              records.createActivePlan && records.renameStoredPlan && records.newPlanRecord &&
              records.reportPlanHotspot);
  // The plan records' members, then the pins' and the tides' ports.
  const user_data::PlanOpeningPort& opening = user_data::planOpeningPort.get();
  EXPECT_TRUE(opening.setActivePlan && opening.clearActivePlan && opening.activePlanReference &&
              opening.restoreExposureSettings && opening.setExposureApertureSnapped && opening.setShutterTime &&
              opening.setIsoSetting);
  EXPECT_TRUE(user_data::planPinsPort.get().placeHomeMapPin && user_data::planPinsPort.get().aimCameraAt &&
              user_data::planTidesPort.get().selectTideStation);
  // The lists' and the home screen's dialog.
  const user_data::HomePlanShellPort& shell = user_data::homePlanShellPort.get();
  const user_data::PlanShotListPort& list = user_data::planShotListPort.get();
  EXPECT_TRUE(shell.saveShotFlow && list.overwriteShot && list.openShotFromList && list.showPlanShotList &&
              list.recordShotEdit);
  // The plan records' document and title, the map's file name dialog and share sheet.
  const user_data::PlanExportPort& planExport = user_data::planExportPort.get();
  EXPECT_TRUE(planExport.sharedPlanDocument && planExport.activePlanTitle &&
              user_data::planShareSheetPort.get().askFileName && user_data::planShareSheetPort.get().shareTextFile);
  const user_data::PlanMapStatePort& map = user_data::planMapStatePort.get();
  EXPECT_TRUE(map.mapView && map.pendingCamera && map.sceneTerrainElevation);
  EXPECT_TRUE(user_data::sharedPlanFilesPort.get().modelTexturesDirectory);
  const user_data::SavePlanPanelPort& panel = user_data::savePlanPanelPort.get();
  EXPECT_TRUE(panel.readActivePlan && panel.countChildPlans && panel.showSavePlanPanel);
  const user_data::LandmarkShotSavingPort& landmarks = user_data::landmarkShotSavingPort.get();
  EXPECT_TRUE(landmarks.chooseBatchSaveDestination && landmarks.scheduleShotReminders);
  EXPECT_TRUE(user_data::landmarkMapPort.get().placePins && user_data::landmarkMapPort.get().moveMap);
}

TEST_F(UserDataModuleStartupTest, TheShellAndTheOtherAreasReachTheUserDataViews) {
  settle();
  // Added after the home menu's own fill, which sets the whole port.
  const home::HomeMenuPort& menu = home::homeMenuPort.get();
  EXPECT_TRUE(menu.userPlanListPage && menu.userMarkerListPage && menu.userTrackListPage && menu.openServerPlans);
  const home::HomePageServicesPort& page = home::homePageServicesPort.get();
  EXPECT_TRUE(page.loadReminders && page.refreshReminders && page.openRemindersSheet);
  EXPECT_TRUE(planning::ephemerisPageHooksPort.get().openServerPlans);
  const user_data::AddTrackPort& addTrack = user_data::addTrackPort.get();
  EXPECT_TRUE(addTrack.openKmlOrGpxSpecially && addTrack.startTrackDrawing);
  const user_data::MarkerListActions& markers = user_data::markerListActionsPort.get();
  EXPECT_TRUE(markers.focusMarker && markers.focusOnlineMarker && markers.moveCamera && markers.shareMarkers &&
              markers.openBulkEditor);
  const user_data::PlanListServices& lists = user_data::planListServicesPort.get();
  EXPECT_TRUE(lists.pickPlanPriority && lists.workspaceSplitFor);
  EXPECT_TRUE(common::markersMapPort.get().loadHiddenMarkerTags);
  const common::MarkersUserDataPort& stored = common::markersUserDataPort.get();
  EXPECT_TRUE(stored.userMarkersInBox && stored.measureModelText && stored.searchModelsByMd5 &&
              stored.readModelMetadata && stored.offlineMarkersInBox);
  EXPECT_TRUE(common::backendUserDataPort.get().signedInUser);
  const common::ThreeDTilesGroundServices& ground = common::threeDTilesGroundServicesPort.get();
  EXPECT_TRUE(ground.homePageContext && ground.sampleThreeDTilesGround && ground.offerThreeDTilesDeckHeight);
  const map::CameraHeightEditorsPort& editors = map::cameraHeightEditorsPort.get();
  EXPECT_TRUE(editors.isThreeDTilesAvailable && editors.pickThreeDTilesGround);
}

// The offline flow's ports are optional: one left empty would show no
// coverage, or count a download's markers and light-pollution tiles done
// without fetching them, and say nothing.
TEST_F(UserDataModuleStartupTest, TheOfflineFlowHasTheMapsCoverageAndADownloadsMarkersAndLightPollution) {
  settle();
  const user_data::OfflineRegionsCoveragePort& coverage = user_data::offlineRegionsCoveragePort.get();
  EXPECT_TRUE(coverage.showOfflineElevationCoverage && coverage.hideOfflineCoverage &&
              coverage.refreshOfflineMapCoverage && coverage.refreshOfflineElevationCoverage);
  const user_data::OfflineRegionsContentPort& content = user_data::offlineRegionsContentPort.get();
  EXPECT_TRUE(content.downloadMarkersOfCell && content.onlineMarkersInBox && content.offlineMarkerCountInBox &&
              content.downloadLightPollutionTile && content.lightPollutionTileCached);
  EXPECT_TRUE(home::homeMenuPort.get().enterOfflineFlow);
}

}  // namespace
}  // namespace orvane::root
