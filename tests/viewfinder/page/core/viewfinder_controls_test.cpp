/*
 * Checks the catalogue of viewfinder controls and the small decisions behind them: which icon and
 * action an id has, when it looks on, and what a change asks the page to do next. Ids are plain
 * strings, so lookups need an answer for an unknown one, and "cityBuildings" plays that part.
 * Switch and mode setters change a ViewfinderControlState, while separate follow-up functions only
 * describe the reloads or refreshes needed. Comparing whole follow-up values also proves that
 * nothing else was requested.
 */
#include "viewfinder/page/core/viewfinder_controls.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

using enum ControlApplyKind;
using geodata::TerrainDemSource;

struct CatalogueCase {
  std::string_view id;
  ControlIcon icon;
  ControlApplyKind apply;
};

// An icon is either a named one or a drawn glyph. These two helpers fill one half and leave the
// other blank, so comparing against them also checks that the unused half is unset.
ControlIcon icon(std::string_view name) { return {name, ControlGlyph::none}; }
ControlIcon drawn(ControlGlyph glyph) { return {{}, glyph}; }

// The rows stand in catalogue order with the unknown id last, because the end of the test compares
// them with the id list by index. A new control needs its row at the same position and a new
// count.
TEST(ViewfinderControlCatalogueTest, EveryIdHasItsIconAndAction) {
  const CatalogueCase cases[] = {
      {"background", icon("image_outlined"), openBackgroundSheet},
      {"terrainMode", icon("filter_hdr"), openTerrainModeSheet},
      {"elevationSource", icon("public"), openElevationSourceSheet},
      {"farTerrain", icon("terrain_outlined"), layerSwitch},
      {"onlineBuildingModels", icon("corporate_fare"), layerSwitch},
      {"myBuildingModels", icon("other_houses_outlined"), layerSwitch},
      {"osm", icon("maps_home_work_outlined"), layerSwitch},
      {"modelEdges", icon("grid_3x3"), layerSwitch},
      {"peaks", icon("label_outline_rounded"), layerSwitch},
      {"sunMoonTrack", icon("wb_twilight"), layerSwitch},
      {"sunMoonSweep", icon("drag_handle_rounded"), toggleSunMoonSweep},
      {"sceneDot", icon("adjust"), toggleSceneDot},
      {"sunImage", icon("wb_sunny_outlined"), openSunImageSheet},
      {"meteorSim", icon("auto_awesome_outlined"), toggleMeteorSimulation},
      {"hideDaylight", icon("nights_stay_outlined"), toggleHideDaylight},
      {"skyColors", icon("palette_outlined"), toggleSkyColors},
      {"poleGuide", drawn(ControlGlyph::poleGuide), togglePoleGuide},
      {"play", icon("play_arrow"), pinToggle},
      {"sharpen", icon("deblur"), pinToggle},
      {"search", icon("saved_search"), pinToggle},
      {"aimScene", drawn(ControlGlyph::focusTarget), pinToggle},
      {"skyDrag", icon("pan_tool_outlined"), pinToggle},
      {"cameraHeight", drawn(ControlGlyph::cameraHeight), pinToggle},
      {"dofBokeh", icon("camera_rounded"), dofBokeh},
      {"panoramaSimulation", icon("panorama_horizontal_outlined"),
       togglePanoramaSimulation},
      {"aerialSimulation", drawn(ControlGlyph::drone), toggleAerialSimulation},
      {"dofDetails", icon("info_outline_rounded"), openDofDetails},
      {"exposurePreview", icon("exposure"), toggleExposurePreview},
      {"exposureDetails", icon("speed"), openExposureDetails},
      {"capture", icon("screenshot_rounded"), pinToggle},
      {"fullscreen", icon("fullscreen_rounded"), pinToggle},
      {"rotationMode", icon("stay_current_landscape"), toggleRotationMode},
      {"cityBuildings", icon("tune"), layerSwitch},
  };
  for (const CatalogueCase& c : cases) {
    SCOPED_TRACE(c.id);
    // The unknown id is not a control, yet it still gets the "tune" icon and the layerSwitch
    // action, so callers receive a usable value without checking first.
    EXPECT_EQ(isViewfinderControl(c.id), c.id != "cityBuildings");
    EXPECT_EQ(controlIcon(c.id, false, false), c.icon);
    EXPECT_EQ(controlApplyKind(c.id), c.apply);
  }
  // An assertion, since the loop below indexes the list up to 31 and must not run on a shorter
  // one.
  ASSERT_EQ(viewfinderControlIds().size(), 32u);
  for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(viewfinderControlIds()[i], cases[i].id);
}

