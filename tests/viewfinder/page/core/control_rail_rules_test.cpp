/*
 * Checks which controls the rail offers and shows, and how they are packed into the wide and the
 * compact rail. Availability depends on the background and the modes; being shown also needs a pin
 * or an active mode that brings the control up. The compact plan then builds on the shown
 * controls, keeping the order of the groups. Most tests start from a state with no pins and change
 * a few fields, so the order of the changes within a test matters where one state is carried on.
 */
#include "viewfinder/page/core/control_rail_rules.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

using enum ViewfinderBackground;

// Clears the pins explicitly, so no default pin can put a control on the rail. The camera position
// is set because camera height and usable 3D tiles depend on it; the background stays at its
// default.
ViewfinderControlState pinnedNothing() {
  ViewfinderControlState state;
  state.pinnedSettings = {};
  state.hasCameraPosition = true;
  return state;
}

// A usable 3D-tiles background.
ViewfinderControlState threeDTiles() {
  // The camera position comes from pinnedNothing() and the provider is added here; usable tiles
  // need both.
  ViewfinderControlState state = pinnedNothing();
  state.background = google3dTiles;
  state.threeDTilesProviderUsable = true;
  return state;
}

TEST(ControlRailGroupsTest, GroupsHoldTheirIdsInOrder) {
  // The order is part of the contract: it sets the order on the rail, and a later test picks the
  // Controls group by its index.
  const std::vector<ControlGroup> expected{
      {"Background", {"background"}},
      {"Controls",
       {"search", "play", "aimScene", "fullscreen", "skyDrag", "cameraHeight", "capture", "dofBokeh",
        "aerialSimulation", "panoramaSimulation", "sharpen"}},
      {"Terrain", {"terrainMode", "elevationSource", "farTerrain", "peaks"}},
      {"Map objects", {"onlineBuildingModels", "myBuildingModels", "osm", "modelEdges"}},
  };
  EXPECT_EQ(viewfinderControlGroups(), expected);
}

TEST(ControlRailAvailabilityTest, SceneDrawnOnSyntheticAndOnAFlatPictureCalibratedWithTheGhost) {
  ViewfinderControlState state = pinnedNothing();
  EXPECT_TRUE(isSceneDrawn(state));
  state.background = picture;
  EXPECT_FALSE(isSceneDrawn(state));
  // The state is carried from step to step. A flat picture needs calibration and ghost together,
  // and turning it into a panorama at the end undoes the drawing although both flags are still
  // set.
  state.pictureCalibrating = true;
  EXPECT_FALSE(isSceneDrawn(state));
  state.calibrationGhostOn = true;
  EXPECT_TRUE(isSceneDrawn(state));
  state.pictureIsPanorama = true;
  EXPECT_FALSE(isSceneDrawn(state));
}

TEST(ControlRailAvailabilityTest, FullscreenOnlyOnTheSyntheticBackgroundOfAFullPage) {
  EXPECT_TRUE(isControlAvailable(pinnedNothing(), "fullscreen"));
  // Captureless lambdas convert to plain function pointers, which lets the table hold a change
  // next to its name.
  struct Case {
    const char* what;
    void (*change)(ViewfinderControlState&);
  };
  const Case blockers[] = {
      {"sky only", [](auto& s) { s.skyOnly = true; }},
      {"search open", [](auto& s) { s.skySearchOpen = true; }},
      {"calibrating a ghosted picture",
       [](auto& s) {
         // The scene is drawn in this state, yet fullscreen stays away: a drawn scene is not
         // enough.
         s.background = picture;
         s.pictureCalibrating = s.calibrationGhostOn = true;
       }},
      {"street view", [](auto& s) { s.background = streetView; }},
      {"active street view",
       [](auto& s) {
         s.background = streetView;
         s.backgroundViewActive = true;
       }},
      {"flat picture", [](auto& s) { s.background = picture; }},
      {"360 picture",
       [](auto& s) {
         s.background = picture;
         s.pictureIsPanorama = true;
       }},
      {"camera", [](auto& s) { s.background = camera; }},
      {"3D tiles", [](auto& s) { s.background = google3dTiles; }},
  };
  for (const Case& c : blockers) {
    SCOPED_TRACE(c.what);
    // Starts afresh for each row, so every blocker is shown to be sufficient by itself.
    ViewfinderControlState state = pinnedNothing();
    c.change(state);
    EXPECT_FALSE(isFullscreenAvailable(state));
    EXPECT_FALSE(isControlAvailable(state, "fullscreen"));
  }
}

