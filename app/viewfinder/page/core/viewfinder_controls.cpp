/*
 * Turns a control's string id into its icon, its on or active state and the work its change calls
 * for, on behalf of the settings sheet and the rail. A constant catalogue supplies icon and apply
 * kind, and the rules combine it with a state record that the caller passes in. Nothing here keeps
 * state of its own: two setters write to the caller's record, and the other functions return
 * values such as follow-up flags for the caller to act on. A terrain change compares the switches
 * before and after, so the caller has to copy the old ones before applying the new mode.
 */
#include "viewfinder/page/core/viewfinder_controls.h"

#include <algorithm>
#include <array>

namespace orvane::viewfinder {
namespace {

namespace ids = control_ids;

struct CatalogueRow {
  std::string_view id;
  ControlIcon icon;
  ControlApplyKind apply;
};

constexpr ControlIcon material(std::string_view name) { return ControlIcon{name, ControlGlyph::none}; }
constexpr ControlIcon glyph(ControlGlyph drawn) { return ControlIcon{{}, drawn}; }

using enum ControlApplyKind;

// "play" and "rotationMode" change their icon with the state (controlIcon).
constexpr std::array<CatalogueRow, 32> kCatalogue{{
    {ids::kBackground, material("image_outlined"), openBackgroundSheet},
    {ids::kTerrainMode, material("filter_hdr"), openTerrainModeSheet},
    {ids::kElevationSource, material("public"), openElevationSourceSheet},
    {ids::kFarTerrain, material("terrain_outlined"), layerSwitch},
    {ids::kOnlineBuildingModels, material("corporate_fare"), layerSwitch},
    {ids::kMyBuildingModels, material("other_houses_outlined"), layerSwitch},
    {ids::kOsm, material("maps_home_work_outlined"), layerSwitch},
    {ids::kModelEdges, material("grid_3x3"), layerSwitch},
    {ids::kPeaks, material("label_outline_rounded"), layerSwitch},
    {ids::kSunMoonTrack, material("wb_twilight"), layerSwitch},
    {ids::kSunMoonSweep, material("drag_handle_rounded"), toggleSunMoonSweep},
    {ids::kSceneDot, material("adjust"), toggleSceneDot},
    {ids::kSunImage, material("wb_sunny_outlined"), openSunImageSheet},
    {ids::kMeteorSim, material("auto_awesome_outlined"), toggleMeteorSimulation},
    {ids::kHideDaylight, material("nights_stay_outlined"), toggleHideDaylight},
    {ids::kSkyColors, material("palette_outlined"), toggleSkyColors},
    {ids::kPoleGuide, glyph(ControlGlyph::poleGuide), togglePoleGuide},
    {ids::kPlay, material("play_arrow"), pinToggle},
    {ids::kSharpen, material("deblur"), pinToggle},
    {ids::kSearch, material("saved_search"), pinToggle},
    {ids::kAimScene, glyph(ControlGlyph::focusTarget), pinToggle},
    {ids::kSkyDrag, material("pan_tool_outlined"), pinToggle},
    {ids::kCameraHeight, glyph(ControlGlyph::cameraHeight), pinToggle},
    {ids::kDofBokeh, material("camera_rounded"), dofBokeh},
    {ids::kPanoramaSimulation, material("panorama_horizontal_outlined"), togglePanoramaSimulation},
    {ids::kAerialSimulation, glyph(ControlGlyph::drone), toggleAerialSimulation},
    {ids::kDofDetails, material("info_outline_rounded"), openDofDetails},
    {ids::kExposurePreview, material("exposure"), toggleExposurePreview},
    {ids::kExposureDetails, material("speed"), openExposureDetails},
    {ids::kCapture, material("screenshot_rounded"), pinToggle},
    {ids::kFullscreen, material("fullscreen_rounded"), pinToggle},
    {ids::kRotationMode, material("stay_current_landscape"), toggleRotationMode},
}};

// Built from the catalogue at compile time, so the ids cannot drift from its order. The size 32
// has to follow the number of rows: with too large a catalogue size the spare rows would carry
// empty ids, and an empty id would then count as a control.
constexpr std::array<std::string_view, 32> kIds = [] {
  std::array<std::string_view, 32> out{};
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) out[i] = kCatalogue[i].id;
  return out;
}();

// Linear search for an exact id. The pointer refers to the constant table, so it stays valid, and
// it is null for an unknown id, which callers must check.
const CatalogueRow* findRow(std::string_view id) {
  const auto it = std::ranges::find(kCatalogue, id, &CatalogueRow::id);
  return it == kCatalogue.end() ? nullptr : &*it;
}

// One id table for reading and setting: State is the record, const or not.
template <typename State>
auto layerSwitchField(State& state, std::string_view id) -> decltype(&state.showFarTerrain) {
  // These seven ids are the catalogue rows with the layerSwitch kind. A new row of that kind needs
  // a line here too, or setLayerSwitch refuses it and settingOnState shows it as off.
  if (id == ids::kFarTerrain) return &state.showFarTerrain;
  if (id == ids::kOnlineBuildingModels) return &state.showOnlineBuildingModels;
  if (id == ids::kMyBuildingModels) return &state.showMyBuildingModels;
  if (id == ids::kOsm) return &state.showOsmBuildings;
  if (id == ids::kModelEdges) return &state.showModelEdges;
  if (id == ids::kPeaks) return &state.showPeaks;
  if (id == ids::kSunMoonTrack) return &state.showSunMoonTrack;
  return nullptr;
}

constexpr std::array<int, 4> kTerrainModeOptions{kTerrainModeOff, kTerrainModeFlat, kTerrainModeRelief,
                                                  kTerrainModeSatellite};

// demSourceIndex uses the source's enum value as the selected index, so these rows have to stay in
// the enum's numeric order for the sheet to mark the right one.
constexpr std::array<DemSourceOption, 3> kDemSourceOptions{{
    {geodata::TerrainDemSource::srtm90, "Srtm90"},
    {geodata::TerrainDemSource::copernicus, "Copernicus30"},
    {geodata::TerrainDemSource::terrarium, "TerrariumTile"},
}};

// These are overlay layer ids, not control ids. "sunMoonSweep" and "poleGuide" are spelled the
// same as controls, which kOverlaySubControlPairs attaches under "sunMoon" and "stars".
constexpr std::array<std::string_view, 4> kVrHiddenLayerIds{"terrain", "sunMoonSweep", "poleGuide",
                                                            "sunMoonRealSize"};
constexpr std::array<std::string_view, 5> kVrExtraLayerIds{"focalFrames", "aspectRatio", "starTrails", "scales",
                                                           "allSatellites"};

constexpr std::array<OverlaySubControlPair, 9> kOverlaySubControlPairs{{
    {"sunMoon", ids::kSunMoonTrack},
    {"sunMoon", ids::kSunMoonSweep},
    {"sunMoon", ids::kSunImage},
    {"stars", ids::kHideDaylight},
    {"stars", ids::kPoleGuide},
    {"meteor", ids::kMeteorSim},
    {"clouds", ids::kSkyColors},
    {"aspectRatio", ids::kRotationMode},
    {"aspectRatio", ids::kSceneDot},
}};

}  // namespace

