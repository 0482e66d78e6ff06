/*
 * Keeps one in-memory set of viewfinder settings in step with the preference store. At start-up
 * the load reads the stored entries, passes them through the setting rules and publishes them in
 * value notifiers; until then readers see the initial values. After that a change goes through a
 * saver, which updates the notifier and writes the key, so both must receive the same bounded
 * value. The background and the exposure preview have a key but no notifier here, and the terrain
 * source lives in geodata. The meteor queries at the end work out their answers from the current
 * values on each call and store nothing.
 */
#include "viewfinder/page/viewfinder_setting_values.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "geodata/elevation/core/elevation_source_order.h"
#include "geodata/elevation/elevation_sources.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

// Held by pointer so that the test reset can put a fresh object in its place. The old object is
// destroyed then, so a reference taken earlier from viewfinderSettingValues must not be used after
// a reset.
std::unique_ptr<ViewfinderSettingValues>& holder() {
  static auto values = std::make_unique<ViewfinderSettingValues>();
  return values;
}

// Kept apart from the values, so that a test can ask for another load without losing the values or
// their listeners.
bool& loadedThisRun() {
  static bool loaded = false;
  return loaded;
}

// The axes whose expo is loaded. The enum's number is also the index into aerialExpo, so a further
// axis needs an entry here and a longer array there.
constexpr std::array<AerialStickAxis, 3> kAxes{AerialStickAxis::horizontal, AerialStickAxis::vertical,
                                               AerialStickAxis::yaw};

// Only logs; the caller has to carry out the fallback that the message announces.
void logUnreadable(const char* key, const char* fallback) {
  platform::logLine(std::string("[viewfinder] ") + key + " cannot be read; " + fallback);
}

// An empty id is no choice.
std::optional<std::string> sunImageChoice(std::optional<std::string> id) {
  // The load and setSunImageChoice both pass through here, so neither of them publishes an empty
  // text as a choice.
  if (id && id->empty()) return std::nullopt;
  return id;
}

// The JSON list in a text first; older versions kept a list of texts.
std::optional<std::vector<std::string>> storedPinnedSettings(const platform::Preferences& prefs) {
  // A text that does not parse is logged but does not end the function: the list read below still
  // has its say, and when that gives nothing, upkeepPinnedSettings receives an empty optional.
  if (const auto text = prefs.getString(kPrefViewfinderPinnedSettings)) {
    if (auto pinned = pinnedSettingsFromText(*text)) return pinned;
    logUnreadable(kPrefViewfinderPinnedSettings, "the default pinned settings");
  }
  return prefs.getStringList(kPrefViewfinderPinnedSettings);
}

PictureCalibrations storedPictureCalibrations(const platform::Preferences& prefs) {
  const std::optional<std::string> text = prefs.getString(kPrefViewfinderPictureCalibs);
  // A missing key leaves before the check below, so a first run logs nothing.
  if (!text) return {};
  const nlohmann::json decoded = base::parseJsonOrDiscarded<nlohmann::json>(*text);
  // One test covers every JSON value that is not an object, a list for example. The value still
  // goes on to readPictureCalibrations, which therefore has to accept non-objects.
  if (!decoded.is_object()) logUnreadable(kPrefViewfinderPictureCalibs, "no picture calibrations");
  return readPictureCalibrations(decoded);
}

// Each value stored or its default; an unknown projection name reads as
// rectilinear.
AerialCameraPrefs storedAerialCamera(const platform::Preferences& prefs) {
  const AerialCameraPrefs defaults;
  AerialCameraPrefs camera;
  camera.presetId = prefs.getString(kPrefViewfinderAerialDronePreset).value_or(defaults.presetId);
  camera.focalMm = prefs.getDouble(kPrefViewfinderAerialFocalMm).value_or(defaults.focalMm);
  camera.portrait = prefs.getBool(kPrefViewfinderAerialPortrait).value_or(defaults.portrait);
  // saveAerialCamera writes the overlap as an integer, while it is read here as a double and
  // turned back into a whole number. When storedWholeNumber gives none, the default applies just
  // as for a missing key.
  camera.overlapPercent =
      storedWholeNumber(prefs.getDouble(kPrefViewfinderAerialOverlap)).value_or(defaults.overlapPercent);
  // Without a stored name the projection keeps the initial value of AerialCameraPrefs.
  if (const auto name = prefs.getString(kPrefViewfinderAerialProjection)) {
    camera.projection = aerialOutputProjectionFromName(*name);
  }
  return camera;
}

