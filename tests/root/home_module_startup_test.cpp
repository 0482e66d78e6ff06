// The home shell after start-up: the ports it fills itself, with the edges
// that bring it other areas' views, have every member, and the tool cards it
// registers are found by their groups.

#include <gtest/gtest.h>

#include "home/date_time/time_row/ports.h"
#include "home/desktop_menu/ports.h"
#include "home/front_page/feature_tool_cards.h"
#include "home/menu/ports.h"
#include "home/page/ports.h"
#include "home/rail/ports.h"
#include "home/search/sky_objects/ports.h"
#include "home/search/sheet/ports.h"
#include "home/sky_search/ports.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "map/painters/ports.h"
#include "planning/ephemeris/ports.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// The body is empty, so nothing is shared between these tests here; the started application they
// look at comes wholly from AppStartTest.
class HomeModuleStartupTest : public orvane::testing::AppStartTest {};

// Each port is read by reference and its members are only tested for being set; none is called, so
// a member that is filled with the wrong function still passes. The checks are EXPECT, so one
// incomplete port does not hide the state of the ports after it.
TEST_F(HomeModuleStartupTest, ThePortsTheShellFillsHaveEveryMember) {
  // Comes before the first port is read, as in each test of this suite, because the checks are
  // about the state once start-up has run its course.
  settle();
  // The menu is filled whole by the shell first; the areas' pages keep their
  // members (the AR view was lost while the menu was filled after them).
  const home::HomeMenuPort& menu = home::homeMenuPort.get();
  // The members are joined into one condition, so a failure points to the port but not to the
  // empty member; split the chain to find it. A member added to the port is covered only once it
  // is named here.
  EXPECT_TRUE(menu.userPlanListPage && menu.userMarkerListPage && menu.userTrackListPage && menu.openServerPlans &&
              menu.astronomyCalendarPage && menu.arPage && menu.resetArView && menu.providerCredentialsPage &&
              menu.hasProviderKey && menu.isProviderKeyActive && menu.isToolCardAvailable &&
              menu.showToolGroupSheet && menu.openViewfinderMode && menu.resetDateTimeSlider &&
              menu.openPrivacyDocument && menu.checkForAppUpdate && menu.enterOfflineFlow);
  // No area gives the home page an embedded viewfinder yet.
  const home::HomePageViewsPort& views = home::homePageViewsPort.get();
  // The viewfinder member is not part of this chain, so the check gives the same result whether or
  // not something fills it.
  EXPECT_TRUE(views.buildMapView && views.buildStatusStrip &&
              views.buildSelectionSheetHost && views.placeSelectionSheet && views.buildCentreSelectionLayer &&
              views.buildRecordingOverlay && views.buildTrackDrawOverlay);
  const home::HomePageServicesPort& services = home::homePageServicesPort.get();
  EXPECT_TRUE(services.saveSessionToActivePlan && services.resetSceneHistory && services.attachSceneHistory &&
              services.applyUndoRedo && services.applyLocationTracking && services.checkUpdatesOnStart &&
              services.recheckForcedUpdate && services.blockedHosts && services.addBlockedHost &&
              services.replaceRegionNames && services.installProcessWiring);
  const home::HomeRailPort& rail = home::homeRailPort.get();
  // Presence is enough here; home_rail_map_install_test.cpp calls mapView and mapChanges and
  // checks what they give.
  EXPECT_TRUE(rail.mapView && rail.mapChanges && rail.buildCurrentLocationControl);
  const home::DesktopMenuPagesPort& pages = home::desktopMenuPagesPort.get();
  EXPECT_TRUE(pages.openSettingsPage && pages.showAboutDialog && pages.openAboutPage && pages.openTutorials &&
              pages.openProMigration && pages.openCommunity && pages.openFeedbackComposer);
  const home::DesktopMenuEditPort& edit = home::desktopMenuEditPort.get();
  EXPECT_TRUE(edit.applyUndoRedo && edit.parseCoordinateText);
  const home::TimeRowServicesPort& timeRow = home::timeRowServicesPort.get();
  EXPECT_TRUE(timeRow.openTimeZoneReportFeedback && timeRow.startSecondTicker);
  const home::HomeSearchSheetPort& search = home::homeSearchSheetPort.get();
  EXPECT_TRUE(search.buildProviders && search.providerOffered && search.cachedResults && search.storeResults &&
              search.startSkySearch && search.skyHitTitle && search.skyHitSubtitle && search.searchMarkers &&
              search.openMarker && search.openSkyObject);
  // The dome's sweeps come from the shell's sky-range store.
  const map::HomeMapSweepArcsPort& sweeps = map::homeMapSweepArcsPort.get();
  EXPECT_TRUE(sweeps.sweepArcItems && sweeps.changes);
}