TEST(ViewfinderControlCatalogueTest, PlayAndRotationIconsFollowTheState) {
  // The first flag is whether playback runs and the second whether the frame is upright. Each one
  // swaps the icon of a single control.
  EXPECT_EQ(controlIcon("play", true, false), icon("pause"));
  EXPECT_EQ(controlIcon("rotationMode", false, true), icon("stay_current_portrait"));
  EXPECT_EQ(controlIcon("sharpen", true, true), icon("deblur"));  // the flags touch only those two

  ViewfinderControlState state;
  state.playing = true;
  state.framePortrait = true;
  // The rail reads both flags from the state itself and returns the active mark together with the
  // icon.
  EXPECT_EQ(railControlIcon(state, "play").icon, icon("pause"));
  EXPECT_TRUE(railControlIcon(state, "play").active);
  EXPECT_EQ(railControlIcon(state, "rotationMode").icon, icon("stay_current_portrait"));
}

TEST(ViewfinderControlCatalogueTest, SettingsAndRailStatesReadTheirOwnValues) {
  ViewfinderControlState off;
  // Some layers and pins are on by default. They are cleared here so that each row below starts
  // from a state in which its control is off and turns on one thing only.
  off.pinnedSettings = {};
  off.showTerrain = off.showFarTerrain = off.showOnlineBuildingModels = off.showMyBuildingModels = false;
  off.showSunMoonTrack = off.showSatellite = false;
  off.sceneDotMode = SceneDotMode::off;
  off.meteorSimMode = MeteorSimMode::off;
  off.poleGuide = false;

  struct Flip {
    std::string_view id;
    // A lambda without captures converts to this plain function pointer, so each row can carry its
    // own change to the state.
    void (*turnOn)(ViewfinderControlState&);
    bool settingsOn;  // the settings sheet shows it on afterwards
    bool railOn;      // the rail shows it active afterwards
  };
  // A control may look different in the two places. Pinning "play" lights it in the settings sheet
  // only, while playing lights it on the rail only. "cameraHeight" is the pinned action that shows
  // on in both, since its rail state follows the pin.
  const Flip flips[] = {
      {"background", [](auto& s) { s.background = ViewfinderBackground::picture; }, true, true},
      {"terrainMode", [](auto& s) { s.showTerrain = true; }, true, true},
      {"farTerrain", [](auto& s) { s.showFarTerrain = true; }, true, true},
      {"onlineBuildingModels", [](auto& s) { s.showOnlineBuildingModels = true; }, true, true},
      {"myBuildingModels", [](auto& s) { s.showMyBuildingModels = true; }, true, true},
      {"osm", [](auto& s) { s.showOsmBuildings = true; }, true, true},
      {"modelEdges", [](auto& s) { s.showModelEdges = true; }, true, true},
      {"peaks", [](auto& s) { s.showPeaks = true; }, true, true},
      {"sunMoonTrack", [](auto& s) { s.showSunMoonTrack = true; }, true, true},
      {"sunMoonSweep", [](auto& s) { s.sunMoonSweep = true; }, true, true},
      {"sceneDot", [](auto& s) { s.sceneDotMode = SceneDotMode::small; }, true, true},
      {"sunImage", [](auto& s) { s.sunImageChosen = true; }, true, true},
      {"meteorSim", [](auto& s) { s.meteorSimMode = MeteorSimMode::accelerated; }, true, true},
      {"hideDaylight", [](auto& s) { s.hideDaylight = true; }, true, true},
      {"skyColors", [](auto& s) { s.realisticSkyColors = true; }, true, true},
      {"poleGuide", [](auto& s) { s.poleGuide = true; }, true, true},
      {"dofBokeh", [](auto& s) { s.dofBokehOn = true; }, true, true},
      {"panoramaSimulation", [](auto& s) { s.panoramaSimulationOn = true; }, true, true},
      {"aerialSimulation", [](auto& s) { s.aerialSimulationOn = true; }, true, true},
      {"exposurePreview", [](auto& s) { s.exposurePreviewOn = true; }, true, true},
      // Pinned actions: on in the sheet; the rail follows the action's own state.
      {"play", [](auto& s) { s.pinnedSettings = {"play"}; }, true, false},
      {"play", [](auto& s) { s.playing = true; }, false, true},
      {"sharpen", [](auto& s) { s.pinnedSettings = {"sharpen"}; }, true, false},
      {"sharpen", [](auto& s) { s.sharpenRunning = true; }, false, true},
      {"search", [](auto& s) { s.skySearchOpen = true; }, false, true},
      {"aimScene", [](auto& s) { s.sceneOutOfView = true; }, false, true},
      {"skyDrag", [](auto& s) { s.skyDragOn = true; }, false, true},
      {"cameraHeight", [](auto& s) { s.pinnedSettings = {"cameraHeight"}; }, true, true},
      {"capture", [](auto& s) { s.pinnedSettings = {"capture"}; }, true, false},
      {"fullscreen", [](auto& s) { s.pinnedSettings = {"fullscreen"}; }, true, false},
      // Never on, whatever the page holds.
      {"dofDetails", [](auto& s) { s.pinnedSettings = {"dofDetails"}; }, false, false},
      {"exposureDetails", [](auto& s) { s.exposurePreviewOn = true; }, false, false},
      {"cityBuildings", [](auto& s) { s.pinnedSettings = {"cityBuildings"}; }, false, false},
  };
  for (const Flip& flip : flips) {
    SCOPED_TRACE(flip.id);
    // Checked before the change as well, so a control that is stuck on cannot pass as turned on.
    EXPECT_FALSE(settingOnState(off, flip.id));
    EXPECT_FALSE(railControlState(off, flip.id));
    // A fresh copy for each row keeps one change from leaking into the next.
    ViewfinderControlState on = off;
    flip.turnOn(on);
    EXPECT_EQ(settingOnState(on, flip.id), flip.settingsOn);
    EXPECT_EQ(railControlState(on, flip.id), flip.railOn);
  }
  // Always on.
  EXPECT_TRUE(settingOnState(off, "elevationSource"));
  EXPECT_TRUE(railControlState(off, "rotationMode"));
}

