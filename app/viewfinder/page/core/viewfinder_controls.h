#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geodata/elevation/core/elevation_source_order.h"
#include "viewfinder/page/core/viewfinder_background.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

// The viewfinder's controls: every switch and action of the page has a fixed
// id. The ids key the rail, the settings sheet and the pinned list
// ("vf_pinnedSettings"), so they never change.
namespace control_ids {
inline constexpr std::string_view kBackground = "background";
inline constexpr std::string_view kTerrainMode = "terrainMode";
inline constexpr std::string_view kElevationSource = "elevationSource";
inline constexpr std::string_view kFarTerrain = "farTerrain";
inline constexpr std::string_view kOnlineBuildingModels = "onlineBuildingModels";
inline constexpr std::string_view kMyBuildingModels = "myBuildingModels";
inline constexpr std::string_view kOsm = "osm";
inline constexpr std::string_view kModelEdges = "modelEdges";
inline constexpr std::string_view kPeaks = "peaks";
inline constexpr std::string_view kSunMoonTrack = "sunMoonTrack";
inline constexpr std::string_view kSunMoonSweep = "sunMoonSweep";
inline constexpr std::string_view kSceneDot = "sceneDot";
inline constexpr std::string_view kSunImage = "sunImage";
inline constexpr std::string_view kMeteorSim = "meteorSim";
inline constexpr std::string_view kHideDaylight = "hideDaylight";
inline constexpr std::string_view kSkyColors = "skyColors";
inline constexpr std::string_view kPoleGuide = "poleGuide";
inline constexpr std::string_view kPlay = "play";
inline constexpr std::string_view kSharpen = "sharpen";
inline constexpr std::string_view kSearch = "search";
inline constexpr std::string_view kAimScene = "aimScene";
inline constexpr std::string_view kSkyDrag = "skyDrag";
inline constexpr std::string_view kCameraHeight = "cameraHeight";
inline constexpr std::string_view kDofBokeh = "dofBokeh";
inline constexpr std::string_view kPanoramaSimulation = "panoramaSimulation";
inline constexpr std::string_view kAerialSimulation = "aerialSimulation";
inline constexpr std::string_view kDofDetails = "dofDetails";
inline constexpr std::string_view kExposurePreview = "exposurePreview";
inline constexpr std::string_view kExposureDetails = "exposureDetails";
inline constexpr std::string_view kCapture = "capture";
inline constexpr std::string_view kFullscreen = "fullscreen";
inline constexpr std::string_view kRotationMode = "rotationMode";
}  // namespace control_ids

// The 32 ids in catalogue order.
std::span<const std::string_view> viewfinderControlIds();

// The page values the control rules read: the page's own fields (named as the
// page names them), the application-wide viewfinder values and the few facts
// other parts of the page work out (whether the scene target is out of view,
// whether the frame stands upright).
struct ViewfinderControlState {
  ViewfinderBackground background = ViewfinderBackground::synthetic;
  bool skyOnly = false;  // the page shows the sky without a scene
  // Layer switches.
  bool showTerrain = true;
  bool showSatellite = true;
  bool flattenTerrain = false;
  bool showFarTerrain = true;
  bool showOnlineBuildingModels = true;
  bool showMyBuildingModels = true;
  bool showOsmBuildings = false;
  bool showModelEdges = false;
  bool showPeaks = false;
  bool showSunMoonTrack = true;
  SceneDotMode sceneDotMode = SceneDotMode::small;
  // Modes and panels.
  bool aerialSimulationOn = false;
  bool panoramaSimulationOn = false;
  bool exposurePreviewOn = false;
  bool skySearchOpen = false;
  bool controlsCollapsed = false;
  bool dofBokehOn = false;
  bool playing = false;
  bool sharpenRunning = false;
  bool skyDragOn = false;
  // Derived by the page: the scene target lies out of view, the frame stands upright.
  bool sceneOutOfView = false;
  bool framePortrait = false;
  // The background's state.
  bool backgroundViewActive = false;  // street view or picture is showing
  bool pictureCalibrating = false;
  bool pictureIsPanorama = false;  // the picture is a 360-degree panorama
  bool calibrationGhostOn = false;
  bool threeDTilesModelOverlayOn = false;
  bool threeDTilesProviderUsable = false;  // a 3D-tiles provider can serve the tiles
  bool hasCameraPosition = false;          // the page was opened with a camera point
  // Application-wide values.
  bool sunMoonSweep = false;
  bool hideDaylight = false;
  bool realisticSkyColors = false;
  bool poleGuide = true;
  bool sunImageChosen = false;
  MeteorSimMode meteorSimMode = MeteorSimMode::accelerated;
  std::vector<std::string> pinnedSettings = defaultPinnedSettings();
};