std::span<const std::string_view> viewfinderControlIds() { return kIds; }

bool isViewfinderControl(std::string_view id) { return findRow(id) != nullptr; }

ControlIcon controlIcon(std::string_view id, bool playing, bool framePortrait) {
  // Only the playing case is special; a stopped "play" falls through to the catalogue's
  // play_arrow.
  if (id == ids::kPlay && playing) return material("pause");
  if (id == ids::kRotationMode) return material(framePortrait ? "stay_current_portrait" : "stay_current_landscape");
  const CatalogueRow* row = findRow(id);
  return row ? row->icon : material("tune");
}

bool settingOnState(const ViewfinderControlState& state, std::string_view id) {
  if (id == ids::kBackground) return state.background != ViewfinderBackground::synthetic;
  if (id == ids::kTerrainMode) return state.showTerrain;
  // Both are choices between values with no off position, so they count as on.
  if (id == ids::kElevationSource || id == ids::kRotationMode) return true;
  if (id == ids::kSunMoonSweep) return state.sunMoonSweep;
  if (id == ids::kSceneDot) return state.sceneDotMode != SceneDotMode::off;
  if (id == ids::kSunImage) return state.sunImageChosen;
  // Tests the same value as meteorSimModeAfterToggle, so one toggle always flips what the sheet
  // shows.
  if (id == ids::kMeteorSim) return state.meteorSimMode == MeteorSimMode::accelerated;
  if (id == ids::kHideDaylight) return state.hideDaylight;
  if (id == ids::kSkyColors) return state.realisticSkyColors;
  if (id == ids::kPoleGuide) return state.poleGuide;
  if (id == ids::kDofBokeh) return state.dofBokehOn;
  if (id == ids::kPanoramaSimulation) return state.panoramaSimulationOn;
  if (id == ids::kAerialSimulation) return state.aerialSimulationOn;
  if (id == ids::kExposurePreview) return state.exposurePreviewOn;
  if (id == ids::kDofDetails || id == ids::kExposureDetails) return false;
  // For a pinToggle control the sheet's switch means "pinned to the rail", not "running": "play"
  // is on here when it is in pinnedSettings, even while time stands still.
  if (const CatalogueRow* row = findRow(id); row && row->apply == pinToggle) return isControlPinned(state, id);
  return layerSwitchValue(state, id).value_or(false);
}