TEST(ControlRailAvailabilityTest, CameraHeightNeedsACameraPositionAndNoAerialFlight) {
  ViewfinderControlState state = pinnedNothing();
  EXPECT_TRUE(isControlAvailable(state, "cameraHeight"));
  state.aerialSimulationOn = true;
  EXPECT_FALSE(isControlAvailable(state, "cameraHeight"));
  // Flight is switched off again before the position is removed, so the last check has a single
  // cause.
  state.aerialSimulationOn = false;
  state.hasCameraPosition = false;
  EXPECT_FALSE(isControlAvailable(state, "cameraHeight"));
}

TEST(ControlRailAvailabilityTest, TheModelOverlayOverUsableTilesBringsBackTheModelControlsButNotOsm) {
  ViewfinderControlState state = threeDTiles();
  state.threeDTilesModelOverlayOn = true;
  // Tiles normally take these controls away, as the test on usable tiles shows for the online
  // models; the overlay is what returns them.
  for (const char* id : {"onlineBuildingModels", "myBuildingModels", "modelEdges"}) {
    EXPECT_TRUE(isControlAvailable(state, id)) << id;
  }
  EXPECT_FALSE(isControlAvailable(state, "osm"));
  // Without a camera point the tiles are not usable: the scene is not drawn either.
  state.hasCameraPosition = false;
  // The overlay is still on here, so it cannot bring the model controls back by itself.
  EXPECT_FALSE(isControlAvailable(state, "onlineBuildingModels"));
  // Rebuilds the state to regain the camera position, then removes the provider as the other way
  // to lose the tiles.
  state = threeDTiles();
  state.threeDTilesProviderUsable = false;
  state.threeDTilesModelOverlayOn = true;
  EXPECT_FALSE(isControlAvailable(state, "modelEdges"));
}

TEST(ControlRailAvailabilityTest, WithoutADrawnSceneTheMapObjectsAreGone) {
  for (const ViewfinderBackground background : {streetView, picture, camera}) {
    ViewfinderControlState state = pinnedNothing();
    state.background = background;
    for (const char* id : {"onlineBuildingModels", "myBuildingModels", "osm", "modelEdges"}) {
      EXPECT_FALSE(isControlAvailable(state, id)) << id;
    }
    // Other backgrounds keep everything else.
    EXPECT_TRUE(isControlAvailable(state, "terrainMode"));
    EXPECT_TRUE(isControlAvailable(state, "sharpen"));
  }
  // The same picture background regains its map objects once calibration with the ghost draws the
  // scene.
  ViewfinderControlState ghost = pinnedNothing();
  ghost.background = picture;
  ghost.pictureCalibrating = ghost.calibrationGhostOn = true;
  EXPECT_TRUE(isControlAvailable(ghost, "osm"));
}

TEST(ControlRailAvailabilityTest, UsableTilesTakeTheTerrainGroupAndSharpen) {
  const ViewfinderControlState usable = threeDTiles();
  for (const char* id : {"terrainMode", "elevationSource", "farTerrain", "sharpen", "osm", "onlineBuildingModels"}) {
    EXPECT_FALSE(isControlAvailable(usable, id)) << id;
  }
  // Peaks sits in the Terrain group but stays available, so the rule goes by id and not by the
  // whole group.
  for (const char* id : {"peaks", "play", "background", "aerialSimulation"}) {
    EXPECT_TRUE(isControlAvailable(usable, id)) << id;
  }
  // Tiles without a provider: the last rule keeps terrain and sharpen.
  ViewfinderControlState unusable = usable;
  // Losing the provider leaves the background setting on tiles, so the rules must look at
  // usability and not at the setting alone.
  unusable.threeDTilesProviderUsable = false;
  EXPECT_TRUE(isControlAvailable(unusable, "terrainMode"));
  EXPECT_TRUE(isControlAvailable(unusable, "sharpen"));
}