TEST(ViewfinderControlCatalogueTest, PinTogglesAddAtTheEndAndRemoveInPlace) {
  // The list is const and used for both calls: togglePinned returns a new list and leaves its
  // input alone. Order matters because the remaining pins must keep their places.
  const std::vector<std::string> pinned{"background", "play", "search"};
  EXPECT_EQ(togglePinned(pinned, "fullscreen"),
            (std::vector<std::string>{"background", "play", "search", "fullscreen"}));
  EXPECT_EQ(togglePinned(pinned, "play"), (std::vector<std::string>{"background", "search"}));
  ViewfinderControlState state;
  EXPECT_TRUE(isControlPinned(state, "aerialSimulation"));  // the default list
  EXPECT_FALSE(isControlPinned(state, "capture"));
}

TEST(ViewfinderControlCatalogueTest, OnlyChoiceAndSimulationIdsOpenSheetsAndFinishingFollowsTheAction) {
  std::vector<std::string_view> opening;
  for (const std::string_view id : viewfinderControlIds()) {
    if (controlOpensSheet(id)) opening.push_back(id);
  }
  // The action kind alone does not tell this. The two simulations have toggle actions and still
  // open sheets, while "dofDetails" and "exposureDetails" have opening actions and are not in the
  // list.
  EXPECT_EQ(opening, (std::vector<std::string_view>{"background", "terrainMode", "elevationSource", "sunImage",
                                                    "panoramaSimulation", "aerialSimulation"}));
  // This question takes the action kind rather than the id. A new kind needs a deliberate answer
  // here, or the page may refresh twice or not at all.
  EXPECT_FALSE(finishesAfterApply(openTerrainModeSheet));
  EXPECT_FALSE(finishesAfterApply(toggleRotationMode));  // it refreshes itself
  EXPECT_FALSE(finishesAfterApply(dofBokeh));
  EXPECT_TRUE(finishesAfterApply(toggleHideDaylight));
  EXPECT_TRUE(finishesAfterApply(pinToggle));
  EXPECT_TRUE(finishesAfterApply(layerSwitch));  // an unknown id still refreshes
}