// Live activity replaces the pinned state for the ids tested here, since settingOnState would
// answer with the pin. With "play" pinned and `playing` false, the sheet shows it on while its
// rail button stays inactive. Capture and fullscreen are never active.
bool railControlState(const ViewfinderControlState& state, std::string_view id) {
  if (id == ids::kPlay) return state.playing;
  if (id == ids::kSharpen) return state.sharpenRunning;
  if (id == ids::kSearch) return state.skySearchOpen;
  if (id == ids::kAimScene) return state.sceneOutOfView;
  if (id == ids::kSkyDrag) return state.skyDragOn;
  if (id == ids::kCapture || id == ids::kFullscreen) return false;
  return settingOnState(state, id);
}

RailControlIcon railControlIcon(const ViewfinderControlState& state, std::string_view id) {
  return {controlIcon(id, id == ids::kPlay && state.playing, state.framePortrait), railControlState(state, id)};
}

bool isControlPinned(const ViewfinderControlState& state, std::string_view id) {
  return std::ranges::find(state.pinnedSettings, id) != state.pinnedSettings.end();
}

// Copies the list without `id`, and an unchanged size then proves that it was absent. From
// {"play", "capture"}, toggling "play" gives {"capture"}, and toggling it again gives {"capture",
// "play"}, so a control pinned again moves to the end. Duplicates of `id` all go at once. The
// input is untouched, so the caller must store the result.
std::vector<std::string> togglePinned(const std::vector<std::string>& pinned, std::string_view id) {
  std::vector<std::string> out;
  out.reserve(pinned.size() + 1);
  for (const std::string& entry : pinned) {
    if (entry != id) out.push_back(entry);
  }
  if (out.size() == pinned.size()) out.emplace_back(id);
  return out;
}

// This cannot be derived from controlApplyKind: the panorama and aerial simulations are listed
// although their kinds are toggles, and the two details controls are left out although their kinds
// open something.
bool controlOpensSheet(std::string_view id) {
  return id == ids::kBackground || id == ids::kTerrainMode || id == ids::kElevationSource || id == ids::kSunImage ||
         id == ids::kPanoramaSimulation || id == ids::kAerialSimulation;
}