// Whether an id is one of the catalogue's (labels are viewfinder_control_labels.h's).
bool isViewfinderControl(std::string_view id);

// The drawn glyphs that stand in for a Material icon.
enum class ControlGlyph { none, poleGuide, focusTarget, cameraHeight, drone };

// A control's icon: a Material icon name, or a drawn glyph (then the name is
// empty). Icons are drawn 22 pixels large.
struct ControlIcon {
  std::string_view materialName{};
  ControlGlyph glyph = ControlGlyph::none;

  friend bool operator==(const ControlIcon&, const ControlIcon&) = default;
};
inline constexpr int kControlIconSize = 22;

// The icon of an id: "play" shows pause while `playing`, "rotationMode" the
// upright or lying phone after `framePortrait`; "tune" for an unknown id.
ControlIcon controlIcon(std::string_view id, bool playing, bool framePortrait);

// What the settings sheet shows as on.
bool settingOnState(const ViewfinderControlState& state, std::string_view id);
// What gives the rail button the active colour.
bool railControlState(const ViewfinderControlState& state, std::string_view id);

// The rail's look of a control: its icon (pause while time plays) and whether it is active.
struct RailControlIcon {
  ControlIcon icon{};
  bool active = false;
};
RailControlIcon railControlIcon(const ViewfinderControlState& state, std::string_view id);

bool isControlPinned(const ViewfinderControlState& state, std::string_view id);
// The pinned list with `id` appended when absent, else without it.
std::vector<std::string> togglePinned(const std::vector<std::string>& pinned, std::string_view id);

// The ids whose tap opens a choice sheet (the rail gives them no tooltip).
bool controlOpensSheet(std::string_view id);

// What applying a control does; the page runs the matching action.
enum class ControlApplyKind {
  openBackgroundSheet,
  openTerrainModeSheet,
  openElevationSourceSheet,
  openSunImageSheet,
  toggleSceneDot,
  toggleSunMoonSweep,
  toggleHideDaylight,
  toggleSkyColors,
  togglePoleGuide,
  togglePanoramaSimulation,
  toggleAerialSimulation,
  toggleRotationMode,     // refreshes the sheet and the page itself
  toggleMeteorSimulation, // refreshes the sheet and the page itself
  dofBokeh,               // closes the settings sheet first when the bokeh is off
  openDofDetails,
  toggleExposurePreview,
  openExposureDetails,
  pinToggle,
  layerSwitch,  // an unknown id too: it switches nothing but still refreshes
};
ControlApplyKind controlApplyKind(std::string_view id);
// Whether the page refreshes the asking sheet and rebuilds itself after the action.
bool finishesAfterApply(ControlApplyKind kind);

// The small toggles: the scene dot between off and small, the meteor
// simulation between accelerated and off (any other mode turns it on).
SceneDotMode sceneDotModeAfterToggle(SceneDotMode mode);
MeteorSimMode meteorSimModeAfterToggle(MeteorSimMode mode);
// The rotation control never picks auto: landscape while the frame stands
// upright, else portrait.
ViewfinderRotationMode rotationModeAfterToggle(bool framePortrait);
// Whether a rotation toggle also turns the app's camera (portrait or
// landscape): not on a sky-only page, not for a fisheye view outside both
// simulations, and never for auto.
bool rotationToggleTurnsAppCamera(ViewfinderRotationMode mode, bool skyOnly, bool fisheye, bool aerialSimulationOn,
                                  bool panoramaSimulationOn);

