#include "viewfinder/page/viewfinder_setting_values.h"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

std::unique_ptr<ViewfinderSettingValues>& holder() {
  static auto values = std::make_unique<ViewfinderSettingValues>();
  return values;
}

constexpr std::array<AerialStickAxis, 3> kAxes{AerialStickAxis::horizontal, AerialStickAxis::vertical,
                                               AerialStickAxis::yaw};

}  // namespace

ViewfinderSettingValues& viewfinderSettingValues() { return *holder(); }

void applyStoredViewfinderSettings(platform::Preferences& prefs) {
  ViewfinderSettingValues& values = viewfinderSettingValues();
  if (const auto fov = prefs.getDouble(kPrefViewfinderFovY)) values.fovY.setValue(*fov);
  if (const auto name = prefs.getString(kPrefViewfinderProjection)) values.projection.setValue(projectionFromName(*name));
  if (const auto shutter = prefs.getDouble(kPrefViewfinderExposureShutter)) {
    values.exposureShutter.setValue(clampExposureShutter(*shutter));
  }
  const std::optional<std::string> mode = prefs.getString(kPrefViewfinderRotationMode);
  const std::optional<bool> lock = prefs.getBool(kPrefViewfinderLockOrientation);
  if (mode || lock) {
    const ViewfinderRotationMode rotation = viewfinderRotationMode(mode, lock);
    values.rotationMode.setValue(rotation);
    if (!mode) prefs.setString(kPrefViewfinderRotationMode, std::string(rotationModeName(rotation)));
  }
  if (const auto name = prefs.getString(kPrefViewfinderSceneDotMode)) values.sceneDotMode.setValue(sceneDotModeFromName(*name));
  if (const auto name = prefs.getString(kPrefViewfinderMeteorSimMode)) {
    values.meteorSimMode.setValue(meteorSimModeFromName(*name));
  }
  if (const auto name = prefs.getString(kPrefViewfinderAerialFlightGear)) {
    values.aerialFlightGear.setValue(aerialFlightGearFromName(*name));
  }
  if (const auto name = prefs.getString(kPrefViewfinderAerialStickMode)) {
    values.aerialStickMode.setValue(aerialStickModeFromName(*name));
  }
  for (const AerialStickAxis axis : kAxes) {
    values.aerialExpo[static_cast<std::size_t>(axis)].setValue(
        aerialExpoFromStored(axis, prefs.getDouble(aerialExpoKey(axis))));
  }
  if (const auto text = prefs.getString(kPrefViewfinderPictureCalibs)) {
    const nlohmann::json decoded = base::parseJsonOrDiscarded<nlohmann::json>(*text);
    if (decoded.is_discarded()) {
      platform::logLine(std::string("[viewfinder] ") + kPrefViewfinderPictureCalibs +
                        " is not JSON; no picture calibrations");
    }
    values.pictureCalibrations.setValue(readPictureCalibrations(decoded));
  }
  if (const auto pinned = prefs.getStringList(kPrefViewfinderPinnedSettings)) values.pinnedSettings.setValue(*pinned);
  if (const auto type = prefs.getString(kPrefViewfinderSunImageType)) {
    values.sunImageType.setValue(type->empty() ? std::nullopt : type);
  }
  if (const auto zoom = prefs.getDouble(kPrefViewfinderEmbeddedMapZoom); zoom && !std::isnan(*zoom)) {
    values.embeddedMapZoom.setValue(clampEmbeddedMapZoom(*zoom));
  }
}

void setEmbeddedMapZoom(double zoom) {
  // The store cannot hold NaN, and the map cannot open at it.
  if (std::isnan(zoom)) return;
  const double clamped = clampEmbeddedMapZoom(zoom);
  viewfinderSettingValues().embeddedMapZoom.setValue(clamped);
  platform::Preferences::instance().setDouble(kPrefViewfinderEmbeddedMapZoom, clamped);
}

MeteorSimMode resolveMeteorSimMode() {
  return resolveMeteorSimMode(viewfinderSettingValues().meteorSimMode.value(),
                              OverlayPreferences::instance().meteorMode != MeteorOverlayMode::off);
}

bool isLiveMeteorOverlayActive() {
  return resolveMeteorSimMode() != MeteorSimMode::off && viewfinderSettingValues().selectedMeteorShower.value();
}

bool accumulationActive() {
  return viewfinderSettingValues().meteorAccumulate.value() && resolveMeteorSimMode() != MeteorSimMode::off;
}

std::optional<double> accumulationHours() { return viewfinderSettingValues().meteorAccumulationHours.value(); }

std::optional<std::string> currentSunImageType() { return viewfinderSettingValues().sunImageType.value(); }

void resetViewfinderSettingValuesForTesting() { holder() = std::make_unique<ViewfinderSettingValues>(); }

}  // namespace orvane::viewfinder