ControlApplyKind controlApplyKind(std::string_view id) {
  const CatalogueRow* row = findRow(id);
  return row ? row->apply : layerSwitch;
}

bool finishesAfterApply(ControlApplyKind kind) {
  switch (kind) {
    case openBackgroundSheet:
    case openTerrainModeSheet:
    case openElevationSourceSheet:
    case openSunImageSheet:
    case toggleRotationMode:
    case toggleMeteorSimulation:
    case dofBokeh:
      return false;
    // A kind added to the enum lands here and gets the refresh, without a compiler warning about a
    // missing case. List it above if its action refreshes by itself.
    default:
      return true;
  }
}

SceneDotMode sceneDotModeAfterToggle(SceneDotMode mode) {
  // Any mode other than off goes to off, and the next toggle gives small, so two toggles do not
  // bring back a different earlier mode.
  return mode == SceneDotMode::off ? SceneDotMode::small : SceneDotMode::off;
}

MeteorSimMode meteorSimModeAfterToggle(MeteorSimMode mode) {
  return mode == MeteorSimMode::accelerated ? MeteorSimMode::off : MeteorSimMode::accelerated;
}

// Decides from how the frame stands now rather than from the stored mode, so it also gives a
// definite result when the mode was auto.
ViewfinderRotationMode rotationModeAfterToggle(bool framePortrait) {
  return framePortrait ? ViewfinderRotationMode::landscape : ViewfinderRotationMode::portrait;
}

bool rotationToggleTurnsAppCamera(ViewfinderRotationMode mode, bool skyOnly, bool fisheye, bool aerialSimulationOn,
                                  bool panoramaSimulationOn) {
  if (skyOnly || mode == ViewfinderRotationMode::autoRotate) return false;
  // Either simulation lifts the fisheye exception: fisheye with the aerial simulation on gives
  // true, fisheye with both off gives false.
  return !(fisheye && !aerialSimulationOn && !panoramaSimulationOn);
}

// An empty result means "not a layer switch", which differs from a switch that is off;
// settingOnState merges the two into false.
std::optional<bool> layerSwitchValue(const ViewfinderControlState& state, std::string_view id) {
  const bool* field = layerSwitchField(state, id);
  return field ? std::optional<bool>(*field) : std::nullopt;
}

// Writes the field only. The scene work comes from layerSwitchFollowUp, which the caller asks
// separately with the same id and value.
bool setLayerSwitch(ViewfinderControlState& state, std::string_view id, bool value) {
  bool* field = layerSwitchField(state, id);
  if (!field) return false;
  *field = value;
  return true;
}

LayerSwitchFollowUp layerSwitchFollowUp(std::string_view id, bool newValue) {
  if (id == ids::kOnlineBuildingModels || id == ids::kMyBuildingModels || id == ids::kOsm) {
    return {.reloadSceneModels = true};
  }
  if (id == ids::kPeaks) return {.refreshPeakLabels = true};
  if (id == ids::kFarTerrain) {
    // Labels refresh either way, but exactly one of the other two is set: switching on schedules a
    // scene refresh, switching off disposes of the far tiles.
    return {.refreshPeakLabels = true, .scheduleSceneRefresh = newValue, .disposeFarTerrain = !newValue};
  }
  return {};
}

// The braces fill showTerrain, showSatellite and flattenTerrain in that order. No mode sets
// satellite and flatten together.
std::optional<TerrainModeSwitches> terrainModeSwitches(int mode) {
  switch (mode) {
    case kTerrainModeOff:
      return TerrainModeSwitches{false, false, false};
    case kTerrainModeRelief:
      return TerrainModeSwitches{true, false, false};
    case kTerrainModeSatellite:
      return TerrainModeSwitches{true, true, false};
    case kTerrainModeFlat:
      return TerrainModeSwitches{true, false, true};
    default:
      return std::nullopt;
  }
}

