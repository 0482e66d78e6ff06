#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value_notifier.h"
#include "viewfinder/page/core/aerial_shot_settings.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

// The viewfinder's shared settings that its page, settings sheet and scene
// loader read, with their initial values (what a reader sees before the
// load). Views listen to the Sun image choice and the sweep switch; the
// others are read when needed. UI thread; one for the process.
struct ViewfinderSettingValues {
  platform::ValueNotifier<ViewfinderLayerToggles> layerToggles{ViewfinderLayerToggles{}};
  platform::ValueNotifier<bool> terrainDynamicLighting{true};
  platform::ValueNotifier<bool> google3dSkyMask{true};
  platform::ValueNotifier<bool> hideDaylight{false};
  platform::ValueNotifier<bool> realisticSkyColors{false};
  platform::ValueNotifier<bool> poleGuide{true};
  platform::ValueNotifier<bool> sweepEnabled{false};
  platform::ValueNotifier<double> fovY{defaultViewfinderFovY()};
  platform::ValueNotifier<ViewfinderProjection> projection{ViewfinderProjection::rectilinear};
  platform::ValueNotifier<double> focalMm{focalLengthForFovY(defaultViewfinderFovY(), kViewfinderFrameSideMm)};
  platform::ValueNotifier<double> yaw{kDefaultViewfinderYaw};
  platform::ValueNotifier<double> pitch{kDefaultViewfinderPitch};
  platform::ValueNotifier<double> exposureShutter{kDefaultExposureShutter};
  platform::ValueNotifier<int> exposureIso{kDefaultExposureIso};
  platform::ValueNotifier<ViewfinderRotationMode> rotationMode{ViewfinderRotationMode::autoRotate};
  platform::ValueNotifier<SceneDotMode> sceneDotMode{SceneDotMode::small};
  platform::ValueNotifier<MeteorSimMode> meteorSimMode{MeteorSimMode::accelerated};
  platform::ValueNotifier<AerialFlightGear> aerialFlightGear{AerialFlightGear::normal};
  platform::ValueNotifier<AerialStickMode> aerialStickMode{AerialStickMode::mode2};
  // By AerialStickAxis.
  std::array<platform::ValueNotifier<double>, 3> aerialExpo{
      platform::ValueNotifier<double>(defaultAerialExpo(AerialStickAxis::horizontal)),
      platform::ValueNotifier<double>(defaultAerialExpo(AerialStickAxis::vertical)),
      platform::ValueNotifier<double>(defaultAerialExpo(AerialStickAxis::yaw))};
  platform::ValueNotifier<int> aerialSpeedMultiplier{1};
  // The aerial simulation's camera: drone preset, lens, orientation, overlap
  // and output projection.
  platform::ValueNotifier<AerialCameraPrefs> aerialCamera{AerialCameraPrefs{}};
  // The depth-of-field preview's aperture, an f-number.
  platform::ValueNotifier<double> dofAperture{kDefaultDofAperture};
  platform::ValueNotifier<PictureCalibrations> pictureCalibrations{PictureCalibrations{}};
  platform::ValueNotifier<std::vector<std::string>> pinnedSettings{defaultPinnedSettings()};
  // The chosen Sun image source; none: no explicit choice.
  platform::ValueNotifier<std::optional<std::string>> sunImageType{std::nullopt};
  // The embedded map's zoom; none: the map opens at its own.
  platform::ValueNotifier<std::optional<double>> embeddedMapZoom{std::nullopt};
  platform::ValueNotifier<double> settingsSheetExtent{kDefaultSettingsSheetExtent};
  // Whether the AR view's session runs; the AR page switches it off when it
  // opens and closes. Never stored.
  platform::ValueNotifier<bool> arActive{false};
  // Set by the meteor simulation; never stored.
  platform::ValueNotifier<std::optional<std::string>> selectedMeteorShower{std::nullopt};
  // The meteors' accumulate switch and its span in hours (none: the whole
  // night): with the switch on the sky shows the span's meteors at once as
  // finished trails. Never stored.
  platform::ValueNotifier<bool> meteorAccumulate{false};
  platform::ValueNotifier<std::optional<double>> meteorAccumulationHours{2.0};
};
ViewfinderSettingValues& viewfinderSettingValues();