// For switches whose notifier and key hold the same bool. Settings that need a bound, a name or a
// removal have savers of their own.
void setBoolValue(platform::ValueNotifier<bool>& value, const char* key, bool on) {
  value.setValue(on);
  platform::Preferences::instance().setBool(key, on);
}

}  // namespace

ViewfinderSettingValues& viewfinderSettingValues() { return *holder(); }

void loadViewfinderSettings() {
  bool& loaded = loadedThisRun();
  if (loaded) return;
  // Set before any value is published, so that a listener that calls the load again in the
  // meantime returns at the test above instead of starting a second pass.
  loaded = true;
  platform::Preferences& prefs = platform::Preferences::instance();
  ViewfinderSettingValues& values = viewfinderSettingValues();

  // The rule asks for its keys through the callback and gets an optional for each, so it can tell
  // a switch never stored from one stored as off.
  values.layerToggles.setValue(layerTogglesFromStore([&](const char* key) { return prefs.getBool(key); }));
  values.terrainDynamicLighting.setValue(prefs.getBool(kPrefViewfinderTerrainDynamicLighting).value_or(true));
  values.google3dSkyMask.setValue(prefs.getBool(kPrefViewfinderGoogle3dSkyMask).value_or(true));
  values.sunImageType.setValue(sunImageChoice(prefs.getString(kPrefViewfinderSunImageType)));
  values.hideDaylight.setValue(prefs.getBool(kPrefViewfinderHideDaylight).value_or(false));
  values.realisticSkyColors.setValue(prefs.getBool(kPrefViewfinderRealisticSkyColors).value_or(false));
  values.poleGuide.setValue(prefs.getBool(kPrefViewfinderPoleGuide).value_or(true));

  // Written back so that the older bodies setting is read only once.
  const bool sweep = sweepEnabledFromStore(prefs.getBool(kPrefViewfinderSweepEnabled),
                                           prefs.getString(kPrefViewfinderSweepBodies));
  values.sweepEnabled.setValue(sweep);
  // Unconditional, unlike the rotation mode below: after the first load the key exists even when
  // neither older nor newer setting was stored.
  prefs.setBool(kPrefViewfinderSweepEnabled, sweep);

  // Both stay optional, because the write-back below depends on which of them was stored and not
  // just on the resulting mode.
  const std::optional<std::string> mode = prefs.getString(kPrefViewfinderRotationMode);
  const std::optional<bool> lock = prefs.getBool(kPrefViewfinderLockOrientation);
  const ViewfinderRotationMode rotation = viewfinderRotationMode(mode, lock);
  values.rotationMode.setValue(rotation);
  // Only a mode that came from the lock flag is written. With no mode and a stored lock the name
  // is saved, and the next start finds the mode and skips this; with neither stored nothing is
  // written, so the default stays a default.
  if (!mode && lock) prefs.setString(kPrefViewfinderRotationMode, std::string(rotationModeName(rotation)));

  values.sceneDotMode.setValue(sceneDotModeFromName(prefs.getString(kPrefViewfinderSceneDotMode).value_or("")));
  values.aerialCamera.setValue(storedAerialCamera(prefs));
  for (const AerialStickAxis axis : kAxes) {
    // The axis goes in along with the stored number because the default expo is looked up per
    // axis.
    values.aerialExpo[static_cast<std::size_t>(axis)].setValue(
        aerialExpoFromStored(axis, prefs.getDouble(aerialExpoKey(axis))));
  }
  values.aerialStickMode.setValue(
      aerialStickModeFromName(prefs.getString(kPrefViewfinderAerialStickMode).value_or("")));
  values.aerialFlightGear.setValue(
      aerialFlightGearFromName(prefs.getString(kPrefViewfinderAerialFlightGear).value_or("")));
  values.aerialSpeedMultiplier.setValue(
      aerialSpeedMultiplierFromStore(prefs.getDouble(kPrefViewfinderAerialSpeedMultiplier)));
  // A missing mode is accelerated, as any unknown name.
  values.meteorSimMode.setValue(meteorSimModeFromName(prefs.getString(kPrefViewfinderMeteorSimMode).value_or("")));
  values.dofAperture.setValue(
      clampDofAperture(prefs.getDouble(kPrefViewfinderDofAperture).value_or(kDefaultDofAperture)));
  values.exposureShutter.setValue(
      clampExposureShutter(prefs.getDouble(kPrefViewfinderExposureShutter).value_or(kDefaultExposureShutter)));
  // setExposureIso writes an integer, but the rule takes the stored number as a double and returns
  // the value for the int notifier.
  values.exposureIso.setValue(exposureIsoFromStore(prefs.getDouble(kPrefViewfinderExposureIso)));
  values.pictureCalibrations.setValue(storedPictureCalibrations(prefs));

  // This choice belongs to geodata and not to the values here. Without a stored name the current
  // source is left alone.
  if (const auto name = prefs.getString(geodata::kTerrainDemSourceKey)) {
    geodata::setCurrentTerrainDemSource(geodata::terrainDemSourceFromName(*name));
  }

  // The lens: the field of view and the pitch are bounded by the projection.
  const ViewfinderProjection projection = projectionFromName(prefs.getString(kPrefViewfinderProjection).value_or(""));
  // The default passes through the clamp as well, since it too has to fit the projection read
  // above. That is why the projection must be read first.
  const double fovY =
      clampStoredViewfinderFovY(prefs.getDouble(kPrefViewfinderFovY).value_or(defaultViewfinderFovY()), projection);
  values.projection.setValue(projection);
  values.fovY.setValue(fovY);
  // The fallback is computed from the field of view just bounded, so the two describe the same
  // lens when no focal length is stored.
  values.focalMm.setValue(
      prefs.getDouble(kPrefViewfinderFocalMm).value_or(focalLengthForFovY(fovY, kViewfinderFrameSideMm)));
  values.yaw.setValue(prefs.getDouble(kPrefViewfinderYaw).value_or(kDefaultViewfinderYaw));
  values.pitch.setValue(clampStoredViewfinderPitch(
      prefs.getDouble(kPrefViewfinderPitch).value_or(kDefaultViewfinderPitch), projection));
  const std::optional<double> zoom = prefs.getDouble(kPrefViewfinderEmbeddedMapZoom);
  // None must not be replaced by a number, because it lets the map open at its own zoom. A stored
  // 25 becomes 21, the upper end of the range.
  values.embeddedMapZoom.setValue(zoom ? std::optional(clampEmbeddedMapZoom(*zoom)) : std::nullopt);
  values.settingsSheetExtent.setValue(clampSettingsSheetExtent(
      prefs.getDouble(kPrefViewfinderSettingsSheetExtent).value_or(kDefaultSettingsSheetExtent)));

  // A flag never stored counts as false, which means that its one-time addition has not been made
  // yet.
  const PinnedSettingsUpkeep upkeep = upkeepPinnedSettings(
      storedPinnedSettings(prefs), [&](const char* flag) { return prefs.getBool(flag).value_or(false); });
  values.pinnedSettings.setValue(upkeep.pinned);
  // The pinned ids are written before the flags. The other way round, a run that ended in between
  // would mark the additions as made although they were never saved.
  if (upkeep.write) prefs.setString(kPrefViewfinderPinnedSettings, pinnedSettingsText(upkeep.pinned));
  for (const char* flag : upkeep.flagsToSet) prefs.setBool(flag, true);
}