int terrainModeOf(const ViewfinderControlState& state) {
  if (!state.showTerrain) return kTerrainModeOff;
  // Flatten is tested before satellite, so a record with both set reads as flat. For switches
  // written by applyTerrainMode the result is the same mode again, for example 3 gives {true,
  // false, true} and returns 3.
  if (state.flattenTerrain) return kTerrainModeFlat;
  if (state.showSatellite) return kTerrainModeSatellite;
  return kTerrainModeRelief;
}

bool applyTerrainMode(ViewfinderControlState& state, int mode) {
  const std::optional<TerrainModeSwitches> switches = terrainModeSwitches(mode);
  // Checked before the first write, so a bad value such as 4 leaves no half-changed record.
  if (!switches) return false;
  state.showTerrain = switches->showTerrain;
  state.showSatellite = switches->showSatellite;
  state.flattenTerrain = switches->flattenTerrain;
  return true;
}

std::span<const int> terrainModeOptions() { return kTerrainModeOptions; }

TerrainModeFollowUp terrainModeFollowUp(const TerrainModeSwitches& before, const TerrainModeSwitches& after,
                                        ViewfinderBackground background, bool sceneLoaded) {
  const bool synthetic = background == ViewfinderBackground::synthetic;
  TerrainModeFollowUp out;
  // The branches go by priority. Over another background the synthetic one must be requested
  // first, then a missing scene is loaded, and only a scene already loaded needs a refresh when
  // satellite imagery has just come on.
  if (after.showTerrain && !synthetic) {
    out.requestSyntheticBackground = true;
  } else if (after.showTerrain && !sceneLoaded) {
    out.loadScene = true;
  } else if (!before.showSatellite && after.showSatellite && sceneLoaded && synthetic) {
    out.scheduleSceneRefresh = true;
  }
  // Independent of the branches above, so both can apply: going from flat to satellite on a loaded
  // synthetic scene sets scheduleSceneRefresh and this flag.
  out.reloadSceneModelsKeepingLists = before.flattenTerrain != after.flattenTerrain && sceneLoaded && synthetic;
  return out;
}

std::span<const DemSourceOption> demSourceOptions() { return kDemSourceOptions; }

int demSourceIndex(geodata::TerrainDemSource source) { return static_cast<int>(source); }

std::optional<geodata::TerrainDemSource> demSourceChange(geodata::TerrainDemSource current,
                                                         geodata::TerrainDemSource chosen) {
  const geodata::TerrainDemSource resolved = geodata::resolvePointLookupDemSource(chosen);
  // Compares the resolved source, not the tapped one, so a choice that resolves to the current
  // source causes no change.
  if (resolved == current) return std::nullopt;
  return resolved;
}

std::span<const std::string_view> vrHiddenLayerIds() { return kVrHiddenLayerIds; }
std::span<const std::string_view> vrExtraLayerIds() { return kVrExtraLayerIds; }

std::span<const OverlaySubControlPair> overlaySubControlPairs() { return kOverlaySubControlPairs; }

std::map<std::string, std::vector<std::string>> overlaySubControls(const std::vector<std::string>& shownOnRail) {
  std::map<std::string, std::vector<std::string>> out;
  for (const OverlaySubControlPair& pair : kOverlaySubControlPairs) {
    // Skipping before the map access keeps items without a visible control out of the result. With
    // {"sceneDot", "poleGuide"} on the rail, "aspectRatio" gets sceneDot and "stars" gets
    // poleGuide. The map sorts its keys by name; pair order holds only within an item's list.
    if (std::ranges::find(shownOnRail, pair.controlId) == shownOnRail.end()) continue;
    out[std::string(pair.overlayItemId)].emplace_back(pair.controlId);
  }
  return out;
}

}  // namespace orvane::viewfinder