TEST(ViewfinderControlCatalogueTest, SmallTogglesFlipBetweenTheirTwoStates) {
  EXPECT_EQ(sceneDotModeAfterToggle(SceneDotMode::off), SceneDotMode::small);
  EXPECT_EQ(sceneDotModeAfterToggle(SceneDotMode::small), SceneDotMode::off);
  EXPECT_EQ(meteorSimModeAfterToggle(MeteorSimMode::accelerated), MeteorSimMode::off);
  EXPECT_EQ(meteorSimModeAfterToggle(MeteorSimMode::off), MeteorSimMode::accelerated);
  // Real time is not treated as on by this toggle: it goes to accelerated, and only accelerated
  // goes to off.
  EXPECT_EQ(meteorSimModeAfterToggle(MeteorSimMode::realTime), MeteorSimMode::accelerated);
  // The argument is whether the frame is upright now, not the current mode. The toggle therefore
  // leaves automatic rotation, since both answers are fixed modes.
  EXPECT_EQ(rotationModeAfterToggle(true), ViewfinderRotationMode::landscape);
  EXPECT_EQ(rotationModeAfterToggle(false), ViewfinderRotationMode::portrait);

  using enum ViewfinderRotationMode;
  // The flags after the mode are sky-only, fisheye, aerial and panorama, in that order. Fisheye
  // blocks the turn unless aerial or panorama mode is on, and automatic rotation does not turn the
  // camera even with all flags clear.
  EXPECT_TRUE(rotationToggleTurnsAppCamera(portrait, false, false, false, false));
  EXPECT_FALSE(rotationToggleTurnsAppCamera(portrait, true, false, false, false));  // sky only
  EXPECT_FALSE(rotationToggleTurnsAppCamera(autoRotate, false, false, false, false));
  EXPECT_FALSE(rotationToggleTurnsAppCamera(landscape, false, true, false, false));  // fisheye
  EXPECT_TRUE(rotationToggleTurnsAppCamera(landscape, false, true, true, false));    // fisheye in flight
  EXPECT_TRUE(rotationToggleTurnsAppCamera(landscape, false, true, false, true));    // fisheye panorama
}

TEST(ViewfinderLayerSwitchTest, SwitchesSetTheirFieldAndAskTheirFollowUp) {
  ViewfinderControlState state;
  EXPECT_TRUE(setLayerSwitch(state, "osm", true));
  EXPECT_TRUE(state.showOsmBuildings);
  EXPECT_EQ(layerSwitchValue(state, "osm"), true);
  // "terrainMode" is a control but not a layer switch: it has several modes, so the call returns
  // false and leaves showTerrain on as it was.
  EXPECT_FALSE(setLayerSwitch(state, "terrainMode", false));
  EXPECT_TRUE(state.showTerrain);
  // An empty result means there is no such switch, which a plain false could not tell apart from a
  // switch that is off.
  EXPECT_EQ(layerSwitchValue(state, "cityBuildings"), std::nullopt);

  // The switches differ in what they make stale. Building layers reload the scene models in either
  // direction, peaks refresh only their labels, and model edges ask for nothing.
  EXPECT_EQ(layerSwitchFollowUp("onlineBuildingModels", true), (LayerSwitchFollowUp{.reloadSceneModels = true}));
  EXPECT_EQ(layerSwitchFollowUp("osm", false), (LayerSwitchFollowUp{.reloadSceneModels = true}));
  EXPECT_EQ(layerSwitchFollowUp("peaks", true), (LayerSwitchFollowUp{.refreshPeakLabels = true}));
  EXPECT_EQ(layerSwitchFollowUp("modelEdges", true), LayerSwitchFollowUp{});
  EXPECT_EQ(layerSwitchFollowUp("sunMoonTrack", false), LayerSwitchFollowUp{});
  // Peak labels are refreshed both ways, but the terrain itself differs: turning it on schedules a
  // scene refresh, and turning it off disposes of what was loaded.
  EXPECT_EQ(layerSwitchFollowUp("farTerrain", true),
            (LayerSwitchFollowUp{.refreshPeakLabels = true, .scheduleSceneRefresh = true}));
  EXPECT_EQ(layerSwitchFollowUp("farTerrain", false),
            (LayerSwitchFollowUp{.refreshPeakLabels = true, .disposeFarTerrain = true}));
}