void saveLayerToggles(const ViewfinderLayerToggles& toggles) {
  viewfinderSettingValues().layerToggles.setValue(toggles);
  platform::Preferences& prefs = platform::Preferences::instance();
  for (const auto& [key, value] : layerToggleWrites(toggles)) prefs.setBool(key, value);
  // The toggles do not carry the terrain source; its name is taken from the shared state at this
  // moment. A caller that changes the source has to set it before calling this.
  prefs.setString(geodata::kTerrainDemSourceKey,
                  std::string(geodata::terrainDemSourceName(geodata::currentTerrainDemSource())));
}

void setSettingPinned(std::string_view id, bool pinned) {
  ViewfinderSettingValues& values = viewfinderSettingValues();
  // The new list is built from the current one, so the load must have run first; otherwise the
  // initial pins would be the base and overwrite the stored ones.
  values.pinnedSettings.setValue(withSettingPinned(values.pinnedSettings.value(), id, pinned));
  // Writes the whole list in the text form, which storedPinnedSettings tries before the older list
  // form.
  platform::Preferences::instance().setString(kPrefViewfinderPinnedSettings,
                                              pinnedSettingsText(values.pinnedSettings.value()));
}

void setHideDaylight(bool hide) {
  setBoolValue(viewfinderSettingValues().hideDaylight, kPrefViewfinderHideDaylight, hide);
}