TEST(ControlRailShownTest, PinnedOrBroughtUpByItsModeAndNeverCapture) {
  ViewfinderControlState state = pinnedNothing();
  // These controls have no pin and no active mode, so being available does not put them on the
  // rail.
  for (const char* id : {"background", "panoramaSimulation", "aerialSimulation", "play", "capture"}) {
    EXPECT_FALSE(isControlShownOnRail(state, id)) << id;
  }
  state.panoramaSimulationOn = true;
  state.aerialSimulationOn = true;
  // A background other than the default brings up its own control without a pin, as an active
  // simulation does.
  state.background = picture;
  EXPECT_TRUE(isControlShownOnRail(state, "panoramaSimulation"));
  EXPECT_TRUE(isControlShownOnRail(state, "aerialSimulation"));
  EXPECT_TRUE(isControlShownOnRail(state, "background"));
  state.pinnedSettings = {"play", "capture", "osm"};
  EXPECT_TRUE(isControlShownOnRail(state, "play"));
  EXPECT_FALSE(isControlShownOnRail(state, "capture"));
  EXPECT_FALSE(isControlShownOnRail(state, "osm"));  // pinned but not available over a picture

  // Index 1 is the Controls group in the order checked above.
  const ControlGroup controls = viewfinderControlGroups()[1];
  state = pinnedNothing();
  // Capture and search are left out even when pinned. The other two come back in group order.
  state.pinnedSettings = {"search", "capture", "play", "skyDrag"};
  EXPECT_EQ(shownGroupIds(state, controls), (std::vector<std::string>{"play", "skyDrag"}));
}

TEST(ControlRailShownTest, OverlaySubControlsAreThoseWithAButton) {
  ViewfinderControlState state = pinnedNothing();
  state.pinnedSettings = {"poleGuide", "rotationMode", "play"};
  // Keyed by the overlay that owns the sub control. Play is pinned but belongs to no overlay here,
  // so it adds no key.
  const std::map<std::string, std::vector<std::string>> expected{{"stars", {"poleGuide"}},
                                                                 {"aspectRatio", {"rotationMode"}}};
  EXPECT_EQ(shownOverlaySubControls(state), expected);
  state.pinnedSettings = {};
  EXPECT_TRUE(shownOverlaySubControls(state).empty());
}

TEST(ControlRailFitTest, ThePopOutKeepsTheLargestPrefixThatFits) {
  // Each entry takes 43 and the row needs 1 more: three entries need 130, so 129 holds two, and
  // 43.9 is just short of the 44 for one.
  const int oneEach[] = {1, 1, 1};
  EXPECT_EQ(fittingIdCount(oneEach, 3 * 43 + 1), 3u);
  EXPECT_EQ(fittingIdCount(oneEach, 3 * 43), 2u);
  EXPECT_EQ(fittingIdCount(oneEach, 44), 1u);
  EXPECT_EQ(fittingIdCount(oneEach, 43.9), 0u);
  // The background's several entries count each.
  const int background[] = {3, 1};
  // The result counts ids, not entries. Ids with 3 and 1 entries need 4 * 43 + 1 = 173; one less
  // leaves the first id, and 129 is too little even for its three entries, so nothing fits.
  EXPECT_EQ(fittingIdCount(background, 4 * 43 + 1), 2u);
  EXPECT_EQ(fittingIdCount(background, 4 * 43), 1u);
  EXPECT_EQ(fittingIdCount(background, 3 * 43), 0u);
  EXPECT_EQ(fittingIdCount({}, 1000), 0u);
}