// Fills the values from the "vf_" preferences, once per run (start-up calls
// it; later calls do nothing): each value through its rule, a missing or
// unreadable one as its default. It also writes back what older versions
// stored otherwise: the sweep switch, a rotation mode known only from the
// older lock flag, the pinned ids with their renames and one-time additions.
// The shared DEM source follows "vf_demSource" when that is stored. The
// exposure preview's switch is not read: the preview starts off each run.
void loadViewfinderSettings();

// The savers: each changes its value at once and writes its key.
// The layer toggles, and "vf_demSource" with the shared DEM source's name
// (the catalogue's storeLayerSwitches).
void saveLayerToggles(const ViewfinderLayerToggles& toggles);
// Pins `id` at the end of the pinned ids, or unpins it (the rail's
// setControlPinned).
void setSettingPinned(std::string_view id, bool pinned);
void setHideDaylight(bool hide);
void setRealisticSkyColors(bool realistic);
void setPoleGuide(bool shown);
// Tells the sweep's listeners.
void setSweepEnabled(bool enabled);
void setSceneDotMode(SceneDotMode mode);
void setMeteorSimMode(MeteorSimMode mode);
void setRotationMode(ViewfinderRotationMode mode);
// A committed change of view (viewfinderViewSave of the setting rules):
// the lens when it is kept, the projection when chosen now, and always the
// direction, unclamped (the frame's saveViewfinderLensPrefs).
void saveViewfinderView(const ViewfinderViewChange& change);
// An aim from outside the page: yaw as given, pitch kept within -0.7..π/2.
void saveViewfinderAim(double pitchRad, double yawRad);
// Writes the background's name when the page opens with it again
// (storedBackgroundName); nothing for a picture or the camera.
void saveBackground(ViewfinderBackground background);
// The stored background: street view, the 3D tiles, else the synthetic view.
ViewfinderBackground loadSavedBackground();
// The exposure preview's savers (its panel's saveExposureIso,
// saveExposureShutter, saveExposurePreview). ISO clamped to 50..51200.
void setExposureIso(int iso);
// Clamped to 0.000125..30 s.
void setExposureShutter(double seconds);
// Writes only.
void setExposurePreview(bool on);
// The background controls' saveTerrainLighting and saveThreeDTilesSkyMask.
void setTerrainDynamicLighting(bool on);
void setGoogle3dSkyMask(bool on);
// Sets one picture's calibration and writes them all.
void savePictureCalibration(const std::string& pictureId, const std::map<std::string, double>& calibration);
// Clamped to 0.3..0.92.
void saveSettingsSheetExtent(double extent);
// 1..4; anything else is 1.
void setAerialSpeedMultiplier(int multiplier);
void setAerialFlightGear(AerialFlightGear gear);
void setAerialStickMode(AerialStickMode mode);
// Clamped to 0..1 and written under aerialExpoKey(axis). A NaN changes nothing.
void setAerialExpo(AerialStickAxis axis, double expo);
// Keeps the five values and writes "vf_aerialDronePreset", "vf_aerialFocalMm",
// "vf_aerialPortrait", "vf_aerialOverlap" and "vf_aerialProjection" in that order.
void saveAerialCamera(const AerialCameraPrefs& camera);
// Clamped to f/1..f/32. A NaN changes nothing.
void setDofAperture(double fNumber);
// An empty id counts as none, which removes the key.
void setSunImageChoice(std::optional<std::string> id);

// Sets the embedded map's zoom, clamped to 3..21, and stores it under
// "vf_embeddedMapZoom". A NaN zoom changes nothing.
void setEmbeddedMapZoom(double zoom);

// The meteor simulation mode of the sky view: the stored mode and the
// overlay's meteor layer (resolveMeteorSimMode of the setting rules).
MeteorSimMode resolveMeteorSimMode();
// Whether the sky view animates meteors: a mode other than off and a shower
// selected for the sky.
bool isLiveMeteorOverlayActive();
// Whether the meteors show as accumulated trails: the accumulate switch on
// and a simulation mode other than off.
bool accumulationActive();
// The accumulation's span in hours; none: the whole night.
std::optional<double> accumulationHours();

// The sun image type in use.
std::optional<std::string> currentSunImageType();

// Back to the initial values, to be loaded again (tests).
void resetViewfinderSettingValuesForTesting();
// The next loadViewfinderSettings loads again, over the values as they are
// (tests: each start of the app loads its own test's store).
void forgetViewfinderSettingsLoadForTesting();

}  // namespace orvane::viewfinder