void setRealisticSkyColors(bool realistic) {
  setBoolValue(viewfinderSettingValues().realisticSkyColors, kPrefViewfinderRealisticSkyColors, realistic);
}

void setPoleGuide(bool shown) { setBoolValue(viewfinderSettingValues().poleGuide, kPrefViewfinderPoleGuide, shown); }

void setSweepEnabled(bool enabled) {
  setBoolValue(viewfinderSettingValues().sweepEnabled, kPrefViewfinderSweepEnabled, enabled);
}

void setSceneDotMode(SceneDotMode mode) {
  viewfinderSettingValues().sceneDotMode.setValue(mode);
  // Enum settings are stored by name, not by number. The enum may be reordered, but a changed name
  // would no longer match what users have stored.
  platform::Preferences::instance().setString(kPrefViewfinderSceneDotMode, std::string(sceneDotModeName(mode)));
}

void setMeteorSimMode(MeteorSimMode mode) {
  viewfinderSettingValues().meteorSimMode.setValue(mode);
  platform::Preferences::instance().setString(kPrefViewfinderMeteorSimMode, std::string(meteorSimModeName(mode)));
}

void setRotationMode(ViewfinderRotationMode mode) {
  viewfinderSettingValues().rotationMode.setValue(mode);
  platform::Preferences::instance().setString(kPrefViewfinderRotationMode, std::string(rotationModeName(mode)));
}

void saveViewfinderView(const ViewfinderViewChange& change) {
  ViewfinderSettingValues& values = viewfinderSettingValues();
  // Takes the lens as it was before this change, so the values may be overwritten only after this
  // call.
  const ViewfinderViewSave save = viewfinderViewSave(
      {.projection = values.projection.value(), .fovY = values.fovY.value(), .focalMm = values.focalMm.value()},
      change);
  // The lens is published whatever the write flags say, so the running view can differ from what
  // the next start restores.
  values.projection.setValue(save.lens.projection);
  values.fovY.setValue(save.lens.fovY);
  values.focalMm.setValue(save.lens.focalMm);
  values.yaw.setValue(change.yaw);
  // The pitch is kept as given; the load bounds it by the stored projection.
  values.pitch.setValue(change.pitch);
  platform::Preferences& prefs = platform::Preferences::instance();
  // Field of view and focal length are written as a pair, so that a later load does not combine
  // values of two different lenses.
  if (save.writeLens) {
    prefs.setDouble(kPrefViewfinderFovY, save.lens.fovY);
    prefs.setDouble(kPrefViewfinderFocalMm, save.lens.focalMm);
  }
  prefs.setDouble(kPrefViewfinderYaw, change.yaw);
  prefs.setDouble(kPrefViewfinderPitch, change.pitch);
  if (save.writeProjection) {
    prefs.setString(kPrefViewfinderProjection, std::string(projectionName(save.lens.projection)));
  }
}

