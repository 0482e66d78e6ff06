/*
 * Checks a viewfinder page over its life: the defaults of a new state, what it takes from shared
 * request slots as it opens, what its first frame does and what it leaves behind when closed.
 * Background and panorama requests leave their slot at construction, and a page with a scene
 * applies them when runFrame() pumps the scheduler. Slots, preferences and the camera pin outlast
 * a single page, so the fixture resets those it touches after each test. The last test covers the
 * builder of embedded sky-only pages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/context/planning_context.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/sectioned_sheet.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/embedded_sky_view.h"
#include "viewfinder/page/ui/viewfinder_page_host.h"
#include "viewfinder/page/ui/viewfinder_settings_sheet.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/page/viewfinder_settings_request.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

// Each row holds one default as a number, so a single loop can compare them. Whoever changes a
// default has to change its row too; the field's name in the failure message tells which one is
// off.
TEST(ViewfinderPageStateTest, ANewStateHoldsEveryDefault) {
  const ViewfinderPageState state;
  // Flags read as 0 and 1.
  struct Value {
    // Both constructors are implicit so that a row can take a double or a flag directly. An int
    // converts to double and to bool equally well, which would be ambiguous, so the counters in
    // the table are wrapped in double(...).
    Value(double v) : value(v) {}
    Value(bool v) : value(v ? 1 : 0) {}
    double value;
  };
  struct Row {
    const char* field;
    Value actual;
    double expected;
  };
  // The field of view is 2·atan(0.36).
  const std::vector<Row> rows{
      {"eyeOffset east", state.pose.eyeOffsetX, 0},
      {"eyeOffset north", state.pose.eyeOffsetY, 0},
      {"eyeHeight", state.pose.eyeHeight, 0},
      {"yaw", state.pose.yaw, 0},
      {"pitch", state.pose.pitch, 0.03},
      {"roll", state.pose.roll, 0},
      {"fieldOfView", state.pose.fieldOfView, 0.6911112},
      {"projection rectilinear", state.pose.projection == ViewfinderProjection::rectilinear, 1},
      {"zoom", state.pose.fieldOfViewScale, 1},
      {"viewport width", double(state.viewportWidth), 0},
      {"viewport height", double(state.viewportHeight), 0},
      {"scene", state.scene != nullptr, 0},
      {"loadGeneration", double(state.loadGeneration), 0},
      {"contentGeneration", double(state.contentGeneration), 0},
      {"modelGeneration", double(state.modelGeneration), 0},
      {"imageryGeneration", double(state.imageryGeneration), 0},
      {"loadingHalted", state.loadingHalted, 0},
      {"cameraOffsetApplied", state.cameraOffsetApplied, 0},
      {"sceneComplete", state.sceneComplete, 0},
      {"shownSceneKey", state.shownSceneKey.has_value(), 0},
      {"sceneUnavailable", state.sceneUnavailable, 0},
      {"completeAtlasKey empty", state.completeAtlasKey.empty(), 1},
      {"reloadGeneration", double(state.reloadGeneration), 0},
      {"reloadPending", state.reloadPending, 0},
      {"reloadPendingFull", state.reloadPendingFull, 0},
      {"incompleteRetries", double(state.incompleteRetries), 0},
      {"cancelCounter", double(state.cancelCounter), 0},
      {"closingText", state.closingText.has_value(), 0},
      {"showTerrain", state.showTerrain, 1},
      {"showSatellite", state.showSatellite, 1},
      {"showFarTerrain", state.showFarTerrain, 1},
      {"showOnlineBuildingModels", state.showOnlineBuildingModels, 1},
      {"showMyBuildingModels", state.showMyBuildingModels, 1},
      {"showOsmBuildings", state.showOsmBuildings, 0},
      {"showModelEdges", state.showModelEdges, 0},
      {"showPeaks", state.showPeaks, 0},
      {"flattenTerrain", state.flattenTerrain, 0},
      {"showSunMoonTrack", state.showSunMoonTrack, 0},
      {"terrainDynamicLighting", state.terrainDynamicLighting, 1},
      {"google3dSkyMask", state.google3dSkyMask, 1},
      {"sceneDotMode small", state.sceneDotMode == SceneDotMode::small, 1},
      {"exposureShutter", state.exposureShutter, 0.008},
      {"exposureIso", double(state.exposureIso), 100},
      {"exposurePreview", state.exposurePreview, 0},
      {"background synthetic", state.background == ViewfinderBackground::synthetic, 1},
      {"previousBackground synthetic", state.previousBackground == ViewfinderBackground::synthetic, 1},
      {"backgroundRequested", state.backgroundRequested, 0},
      {"savedBackgroundRestored", state.savedBackgroundRestored, 0},
      {"panoramaRendering", state.panorama.rendering, 0},
      {"panoramaLastRenderFailed", state.panorama.lastRenderFailed, 0},
      {"panoramaRenderGeneration", double(state.panorama.renderGeneration), 0},
      {"panoramaProgress", state.panorama.progress.has_value(), 0},
      {"panoramaScene", state.panorama.scene.has_value(), 0},
      {"pendingPlanningPlace", state.pendingPlanningPlace.has_value(), 0},
      {"planningPlaceGeneration", double(state.planningPlaceGeneration), 0},
      {"scenePinGeneration", double(state.scenePinGeneration), 0},
      {"mapSyncGeneration", double(state.mapSyncGeneration), 0},
      {"dragCameraPoint", state.dragCameraPoint.has_value(), 0},
      {"pinDragActive", state.pinDragActive, 0},
      {"pinDragEnded", state.pinDragEnded, 0},
      {"mapLinkMode", state.mapLinkMode, 0},
      {"mapLinkEntering", state.mapLinkEntering, 0},
      {"mapHeld", state.mapHeld, 0},
      {"panoramaMode", state.panoramaMode, 0},
      {"panoramaApplyOnFirstFrame", state.panoramaApplyOnFirstFrame, 0},
      {"panoramaShot", double(state.panorama.selectedShot), 1},
      {"panoramaResultShown", state.panorama.resultShown, 0},
      {"panoramaPreviewTilt", state.panorama.canvasTilt, 70},
      {"aerialMode", state.aerialMode, 0},
      {"aerialSticks left", state.aerial.leftStick.x + state.aerial.leftStick.y, 0},
      {"aerialDistance", state.aerial.flownDistanceM, 0},
      {"focusPanelOpen", state.focusPanelOpen, 0},
      {"focusMode infinity", state.focusMode == DofFocusMode::infinity, 1},
      {"playbackRunning", state.playbackRunning, 0},
      {"playbackSpeedIndex", double(state.playSpeedIndex), 11},
      {"playbackWindow", state.playRange.has_value(), 0},
      {"lastPlaybackStep", double(state.playLastStep), -1},
      {"Drag Sky mode", state.skyDragOn, 0},
      {"viewLock", state.viewLock, 0},
      {"telephoto", state.telephoto, 0},
      {"mounted", state.mounted, 1},
  };
  // The tolerance leaves room for expected values written with seven decimals, such as 0.6911112,
  // while a flag that is off by 1 still fails.
  for (const Row& row : rows) EXPECT_NEAR(row.actual.value, row.expected, 5e-7) << row.field;
  // The sky rotation of Drag Sky starts as the identity.
  EXPECT_EQ(state.skyDragRotation, (common::Matrix3{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

// Only a held false makes a page inactive. A page whose opener passes no notifier, or one that
// holds nothing yet, counts as active.
TEST(ViewfinderPageStateTest, APageIsActiveUnlessItsNotifierHoldsFalse) {
  platform::ValueNotifier<std::optional<bool>> active{std::nullopt};
  ViewfinderPageState state;
  EXPECT_TRUE(state.pageActive()) << "no notifier";
  state.params.activeNotifier = &active;
  EXPECT_TRUE(state.pageActive()) << "holding nothing";
  active.setValue(true);
  EXPECT_TRUE(state.pageActive());
  active.setValue(false);
  EXPECT_FALSE(state.pageActive());
}

// Adds pages built by hand to the sheet fixture, so a test can look at a page between its
// construction and its first frame. The window owns the page as its Qt parent; created is a second
// pointer to it, kept for early deletion.
class ViewfinderPageLifecycleTest : public testing::ViewfinderPageSheetTest {
 protected:
  void TearDown() override {
    // The page goes first, while the slots it uses are still untouched. Deleting null does
    // nothing, but a test that deletes the page itself must set created to null, or the page would
    // be deleted twice here.
    delete created;
    closeUnhostedViewfinderPagesForTesting();
    resetViewfinderPageSlotsForTesting();
    pendingViewfinderSettingsRequest().setValue(std::nullopt);
    settingsSheetSelectedSection().setValue(std::nullopt);
    // Preferences are shared between tests, so a background saved by one could otherwise be found
    // by the next.
    platform::Preferences::instance().remove("vf_background");
    map::cameraPinLocation().setValue(std::nullopt);
    // The base class comes after the page because created is a child of the window. Were the
    // window destroyed first, Qt would delete the page with it and leave created dangling.
    ViewfinderPageSheetTest::TearDown();
  }
  // A page made in the window whose first frame has not run yet.
  ViewfinderPage* create(ViewfinderConfiguration params) {
    // The pointer holds one page only, so a test deletes the earlier page before calling this
    // again.
    created = new ViewfinderPage(std::move(params), window.get());
    return created;
  }
  static void runFrame() { platform::FrameScheduler::instance().pumpFrame(); }
  // Matches whole lines and counts over the test's log, not per page: after a second page opens, a
  // count of 1 can still be the first page's line.
  int loggedCount(const std::string& line) const {
    return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
  }

  ViewfinderPage* created = nullptr;
};

// The background passes through two steps: the constructor takes it out of the slot, and the first
// frame requests it. Emptying the slot early keeps a page opened afterwards from applying the same
// request again.
TEST_F(ViewfinderPageLifecycleTest, APendingBackgroundIsTakenAtOpeningAndAppliedOnceOnTheFirstFrame) {
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{46.5, 8.45});
  pendingViewfinderBackground().setValue(ViewfinderBackground::streetView);
  ViewfinderPage* first = create({.key = "vr", .persistBackground = true});
  EXPECT_FALSE(pendingViewfinderBackground().value()) << "the slot is emptied as the page opens";
  EXPECT_FALSE(first->state().backgroundRequested) << "the request waits for the first frame";
  runFrame();
  EXPECT_TRUE(first->state().backgroundRequested);
  EXPECT_EQ(loggedCount("ridizu[vr]: pending background streetView applied on first frame"), 1);
  EXPECT_EQ(loggedCount("ridizu[vr]: background requested = streetView"), 1);
  // Without the user's key the page asks for it and keeps its scene.
  EXPECT_EQ(first->state().background, ViewfinderBackground::synthetic);
  runFrame();
  EXPECT_EQ(loggedCount("ridizu[vr]: background requested = streetView"), 1) << "applied once";
  delete created;
  created = nullptr;

  // A page opened later starts without it.
  ViewfinderPage* second = create({.key = "vr", .persistBackground = true});
  runFrame();
  EXPECT_FALSE(second->state().backgroundRequested);
  EXPECT_EQ(loggedCount("ridizu[vr]: background requested = streetView"), 1);
}

// A sky-only page makes no use of a requested background but still clears the slot. Left filled,
// the request would surface in the next page that has a scene.
TEST_F(ViewfinderPageLifecycleTest, ASkyOnlyPageEmptiesThePendingSlotWithoutUsingIt) {
  pendingViewfinderBackground().setValue(ViewfinderBackground::google3dTiles);
  ViewfinderPage* page = create({.sceneMode = ViewfinderSceneMode::skyOnly, .key = "station-transit-framing-1"});
  EXPECT_FALSE(pendingViewfinderBackground().value());
  runFrame();
  EXPECT_FALSE(page->state().backgroundRequested);
  EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
  EXPECT_EQ(loggedCount("ridizu[vr]: pending background google3dTiles applied on first frame"), 0);
}

// Each case after the first departs from the persisting page in one setting: no persistBackground,
// sky-only mode, or a notifier holding false. The background stays synthetic in all four, so
// savedBackgroundRestored is what tells a lookup from none.
TEST_F(ViewfinderPageLifecycleTest, TheSavedBackgroundIsLookedUpOnceOnlyByAPersistingActivePageWithAScene) {
  // The configuration keeps a pointer to this notifier, so it has to outlive the pages made in the
  // loop.
  platform::ValueNotifier<std::optional<bool>> inactive{false};
  struct Case {
    const char* name;
    ViewfinderConfiguration params;
    bool lookedUp;
  };
  std::vector<Case> cases;
  cases.push_back({"persisting page", {.key = "vr", .persistBackground = true}, true});
  cases.push_back({"page that does not persist", {.key = "vr"}, false});
  cases.push_back(
      {"sky-only page", {.sceneMode = ViewfinderSceneMode::skyOnly, .key = "vr", .persistBackground = true}, false});
  cases.push_back({"inactive page", {.key = "vr", .persistBackground = true, .activeNotifier = &inactive}, false});
  // The saved 3D tiles without a key for them: the page stays synthetic.
  platform::Preferences::instance().setString("vf_background", "google3dTiles");
  for (Case& c : cases) {
    ViewfinderPage* page = create(std::move(c.params));
    runFrame();
    EXPECT_EQ(page->state().savedBackgroundRestored, c.lookedUp) << c.name;
    EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic) << c.name;
    delete created;
    created = nullptr;
  }
}

// The constructor clears the slot and sets panoramaApplyOnFirstFrame; the first frame clears that
// flag and turns panoramaMode on. At both points checked, exactly one of the two flags is set.
TEST_F(ViewfinderPageLifecycleTest, APanoramaRequestMadeBeforeOpeningOpensTheSimulationAtShotOneOnTheFirstFrame) {
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{46.5, 8.45});
  pendingViewfinderPanoramaRequest().setValue(true);
  ViewfinderPage* page = create({.key = "vr"});
  EXPECT_FALSE(pendingViewfinderPanoramaRequest().value()) << "consumed";
  EXPECT_TRUE(page->state().panoramaApplyOnFirstFrame);
  EXPECT_EQ(page->state().panorama.selectedShot, 1);
  EXPECT_FALSE(page->state().panoramaMode);
  runFrame();
  EXPECT_FALSE(page->state().panoramaApplyOnFirstFrame);
  EXPECT_TRUE(page->state().panoramaMode);
}

TEST_F(ViewfinderPageLifecycleTest, ASettingsItemAskedForBeforeOpeningIsShownOnTheFirstFrame) {
  pendingViewfinderSettingsRequest().setValue("sunMoon");
  openPage(common::GeoPoint{46.5, 8.45});
  runFrame();
  EXPECT_FALSE(pendingViewfinderSettingsRequest().value()) << "consumed";
  relayout();
  ViewfinderSettingsSheet* sheet = shown<ViewfinderSettingsSheet>();
  ASSERT_NE(sheet, nullptr);
  // A highlighted item shows every section.
  EXPECT_EQ(sheet->sections()->shownCategory(), std::nullopt);
  // The first sheet is closed before asking again, so the sheet found at the end comes from the
  // second request.
  common::closeSheetOrPop(sheet);
  relayout();
  // Asked while the page is open: served at once.
  pendingViewfinderSettingsRequest().setValue("sunMoon");
  // No frame runs in between: the open page listens to the slot and empties it within setValue
  // itself.
  EXPECT_FALSE(pendingViewfinderSettingsRequest().value());
  relayout();
  EXPECT_NE(shown<ViewfinderSettingsSheet>(), nullptr);
}

// At first neither the configuration nor the planning context gives a place, so the page marks its
// scene unavailable. The second page is built once a planning place is set, and shows that this
// place alone is enough.
TEST_F(ViewfinderPageLifecycleTest, APageWithoutAnyCameraPositionOpensWithoutAScene) {
  ViewfinderPage* page = create({.key = "vr"});
  EXPECT_TRUE(page->state().sceneUnavailable);
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{46.5, 8.45});
  // Made with new because create() would overwrite the pointer to the first page.
  ViewfinderPage* placed = new ViewfinderPage({.key = "workspace-vr"}, window.get());
  EXPECT_FALSE(placed->state().sceneUnavailable);
  delete placed;
  runFrame();
  EXPECT_TRUE(page->state().mounted);
}

// The slots are checked before, during and after the page's life, so a listener left over from
// earlier cannot pass for the page's own. One that outlived its page would be called on a
// destroyed object, or take requests meant for the next page.
TEST_F(ViewfinderPageLifecycleTest, ClosingLeavesNoListenerOnTheSharedSlotsAndTellsTheOpener) {
  orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 8, 6);
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{46.5, 8.45});
  const std::vector<std::pair<const char*, std::function<bool()>>> sharedSlots{
      {"pending background", [] { return pendingViewfinderBackground().hasListeners(); }},
      {"panorama request", [] { return pendingViewfinderPanoramaRequest().hasListeners(); }},
      {"settings target request", [] { return pendingViewfinderSettingsRequest().hasListeners(); }},
  };
  for (const auto& [name, listened] : sharedSlots) EXPECT_FALSE(listened()) << name << " before";
  // Declared before the page because the callbacks hold references to them, and bottomPanelOpen is
  // still called while the page is being destroyed.
  std::vector<bool> mapLink, panel;
  ViewfinderConfiguration params{.key = "vr", .persistBackground = true};
  params.callbacks.mapLinkModeChanged = [&](bool on) { mapLink.push_back(on); };
  params.callbacks.bottomPanelOpen = [&](bool open) { panel.push_back(open); };
  ViewfinderPage* page = openPage(common::GeoPoint{46.5, 8.45}, std::move(params));
  for (const auto& [name, listened] : sharedSlots) EXPECT_TRUE(listened()) << name << " while open";
  EXPECT_TRUE(publishedViewfinderView().value());
  // Waits up to 60000 ms for the canvas, as the picture could otherwise be taken before the scene
  // is drawn.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  snapshot("viewfinder_page_opened");
  // Drops what was reported while opening, so the comparison below sees only what closing adds.
  // mapLink is not cleared, so its single false covers the page's whole life.
  panel.clear();
  delete page;
  // The local variable hides the fixture's member of the same name, which would otherwise keep
  // pointing at the deleted page.
  this->page = nullptr;
  for (const auto& [name, listened] : sharedSlots) EXPECT_FALSE(listened()) << name << " after closing";
  EXPECT_FALSE(publishedViewfinderView().value());
  EXPECT_EQ(mapLink, std::vector<bool>{false});
  EXPECT_EQ(panel, std::vector<bool>{false}) << "told once more, though it was told false before";
  // Requests made after the page closed stay for the next page.
  pendingViewfinderPanoramaRequest().setValue(true);
  pendingViewfinderBackground().setValue(ViewfinderBackground::streetView);
  runFrame();
  EXPECT_TRUE(pendingViewfinderPanoramaRequest().value());
  EXPECT_TRUE(pendingViewfinderBackground().value());
}

// The constructor has taken the request but left applying it to the first frame. Pumping a frame
// after the deletion must not reach into the destroyed page.
TEST_F(ViewfinderPageLifecycleTest, APageClosedBeforeItsFirstFrameDoesNothingThen) {
  pendingViewfinderBackground().setValue(ViewfinderBackground::streetView);
  create({.key = "vr", .persistBackground = true});
  delete created;
  created = nullptr;
  runFrame();
  EXPECT_EQ(loggedCount("ridizu[vr]: pending background streetView applied on first frame"), 0);
}

// The drag is set up by writing the state and moving the planning place by hand. Closing then puts
// back a settled place: the camera pin if there is one, otherwise the page's own location. The
// latitudes 46.5, 46.6 and 45.9 differ, so the result shows which point was taken.
TEST_F(ViewfinderPageLifecycleTest, ClosingDuringALivePinDragGivesThePlanningPlaceBackToThePin) {
  const common::GeoPoint pin{46.5, 8.45}, dragged{46.6, 8.6}, own{45.9, 7.1};
  struct Case {
    const char* name;
    std::optional<common::GeoPoint> pin;
    common::GeoPoint expected;
  };
  for (const Case& c : {Case{"the pin", pin, pin}, Case{"without a pin, the page's camera point", std::nullopt, own}}) {
    map::cameraPinLocation().setValue(c.pin);
    ViewfinderPage* page = create({.location = own, .key = "workspace-vr", .followPinsEnabled = true});
    page->update([&](ViewfinderPageState& state) {
      state.pinDragActive = true;
      state.dragCameraPoint = dragged;
    });
    common::setPlanningLocation(dragged);
    delete created;
    created = nullptr;
    const std::optional<common::GeoPoint> place = common::context::PlanningContext::instance().place().value();
    ASSERT_TRUE(place) << c.name;
    EXPECT_NEAR(place->latitude, c.expected.latitude, 1e-9) << c.name;
    EXPECT_NEAR(place->longitude, c.expected.longitude, 1e-9) << c.name;
  }
  // Without a drag the planning place stays where it is.
  map::cameraPinLocation().setValue(pin);
  // The pin is set and differs from the planning place, yet with no drag under way closing leaves
  // 46.6 standing.
  create({.location = own, .key = "vr"});
  common::setPlanningLocation(dragged);
  delete created;
  created = nullptr;
  EXPECT_NEAR(common::context::PlanningContext::instance().place().value()->latitude, dragged.latitude, 1e-9);
}

// Runs four requests through the builder and compares the page's parameters with them. The aim is
// optional: the first case leaves it out, and its page must not have both a heading and a pitch
// fixed.
TEST_F(ViewfinderPageLifecycleTest, TheSkyOnlyOpenersCreateThePageWithTheirParameters) {
  const common::GeoPoint place{46.5, 8.45};
  struct Case {
    const char* name;
    EmbeddedSkyViewRequest request;
    bool fixedDirection;
    bool liveAircraft;
    bool persistBackground;
  };
  const std::vector<Case> cases{
      {"aircraft transit preview, aircraft",
       {.key = "airplane-simple-vr-aircraft-200.0",
        .location = place,
        .aim = {},
        .focalLengthMm = 200,
        .showLiveAircraft = true},
       false,
       true,
       false},
      {"aircraft transit preview, body",
       {.key = "airplane-simple-vr-body-50.0",
        .location = place,
        .aim = EmbeddedSkyAim{120, 30},
        .focalLengthMm = 50,
        .showLiveAircraft = true},
       true,
       true,
       false},
      {"station pass shoot preview",
       {.key = "station-pass-shoot-vr-ISS|1-0-2-35.0",
        .location = place,
        .aim = EmbeddedSkyAim{120, 30},
        .focalLengthMm = 35,
        .persistBackground = true},
       true,
       false,
       true},
      {"station transit framing",
       {.key = "station-transit-framing-7-0-85.0",
        .location = place,
        .aim = EmbeddedSkyAim{120, 30},
        .focalLengthMm = 85},
       true,
       false,
       false},
  };
  for (const Case& c : cases) {
    QWidget* view = buildEmbeddedSkyView(c.request, window.get());
    // The builder returns a plain QWidget pointer, so the cast has to prove that a page host
    // stands behind it before its page is read.
    auto* host = dynamic_cast<ViewfinderPageHost*>(view);
    ASSERT_NE(host, nullptr) << c.name;
    const ViewfinderPageState& state = host->page()->state();
    EXPECT_EQ(state.params.key, c.request.key) << c.name;
    EXPECT_TRUE(state.skyOnly()) << c.name;
    EXPECT_EQ(state.params.location, place) << c.name;
    EXPECT_EQ(state.params.liveOverlays, c.liveAircraft) << c.name;
    EXPECT_EQ(state.params.persistBackground, c.persistBackground) << c.name;
    EXPECT_EQ(state.params.focalLength, c.request.focalLengthMm) << c.name;
    EXPECT_EQ(state.params.initialHeading.has_value() && state.params.initialPitch.has_value(), c.fixedDirection)
        << c.name;
    if (c.fixedDirection) {
      // The aim is given in degrees and the pose in radians: 120 becomes about 2.0944 and 30 about
      // 0.5236.
      EXPECT_NEAR(state.pose.yaw, 120 * M_PI / 180, 1e-12) << c.name;
      EXPECT_NEAR(state.pose.pitch, 30 * M_PI / 180, 1e-12) << c.name;
    }
    delete view;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