// Looks up each listed step in the attachment registry without running what is registered. The
// list is written by hand, so a new step goes unchecked until it is added.
TEST_F(HomeModuleStartupTest, TheFirstFrameAttachesEveryFeedAndLayerTheAreasGive) {
  settle();
  using Step = home::PostFirstFrameStep;
  for (const Step step : {Step::liveAircraftFeed, Step::eclipseOverlay, Step::cameraCloudLayer, Step::nightSkyLayers,
                          Step::stationTransitLayer, Step::rocketTrajectoryLayer, Step::liveSatelliteLayer,
                          Step::overlaySelectionWatcher, Step::liveAircraftLayer, Step::userMarkerLayer,
                          Step::trackOverlay, Step::trackRecorder}) {
    // A failure shows the step as its number, to be matched against the declaration of
    // PostFirstFrameStep.
    SCOPED_TRACE(static_cast<int>(step));
    const auto found = home::postFirstFrameAttachments().find(step);
    // Must be an ASSERT, since the next check dereferences the iterator and end() has no entry
    // behind it. It also ends the test, so steps later in the list are not reported. The iterator
    // and end() come from two separate calls, which is valid only while both return the same
    // container.
    ASSERT_NE(found, home::postFirstFrameAttachments().end());
    // A step can have an entry whose callable is empty, so finding the key alone would not prove
    // that something is attached.
    EXPECT_TRUE(static_cast<bool>(found->second));
  }
}

// Goes through findGroupToolCard, the lookup by id, rather than through a list of cards, so a card
// that is registered but cannot be reached by its id fails too.
TEST_F(HomeModuleStartupTest, TheToolGroupsFindEveryCardTheShellRegisters) {
  settle();
  for (const char* id : {"two_station_height", "angle_height", "shadow_height", "photo_height", "reference_height",
                         "live_moon", "vr_fit_height", "constellations"}) {
    SCOPED_TRACE(id);
    const home::ToolCardEntry* card = home::findGroupToolCard(id);
    // Stops the test at the first id without a card, because card->page would otherwise be read
    // through a null pointer.
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(static_cast<bool>(card->page));
  }
}

TEST_F(HomeModuleStartupTest, TheEphemerisPageAndTheSearchesHaveWhatTheHomeScreenGives) {
  settle();
  const planning::EphemerisPageHooks& hooks = planning::ephemerisPageHooksPort.get();
  EXPECT_TRUE(hooks.addTourAnchor && hooks.removeTourAnchor && hooks.prefetchEclipseFiles);
  EXPECT_TRUE(hooks.mapViewSize && hooks.mapViewOrigin && hooks.viewPixelRatio);
  EXPECT_TRUE(hooks.buildSkySearchResults && hooks.skySearchHoldsResults && hooks.skySearchActive &&
              hooks.skySearchRun && hooks.skySearchChanges != nullptr);
  // The landmark plans add theirs beside the home screen's.
  EXPECT_TRUE(hooks.openServerPlans);
  EXPECT_TRUE(home::skySearchPort.get().chooseYears);
  const home::SkyObjectSearchCataloguePort& catalogue = home::skyObjectSearchCataloguePort.get();
  EXPECT_TRUE(catalogue.loadAsteroidCatalogue && catalogue.loadCometElements && catalogue.names);
}

}  // namespace
}  // namespace orvane::root
