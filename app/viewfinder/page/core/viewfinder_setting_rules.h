#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "viewfinder/page/core/viewfinder_background.h"

namespace orvane::viewfinder {

// The viewfinder's stored choices: their member names are what the
// preference store keeps, and the rules below turn a stored text back into a
// choice (an unknown text gives the default).

enum class ViewfinderProjection { rectilinear, fisheye, sphere360 };
enum class ViewfinderRotationMode { autoRotate, portrait, landscape };
enum class SceneDotMode { off, small };
// The stored meteor simulation mode is off or accelerated; realTime is only
// ever resolved (resolveMeteorSimMode), never read back from the store.
enum class MeteorSimMode { off, realTime, accelerated };
// The simulated flight of the aerial view: its speed gear, the stick layout
// and the curve of each stick axis.
enum class AerialFlightGear { cine, normal, sport };
enum class AerialStickMode { mode2, mode1, mode3 };
enum class AerialStickAxis { horizontal, vertical, yaw };

// Preference keys.
inline constexpr const char* kPrefViewfinderFovY = "vf_fovY";
inline constexpr const char* kPrefViewfinderProjection = "vf_projection";
inline constexpr const char* kPrefViewfinderExposureShutter = "vf_exposureShutter";
inline constexpr const char* kPrefViewfinderRotationMode = "vf_rotationMode";
// Older: a flag that locked the view upright.
inline constexpr const char* kPrefViewfinderLockOrientation = "vf_lockOrientation";
inline constexpr const char* kPrefViewfinderSceneDotMode = "vf_sceneDotMode";
inline constexpr const char* kPrefViewfinderMeteorSimMode = "vf_meteorSimMode";
inline constexpr const char* kPrefViewfinderAerialFlightGear = "vf_aerialFlightGear";
inline constexpr const char* kPrefViewfinderAerialStickMode = "vf_aerialStickMode";
inline constexpr const char* kPrefViewfinderPictureCalibs = "vf_pictureCalibs";
inline constexpr const char* kPrefViewfinderPinnedSettings = "vf_pinnedSettings";
inline constexpr const char* kPrefViewfinderSunImageType = "vf_sunImageType";
inline constexpr const char* kPrefViewfinderEmbeddedMapZoom = "vf_embeddedMapZoom";
inline constexpr const char* kPrefViewfinderShowTerrain = "vf_showTerrain";
inline constexpr const char* kPrefViewfinderShowSatellite = "vf_showSatellite";
inline constexpr const char* kPrefViewfinderShowFarTerrain = "vf_showFarTerrain";
// Older: one switch for every building model; now only the default of the
// two model switches, and written with the online one.
inline constexpr const char* kPrefViewfinderShowModels = "vf_showModels";
inline constexpr const char* kPrefViewfinderShowOnlineBuildingModels = "vf_showOnlineBuildingModels";
inline constexpr const char* kPrefViewfinderShowMyBuildingModels = "vf_showMyBuildingModels";
inline constexpr const char* kPrefViewfinderShowOsm = "vf_showOsm";
inline constexpr const char* kPrefViewfinderShowModelEdges = "vf_showModelEdges";
inline constexpr const char* kPrefViewfinderShowPeaks = "vf_showPeaks";
inline constexpr const char* kPrefViewfinderFlattenTerrain = "vf_flattenTerrain";
inline constexpr const char* kPrefViewfinderShowSunMoonTrack = "vf_showSunMoonTrack";
inline constexpr const char* kPrefViewfinderHideDaylight = "vf_hideDaylight";
inline constexpr const char* kPrefViewfinderRealisticSkyColors = "vf_realisticSkyColors";
inline constexpr const char* kPrefViewfinderPoleGuide = "vf_poleGuide";
inline constexpr const char* kPrefViewfinderSweepEnabled = "vf_sweepEnabled";
// Older: which bodies swept ("off" for none); read only as the default of
// the sweep switch.
inline constexpr const char* kPrefViewfinderSweepBodies = "vf_sweepBodies";
inline constexpr const char* kPrefViewfinderFocalMm = "vf_focalMm";
inline constexpr const char* kPrefViewfinderYaw = "vf_yaw";
inline constexpr const char* kPrefViewfinderPitch = "vf_pitch";
inline constexpr const char* kPrefViewfinderExposureIso = "vf_exposureIso";
// Written only: the exposure preview starts off in every run.
inline constexpr const char* kPrefViewfinderExposurePreview = "vf_exposurePreview";
inline constexpr const char* kPrefViewfinderTerrainDynamicLighting = "vf_terrainDynamicLighting";
inline constexpr const char* kPrefViewfinderGoogle3dSkyMask = "vf_google3dSkyMask";
inline constexpr const char* kPrefViewfinderBackground = "vf_background";
inline constexpr const char* kPrefViewfinderSettingsSheetExtent = "vf_settingsSheetExtent";
inline constexpr const char* kPrefViewfinderAerialSpeedMultiplier = "vf_aerialSpeedMultiplier";
inline constexpr const char* kPrefViewfinderAerialDronePreset = "vf_aerialDronePreset";
inline constexpr const char* kPrefViewfinderAerialFocalMm = "vf_aerialFocalMm";
inline constexpr const char* kPrefViewfinderAerialPortrait = "vf_aerialPortrait";
inline constexpr const char* kPrefViewfinderAerialOverlap = "vf_aerialOverlap";
inline constexpr const char* kPrefViewfinderAerialProjection = "vf_aerialProjection";
inline constexpr const char* kPrefViewfinderDofAperture = "vf_dofAperture";

// A stored whole number: an integer as it is, a finite real rounded to the
// nearest; none for anything else, or one beyond the range of int.
std::optional<int> storedWholeNumber(std::optional<double> stored);

// The view of a 50 mm lens on a 36 mm frame side: 2·atan(0.36) rad.
double defaultViewfinderFovY();
// Seconds.
inline constexpr double kDefaultExposureShutter = 0.008;
inline constexpr double kMinExposureShutter = 0.000125;
inline constexpr double kMaxExposureShutter = 30;
// A stored shutter time clamped to what the exposure preview offers.
double clampExposureShutter(double seconds);

std::string_view projectionName(ViewfinderProjection projection);
ViewfinderProjection projectionFromName(std::string_view name);

// "auto", "portrait", "landscape".
std::string_view rotationModeName(ViewfinderRotationMode mode);
// The mode whose name is the stored text (tried in the order auto,
// portrait, landscape); otherwise portrait when the older lock flag is
// true, else auto.
ViewfinderRotationMode viewfinderRotationMode(std::optional<std::string_view> storedMode,
                                              std::optional<bool> storedLock);

std::string_view sceneDotModeName(SceneDotMode mode);
SceneDotMode sceneDotModeFromName(std::string_view name);

// "off" and "realTime" (an older mode) give off, any other text accelerated.
MeteorSimMode meteorSimModeFromName(std::string_view name);
std::string_view meteorSimModeName(MeteorSimMode mode);
// How the sky's meteors run while the overlay's meteor layer is on:
// accelerated when the stored mode is accelerated, else realTime; off while
// the layer is off.
MeteorSimMode resolveMeteorSimMode(MeteorSimMode stored, bool meteorLayerActive);

std::string_view aerialFlightGearName(AerialFlightGear gear);
AerialFlightGear aerialFlightGearFromName(std::string_view name);
std::string_view aerialStickModeName(AerialStickMode mode);
AerialStickMode aerialStickModeFromName(std::string_view name);

std::string_view aerialStickAxisName(AerialStickAxis axis);
// "vf_aerialExpo_" and the axis name.
std::string aerialExpoKey(AerialStickAxis axis);
// Horizontal 0.4, vertical 0.4, yaw 0.75.
double defaultAerialExpo(AerialStickAxis axis);
// A stored exponent clamped to 0..1; none (nothing stored, or not a number)
// and NaN keep the axis's default.
double aerialExpoFromStored(AerialStickAxis axis, std::optional<double> stored);

// The zoom of the map embedded in the viewfinder, clamped to 3..21.
double clampEmbeddedMapZoom(double zoom);

// The layers of the viewfinder scene. Defaults: what a first run shows.
struct ViewfinderLayerToggles {
  bool showTerrain = true;
  bool showSatellite = true;
  bool showFarTerrain = true;
  bool showOnlineBuildingModels = true;
  bool showMyBuildingModels = true;
  bool showOsmBuildings = false;
  bool showModelEdges = false;
  bool showPeaks = false;
  bool flattenTerrain = false;
  bool showSunMoonTrack = true;
  bool operator==(const ViewfinderLayerToggles&) const = default;
};
// The toggles from the stored bools (`storedBool` answers none for a key
// that is absent or holds no bool); the older models switch stands in for
// both model switches that are missing.
ViewfinderLayerToggles layerTogglesFromStore(const std::function<std::optional<bool>(const char* key)>& storedBool);
// What saving the toggles writes, in this order: the eleven layer keys, the
// older models switch with the online models' value.
std::vector<std::pair<const char*, bool>> layerToggleWrites(const ViewfinderLayerToggles& toggles);

// The sweep switch: as stored; without it, on when the older bodies setting
// is there and is not "off".
bool sweepEnabledFromStore(std::optional<bool> stored, std::optional<std::string_view> olderBodies);

// The view's lens and direction as stored. The default: a 50 mm lens on a
// 36 mm frame side, looking north just above the horizon.
inline constexpr double kViewfinderFrameSideMm = 36;
inline constexpr double kDefaultViewfinderYaw = 0;
inline constexpr double kDefaultViewfinderPitch = 0.03;
// Radians: 2·atan(0.006), the view of a 3000 mm lens on the 36 mm side.
double minStoredViewfinderFovY();
// Radians: 2·atan(2.25) rectilinear (wider stretches the edges beyond use),
// π for the 360° sphere; the fisheye has no upper bound here.
double maxStoredViewfinderFovY(ViewfinderProjection projection);
// A stored field of view within the projection's limits; NaN gives the default.
double clampStoredViewfinderFovY(double fovY, ViewfinderProjection projection);
// Millimetres: the focal length whose view across `frameSideMm` is `fovY` (radians).
double focalLengthForFovY(double fovY, double frameSideMm);
// Radians: down to -π/2 on the 360° sphere, else to -0.7 (below that the
// flat projections show only ground); up to π/2. NaN gives the default.
double clampStoredViewfinderPitch(double pitch, ViewfinderProjection projection);

// The lens the store keeps, and a change of view the page commits.
struct ViewfinderStoredLens {
  ViewfinderProjection projection = ViewfinderProjection::rectilinear;
  double fovY = 0;     // radians
  double focalMm = 0;  // mm
};
struct ViewfinderViewChange {
  ViewfinderProjection projection = ViewfinderProjection::rectilinear;
  bool projectionChanged = false;  // the user chose this projection now
  double fovY = 0;                 // radians
  double yaw = 0;                  // radians
  double pitch = 0;                // radians
  double frameWidthMm = kViewfinderFrameSideMm;
};
// The lens after a change of view, and which of its keys are written: the
// field of view (with the focal length) is kept only when the projection was
// chosen now or is the stored one, so that a view shown for a moment in
// another projection does not replace the stored lens; the focal length
// follows it for the rectilinear projection only.
struct ViewfinderViewSave {
  ViewfinderStoredLens lens;
  bool writeLens = false;        // "vf_fovY" and "vf_focalMm"
  bool writeProjection = false;  // "vf_projection"
};
ViewfinderViewSave viewfinderViewSave(const ViewfinderStoredLens& stored, const ViewfinderViewChange& change);

// The exposure preview's ISO: the default when nothing is stored; a stored
// real is rounded; kept within 50..51200.
inline constexpr int kDefaultExposureIso = 100;
inline constexpr int kMinExposureIso = 50;
inline constexpr int kMaxExposureIso = 51200;
int exposureIsoFromStore(std::optional<double> stored);

// The settings sheet's height as a fraction of the window.
inline constexpr double kDefaultSettingsSheetExtent = 0.62;
inline constexpr double kMinSettingsSheetExtent = 0.3;
inline constexpr double kMaxSettingsSheetExtent = 0.92;
// Within 0.3..0.92; NaN gives the default.
double clampSettingsSheetExtent(double extent);

// The depth-of-field preview's aperture, an f-number within 1..32; NaN
// gives the default.
inline constexpr double kDefaultDofAperture = 8;
inline constexpr double kMinDofAperture = 1;
inline constexpr double kMaxDofAperture = 32;
double clampDofAperture(double fNumber);

// The aerial simulator's speed multiplier: 1, 2, 3 or 4 (a stored real
// rounded first); anything else, or nothing, is 1.
int aerialSpeedMultiplierFromStore(std::optional<double> stored);

// "vf_background" holds the name of the background the page opens with
// again: only the synthetic view, street view and the 3D tiles are; a
// picture and the device camera are chosen anew each time. None: nothing is
// stored for this background.
std::optional<std::string_view> storedBackgroundName(ViewfinderBackground background);
// The background a stored text restores: street view or the 3D tiles by
// their names, else the synthetic view.
ViewfinderBackground restoredBackground(std::optional<std::string_view> stored);

// The settings pinned to the top of the settings sheet, in order.
std::vector<std::string> defaultPinnedSettings();

// "vf_pinnedSettings" is kept as a JSON list of ids in a text. The ids of
// a non-empty text that holds a JSON list (other items as their JSON text);
// none for anything else.
std::optional<std::vector<std::string>> pinnedSettingsFromText(std::string_view text);
std::string pinnedSettingsText(const std::vector<std::string>& pinned);
// The pinned ids with `id` added at the end (an id already there keeps its
// place) or removed.
std::vector<std::string> withSettingPinned(std::vector<std::string> pinned, std::string_view id, bool pin);

// The one-time additions to the pinned ids, each guarded by its flag.
inline constexpr std::array<const char*, 9> kPinSeedFlags{
    "vf_capturePinSeeded",    "vf_irisCapturePinSeeded",        "vf_controlsPinSeeded",
    "vf_backgroundPinSeeded", "vf_skyDragPinSeeded",            "vf_panoramaSimulationPinSeeded",
    "vf_aerialSimulationPinSeeded", "vf_rotationModePinSeeded", "vf_cameraHeightPinSeeded"};
// The pinned ids a load keeps: the stored ones (none: nothing stored, the
// default list) with older ids renamed or dropped, then each seeding whose
// flag is not set yet. `write`: a rename or a seeding changed the ids (or
// wrote them, as each seeding does once), so they are written back;
// `flagsToSet`: the seeding flags to set true.
struct PinnedSettingsUpkeep {
  std::vector<std::string> pinned;
  bool write = false;
  std::vector<const char*> flagsToSet;
};
PinnedSettingsUpkeep upkeepPinnedSettings(const std::optional<std::vector<std::string>>& stored,
                                          const std::function<bool(const char* flag)>& seeded);

// Calibration name -> key -> number. Entries whose value is an object become
// calibrations; inside them only numbers are kept; everything else is dropped.
using PictureCalibrations = std::map<std::string, std::map<std::string, double>>;
PictureCalibrations readPictureCalibrations(const nlohmann::json& decoded);
// The calibrations as the JSON object text "vf_pictureCalibs" keeps.
std::string pictureCalibrationsText(const PictureCalibrations& calibrations);

}  // namespace orvane::viewfinder