void saveViewfinderAim(double pitchRad, double yawRad) {
  ViewfinderSettingValues& values = viewfinderSettingValues();
  // Bounded as for the rectilinear projection, whichever projection is current. A pitch of -1.0
  // becomes -0.7, and the same bounded value goes to the notifier and the store.
  const double pitch = clampStoredViewfinderPitch(pitchRad, ViewfinderProjection::rectilinear);
  values.yaw.setValue(yawRad);
  values.pitch.setValue(pitch);
  platform::Preferences& prefs = platform::Preferences::instance();
  prefs.setDouble(kPrefViewfinderYaw, yawRad);
  prefs.setDouble(kPrefViewfinderPitch, pitch);
}

void saveBackground(ViewfinderBackground background) {
  // A background without a stored name leaves the key untouched, so the last one that had a name
  // is restored next time.
  if (const auto name = storedBackgroundName(background)) {
    platform::Preferences::instance().setString(kPrefViewfinderBackground, std::string(*name));
  }
}

ViewfinderBackground loadSavedBackground() {
  return restoredBackground(platform::Preferences::instance().getString(kPrefViewfinderBackground));
}

void setExposureIso(int iso) {
  // 100000 becomes 51200 and 40 becomes 50. The store gets the clamped number, not the requested
  // one.
  const int clamped = std::clamp(iso, kMinExposureIso, kMaxExposureIso);
  viewfinderSettingValues().exposureIso.setValue(clamped);
  platform::Preferences::instance().setInt(kPrefViewfinderExposureIso, clamped);
}

void setExposureShutter(double seconds) {
  const double clamped = clampExposureShutter(seconds);
  viewfinderSettingValues().exposureShutter.setValue(clamped);
  platform::Preferences::instance().setDouble(kPrefViewfinderExposureShutter, clamped);
}

void setExposurePreview(bool on) { platform::Preferences::instance().setBool(kPrefViewfinderExposurePreview, on); }

void setTerrainDynamicLighting(bool on) {
  setBoolValue(viewfinderSettingValues().terrainDynamicLighting, kPrefViewfinderTerrainDynamicLighting, on);
}

void setGoogle3dSkyMask(bool on) {
  setBoolValue(viewfinderSettingValues().google3dSkyMask, kPrefViewfinderGoogle3dSkyMask, on);
}

void savePictureCalibration(const std::string& pictureId, const std::map<std::string, double>& calibration) {
  ViewfinderSettingValues& values = viewfinderSettingValues();
  PictureCalibrations calibrations = values.pictureCalibrations.value();
  // Replaces the picture's whole calibration; entries missing from the new map are not carried
  // over from the old one.
  calibrations[pictureId] = calibration;
  // The text must be made before the map is moved into the notifier on the next line, since a
  // moved-from map no longer holds its entries reliably.
  platform::Preferences::instance().setString(kPrefViewfinderPictureCalibs, pictureCalibrationsText(calibrations));
  values.pictureCalibrations.setValue(std::move(calibrations));
}

void saveSettingsSheetExtent(double extent) {
  const double clamped = clampSettingsSheetExtent(extent);
  viewfinderSettingValues().settingsSheetExtent.setValue(clamped);
  platform::Preferences::instance().setDouble(kPrefViewfinderSettingsSheetExtent, clamped);
}

void setAerialSpeedMultiplier(int multiplier) {
  // Uses the load's own rule, so a multiplier accepted here is read back unchanged. A request for
  // 7 is published and stored as 1.
  const int accepted = aerialSpeedMultiplierFromStore(multiplier);
  viewfinderSettingValues().aerialSpeedMultiplier.setValue(accepted);
  platform::Preferences::instance().setInt(kPrefViewfinderAerialSpeedMultiplier, accepted);
}

void setAerialFlightGear(AerialFlightGear gear) {
  viewfinderSettingValues().aerialFlightGear.setValue(gear);
  platform::Preferences::instance().setString(kPrefViewfinderAerialFlightGear, std::string(aerialFlightGearName(gear)));
}

void setAerialStickMode(AerialStickMode mode) {
  viewfinderSettingValues().aerialStickMode.setValue(mode);
  platform::Preferences::instance().setString(kPrefViewfinderAerialStickMode, std::string(aerialStickModeName(mode)));
}