TEST(ControlRailCompactTest, EntriesRunHeadGroupsAndOverlaysAndTheOverflowListsEveryShownControl) {
  ViewfinderControlState state = pinnedNothing();
  // Search and capture are pinned to show that neither becomes a control entry; search has its own
  // place in the head instead.
  state.pinnedSettings = {"search", "play", "peaks", "sunImage", "capture"};
  const CompactRailPlan plan =
      compactRailPlan(state, {.showMapButton = true, .workspaceLayoutMenu = true, .mountCanAim = true});
  using E = CompactRailEntryKind;
  // Groups without a shown control are skipped, so Background and Map objects are missing, while
  // overlay groups appear with no ids. The pinned sunImage is therefore absent here and listed in
  // the overflow.
  const std::vector<CompactRailEntry> entries{
      {E::back, "", {}},
      {E::skySearch, "", {}},
      {E::workspaceLayout, "", {}},
      {E::layers, "", {}},
      {E::adjustCameraPosition, "", {}},
      {E::goToAim, "", {}},
      {E::controlGroup, "Controls", {"play"}},
      {E::overlayGroup, "composition", {}},
      {E::controlGroup, "Terrain", {"peaks"}},
      {E::overlayGroup, "celestial", {}},
      {E::overlayGroup, "conditions", {}},
      {E::overlayGroup, "manMade", {}},
  };
  EXPECT_EQ(plan.entries, entries);
  using O = CompactRailOverflowKind;
  // The overflow starts with hiding the buttons and lists the controls one by one, before the
  // overlay groups. Back, search, layout and layers are not repeated.
  const std::vector<CompactRailOverflowEntry> overflow{
      {O::hideButtons, ""},         {O::adjustCameraPosition, ""}, {O::goToAim, ""},
      {O::control, "play"},         {O::control, "peaks"},         {O::control, "sunImage"},
      {O::overlayGroup, "composition"}, {O::overlayGroup, "celestial"}, {O::overlayGroup, "conditions"},
      {O::overlayGroup, "manMade"},
  };
  EXPECT_EQ(plan.overflow, overflow);

  // Without a map button, layout menu or mount: the head is back, search and layers.
  const CompactRailPlan bare = compactRailPlan(pinnedNothing(), {});
  // Guards the fixed indexes 2 and 3 read below.
  ASSERT_GE(bare.entries.size(), 4u);
  EXPECT_EQ(bare.entries[2].kind, E::layers);
  // Nothing is pinned, so no Controls group stands between the head and the first overlay group.
  EXPECT_EQ(bare.entries[3], (CompactRailEntry{E::overlayGroup, "composition", {}}));
  EXPECT_EQ(bare.overflow[1], (CompactRailOverflowEntry{O::overlayGroup, "composition"}));
}

TEST(ControlRailCompactTest, CollapsedLeavesOnlyTheLargerShowToggle) {
  ViewfinderControlState state;
  state.controlsCollapsed = true;
  // Asks for the map button too, to show that collapsing wins over the options.
  const CompactRailPlan plan = compactRailPlan(state, {.showMapButton = true});
  EXPECT_TRUE(plan.collapsed);
  EXPECT_TRUE(plan.entries.empty());
  EXPECT_TRUE(plan.overflow.empty());
  EXPECT_EQ(railToggleSize(true), 42);
  EXPECT_EQ(railToggleSize(false), 30);
}

TEST(ControlRailLayoutTest, InsetsPickTheCompactRailAndTheBottomTakesWhatExceedsTheInset) {
  // Without insets: the side column loses the larger of occupancy and padding.
  EXPECT_EQ(layoutControlRail(800, 120, 40, std::nullopt), (ControlRailLayout{false, 680}));
  // The padding is the larger here, so 800 - 40 = 760, against 800 - 120 = 680 above.
  EXPECT_EQ(layoutControlRail(800, 10, 40, std::nullopt), (ControlRailLayout{false, 760}));
  // With insets: the compact rail; the bottom inset already holds part of it.
  EXPECT_EQ(layoutControlRail(800, 120, 40, 50.0), (ControlRailLayout{true, 730}));
  // An occupancy of 30 lies within the inset of 50 and takes nothing more; 120 above exceeds it by
  // 70, hence 730.
  EXPECT_EQ(layoutControlRail(800, 30, 40, 50.0), (ControlRailLayout{true, 800}));
  // An inset of 0 is still an inset: the presence of the value, not its size, picks the compact
  // rail.
  EXPECT_EQ(layoutControlRail(800, 0, 0, 0.0), (ControlRailLayout{true, 800}));
}

}  // namespace
}  // namespace orvane::viewfinder