// The layer switch an id names, or none ("terrainMode" is not one: it goes
// through the terrain mode).
std::optional<bool> layerSwitchValue(const ViewfinderControlState& state, std::string_view id);
// Sets the named layer switch; false (nothing changed) for an id that names none.
bool setLayerSwitch(ViewfinderControlState& state, std::string_view id, bool value);

// What a layer switch change asks of the scene.
struct LayerSwitchFollowUp {
  bool reloadSceneModels = false;
  bool refreshPeakLabels = false;
  bool scheduleSceneRefresh = false;  // after kSceneRefreshDelay
  bool disposeFarTerrain = false;     // each far tile's worker once, then an empty far list

  friend bool operator==(const LayerSwitchFollowUp&, const LayerSwitchFollowUp&) = default;
};
LayerSwitchFollowUp layerSwitchFollowUp(std::string_view id, bool newValue);
inline constexpr int kSceneRefreshDelayMs = 450;

// Terrain mode: 0 off, 1 terrain relief, 2 satellite imagery, 3 flat surface.
inline constexpr int kTerrainModeOff = 0;
inline constexpr int kTerrainModeRelief = 1;
inline constexpr int kTerrainModeSatellite = 2;
inline constexpr int kTerrainModeFlat = 3;

struct TerrainModeSwitches {
  bool showTerrain = false;
  bool showSatellite = false;
  bool flattenTerrain = false;

  friend bool operator==(const TerrainModeSwitches&, const TerrainModeSwitches&) = default;
};
// The switches of a mode; none for a value that is no mode.
std::optional<TerrainModeSwitches> terrainModeSwitches(int mode);
// Terrain off gives 0, then flattened 3, satellite 2, else 1.
int terrainModeOf(const ViewfinderControlState& state);
// Sets the three switches of the mode; false (nothing changed) for a value that is no mode.
bool applyTerrainMode(ViewfinderControlState& state, int mode);

// The terrain mode sheet's options, in the order shown: off, flat, relief, satellite.
std::span<const int> terrainModeOptions();

// What a terrain mode choice asks of the page after the switches changed.
struct TerrainModeFollowUp {
  bool requestSyntheticBackground = false;
  bool loadScene = false;
  bool scheduleSceneRefresh = false;
  bool reloadSceneModelsKeepingLists = false;

  friend bool operator==(const TerrainModeFollowUp&, const TerrainModeFollowUp&) = default;
};
TerrainModeFollowUp terrainModeFollowUp(const TerrainModeSwitches& before, const TerrainModeSwitches& after,
                                        ViewfinderBackground background, bool sceneLoaded);

// The elevation source sheet offers the first three sources by their own
// (untranslated) names; Esri Terrain3D is never offered.
struct DemSourceOption {
  geodata::TerrainDemSource source{};
  std::string_view label{};
};
std::span<const DemSourceOption> demSourceOptions();
// The sheet's selected index: the source's place in srtm90, copernicus, terrarium, esriTerrain3d.
int demSourceIndex(geodata::TerrainDemSource source);
// The source a choice switches to (resolved for point lookups), or none when
// it is the current one.
std::optional<geodata::TerrainDemSource> demSourceChange(geodata::TerrainDemSource current,
                                                         geodata::TerrainDemSource chosen);

// Overlay layers the viewfinder's overlay sections never list, and those they list in addition.
std::span<const std::string_view> vrHiddenLayerIds();
std::span<const std::string_view> vrExtraLayerIds();

// Controls attached under items of the overlay settings, in order.
struct OverlaySubControlPair {
  std::string_view overlayItemId{};
  std::string_view controlId{};
};
std::span<const OverlaySubControlPair> overlaySubControlPairs();
// Overlay item id -> the control ids to show under it: only ids that get a
// rail button (`shownOnRail`), in pair order.
std::map<std::string, std::vector<std::string>> overlaySubControls(
    const std::vector<std::string>& shownOnRail);

}  // namespace orvane::viewfinder