TEST(ViewfinderTerrainModeTest, ModesSetTheSwitchesAndTheSwitchesGiveTheMode) {
  struct Case {
    int mode;
    // The order is terrain, satellite, flatten. Mode 2 is relief with satellite and mode 3 is
    // flattened relief without it.
    TerrainModeSwitches switches;
  };
  const Case cases[] = {{0, {false, false, false}}, {1, {true, false, false}}, {2, {true, true, false}},
                        {3, {true, false, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The default state already has terrain and satellite on, so modes 0, 1 and 3 pass only if
    // applying a mode clears switches as well as setting them.
    ViewfinderControlState state;
    ASSERT_TRUE(applyTerrainMode(state, c.mode));
    EXPECT_EQ((TerrainModeSwitches{state.showTerrain, state.showSatellite, state.flattenTerrain}), c.switches);
    EXPECT_EQ(terrainModeOf(state), c.mode);
  }
  // Mixed flags: off wins, then flat, then satellite.
  ViewfinderControlState mixed;
  // Terrain is on by default, so all three switches are on here and flattening outranks satellite,
  // giving 3. Once terrain goes off, the two leftover flags no longer count and the mode is 0.
  mixed.showSatellite = mixed.flattenTerrain = true;
  EXPECT_EQ(terrainModeOf(mixed), 3);
  mixed.showTerrain = false;
  EXPECT_EQ(terrainModeOf(mixed), 0);
  // No mode: nothing changes.
  ViewfinderControlState state;
  state.flattenTerrain = true;
  // Numbers outside 0 to 3 are refused before anything is written. All three flags are on
  // beforehand, so a partial write would show.
  EXPECT_FALSE(applyTerrainMode(state, 7));
  EXPECT_FALSE(applyTerrainMode(state, -1));
  EXPECT_TRUE(state.showTerrain && state.showSatellite && state.flattenTerrain);

  // The sheet lists the modes in its own order, so a row's position is not its mode number: the
  // second row is mode 3.
  EXPECT_EQ(std::vector<int>(terrainModeOptions().begin(), terrainModeOptions().end()),
            (std::vector<int>{0, 3, 1, 2}));
}

TEST(ViewfinderTerrainModeTest, AChoiceAsksForTheBackgroundOrTheSceneItNeeds) {
  using enum ViewfinderBackground;
  const TerrainModeSwitches off{false, false, false};
  const TerrainModeSwitches relief{true, false, false};
  const TerrainModeSwitches satellite{true, true, false};
  const TerrainModeSwitches flat{true, false, true};
  // The arguments start with the switches before and after the choice, then the background. Over
  // street view the only request is for the synthetic background; the terrain change itself asks
  // for no scene work here.
  EXPECT_EQ(terrainModeFollowUp(relief, satellite, streetView, true),
            (TerrainModeFollowUp{.requestSyntheticBackground = true}));
  EXPECT_EQ(terrainModeFollowUp(off, relief, synthetic, false), (TerrainModeFollowUp{.loadScene = true}));
  EXPECT_EQ(terrainModeFollowUp(relief, satellite, synthetic, true), (TerrainModeFollowUp{.scheduleSceneRefresh = true}));
  // Choosing the mode already in force asks for nothing, so tapping the same row again costs no
  // refresh.
  EXPECT_EQ(terrainModeFollowUp(satellite, satellite, synthetic, true), TerrainModeFollowUp{});
  // A change of the flatten switch needs the models reloaded, whether it goes on, as here, or off,
  // as in the next check. It replaces the scheduled refresh that relief to satellite asks for.
  EXPECT_EQ(terrainModeFollowUp(relief, flat, synthetic, true),
            (TerrainModeFollowUp{.reloadSceneModelsKeepingLists = true}));
  EXPECT_EQ(terrainModeFollowUp(flat, off, synthetic, true),
            (TerrainModeFollowUp{.reloadSceneModelsKeepingLists = true}));
  // Flattening changed over a picture: the scene is not drawn, nothing to reload.
  EXPECT_EQ(terrainModeFollowUp(flat, off, picture, true), TerrainModeFollowUp{});
}

TEST(ViewfinderDemSourceTest, TheSheetOffersThreeSourcesAndASameChoiceIsNoChange) {
  ASSERT_EQ(demSourceOptions().size(), 3u);
  EXPECT_EQ(demSourceOptions()[0].label, "Srtm90");
  EXPECT_EQ(demSourceOptions()[1].label, "Copernicus30");
  EXPECT_EQ(demSourceOptions()[2].label, "TerrariumTile");
  EXPECT_EQ(demSourceOptions()[2].source, TerrainDemSource::terrarium);
  EXPECT_EQ(demSourceIndex(TerrainDemSource::copernicus), 1);
  // A source that the sheet does not offer gets index 3, one past the last option. Code that uses
  // the index to reach into the options must check it first.
  EXPECT_EQ(demSourceIndex(TerrainDemSource::esriTerrain3d), 3);

  // The current source comes first and the chosen one second; an empty result means nothing has to
  // change.
  EXPECT_EQ(demSourceChange(TerrainDemSource::copernicus, TerrainDemSource::copernicus), std::nullopt);
  // Choosing esriTerrain3d is answered with srtm90. If that is already in use there is no change,
  // and coming from terrarium the result is srtm90.
  EXPECT_EQ(demSourceChange(TerrainDemSource::srtm90, TerrainDemSource::esriTerrain3d), std::nullopt);
  EXPECT_EQ(demSourceChange(TerrainDemSource::terrarium, TerrainDemSource::esriTerrain3d), TerrainDemSource::srtm90);
  EXPECT_EQ(demSourceChange(TerrainDemSource::srtm90, TerrainDemSource::terrarium), TerrainDemSource::terrarium);
}

TEST(ViewfinderOverlaySubControlsTest, OnlyShownIdsAreAttachedInPairOrder) {
  EXPECT_EQ(overlaySubControlPairs().size(), 9u);
  // The ids are passed in an order that contradicts the pairs: "sunImage" comes before
  // "sunMoonTrack", and "sceneDot" before "rotationMode". The result must follow the pair table
  // instead. "play" belongs to no pair and drops out, and parents without a shown control get no
  // entry, not an empty one.
  const auto attached = overlaySubControls({"sceneDot", "sunImage", "rotationMode", "sunMoonTrack", "play"});
  const std::map<std::string, std::vector<std::string>> expected{
      {"sunMoon", {"sunMoonTrack", "sunImage"}},
      {"aspectRatio", {"rotationMode", "sceneDot"}},
  };
  EXPECT_EQ(attached, expected);
  EXPECT_TRUE(overlaySubControls({}).empty());

  // Copied into vectors so that the whole list, order included, is compared and printed in a
  // single check.
  EXPECT_EQ(std::vector<std::string_view>(vrHiddenLayerIds().begin(), vrHiddenLayerIds().end()),
            (std::vector<std::string_view>{"terrain", "sunMoonSweep", "poleGuide", "sunMoonRealSize"}));
  EXPECT_EQ(std::vector<std::string_view>(vrExtraLayerIds().begin(), vrExtraLayerIds().end()),
            (std::vector<std::string_view>{"focalFrames", "aspectRatio", "starTrails", "scales", "allSatellites"}));
}

}  // namespace
}  // namespace orvane::viewfinder