void setAerialExpo(AerialStickAxis axis, double expo) {
  // The store cannot hold NaN.
  if (std::isnan(expo)) return;
  // The NaN test has to come first: comparisons with NaN are false, so a clamp cannot be relied on
  // to bound it. Positive infinity passes the test and becomes 1.
  const double clamped = std::clamp(expo, 0.0, 1.0);
  viewfinderSettingValues().aerialExpo[static_cast<std::size_t>(axis)].setValue(clamped);
  platform::Preferences::instance().setDouble(aerialExpoKey(axis), clamped);
}

void saveAerialCamera(const AerialCameraPrefs& camera) {
  viewfinderSettingValues().aerialCamera.setValue(camera);
  platform::Preferences& prefs = platform::Preferences::instance();
  prefs.setString(kPrefViewfinderAerialDronePreset, camera.presetId);
  prefs.setDouble(kPrefViewfinderAerialFocalMm, camera.focalMm);
  prefs.setBool(kPrefViewfinderAerialPortrait, camera.portrait);
  prefs.setInt(kPrefViewfinderAerialOverlap, camera.overlapPercent);
  prefs.setString(kPrefViewfinderAerialProjection, std::string(aerialOutputProjectionName(camera.projection)));
}

void setDofAperture(double fNumber) {
  // The store cannot hold NaN.
  if (std::isnan(fNumber)) return;
  const double clamped = clampDofAperture(fNumber);
  viewfinderSettingValues().dofAperture.setValue(clamped);
  platform::Preferences::instance().setDouble(kPrefViewfinderDofAperture, clamped);
}

void setSunImageChoice(std::optional<std::string> id) {
  // Normalised once, ahead of both uses, so that the notifier and the store agree on whether there
  // is a choice.
  const std::optional<std::string> choice = sunImageChoice(std::move(id));
  viewfinderSettingValues().sunImageType.setValue(choice);
  platform::Preferences& prefs = platform::Preferences::instance();
  if (choice) {
    prefs.setString(kPrefViewfinderSunImageType, *choice);
  } else {
    // Removing the key makes the next load find no choice, the same state as before a first
    // choice.
    prefs.remove(kPrefViewfinderSunImageType);
  }
}

void setEmbeddedMapZoom(double zoom) {
  // The store cannot hold NaN, and the map cannot open at it.
  if (std::isnan(zoom)) return;
  // The notifier is optional but this saver always gives it a number, so it cannot bring back the
  // state in which the map picks its own zoom.
  const double clamped = clampEmbeddedMapZoom(zoom);
  viewfinderSettingValues().embeddedMapZoom.setValue(clamped);
  platform::Preferences::instance().setDouble(kPrefViewfinderEmbeddedMapZoom, clamped);
}

MeteorSimMode resolveMeteorSimMode() {
  // Calls the two-argument rule with the stored mode and whether the overlay's meteor layer is on.
  // Nothing is cached, so a change to either shows at the next call.
  return resolveMeteorSimMode(viewfinderSettingValues().meteorSimMode.value(),
                              OverlayPreferences::instance().meteorMode != MeteorOverlayMode::off);
}

bool isLiveMeteorOverlayActive() {
  // The shower counts as selected when the optional holds something; its text is not examined.
  return resolveMeteorSimMode() != MeteorSimMode::off && viewfinderSettingValues().selectedMeteorShower.value();
}

bool accumulationActive() {
  // Needs no selected shower, unlike isLiveMeteorOverlayActive, so the two can differ.
  return viewfinderSettingValues().meteorAccumulate.value() && resolveMeteorSimMode() != MeteorSimMode::off;
}

std::optional<double> accumulationHours() { return viewfinderSettingValues().meteorAccumulationHours.value(); }

std::optional<std::string> currentSunImageType() { return viewfinderSettingValues().sunImageType.value(); }

void resetViewfinderSettingValuesForTesting() {
  // Listeners registered on the old notifiers are lost with them. The preference store is not
  // cleared, so the next load reads whatever it still holds.
  holder() = std::make_unique<ViewfinderSettingValues>();
  loadedThisRun() = false;
}

void forgetViewfinderSettingsLoadForTesting() { loadedThisRun() = false; }

}  // namespace orvane::viewfinder
