#include "viewfinder/page/aerial_settings_store.h"

#include <algorithm>
#include <memory>

#include "platform/core/preferences.h"

namespace orvane::viewfinder {
namespace {

constexpr const char* kDronePresetKey = "vf_aerialDronePreset";
constexpr const char* kFocalKey = "vf_aerialFocalMm";
constexpr const char* kPortraitKey = "vf_aerialPortrait";
constexpr const char* kOverlapKey = "vf_aerialOverlap";
constexpr const char* kProjectionKey = "vf_aerialProjection";
constexpr const char* kMyDronesKey = "aerial_my_drones";

struct AerialSettings {
  platform::ValueNotifier<AerialCameraPrefs> camera{AerialCameraPrefs{}};
  platform::ValueNotifier<std::string> selectedPreset{std::string(kDefaultDronePresetId)};
  platform::ValueNotifier<std::vector<std::string>> myDrones{std::vector<std::string>{}};
};

std::unique_ptr<AerialSettings>& holder() {
  static auto values = std::make_unique<AerialSettings>();
  return values;
}

}  // namespace

platform::ValueNotifier<AerialCameraPrefs>& aerialCameraPrefs() { return holder()->camera; }
platform::ValueNotifier<std::string>& selectedDronePresetId() { return holder()->selectedPreset; }
platform::ValueNotifier<std::vector<std::string>>& myDroneIds() { return holder()->myDrones; }

void loadAerialCameraPrefs(platform::Preferences& prefs) {
  const AerialCameraPrefs defaults;
  AerialCameraPrefs camera;
  camera.presetId = prefs.getString(kDronePresetKey).value_or(defaults.presetId);
  camera.focalMm = prefs.getDouble(kFocalKey).value_or(defaults.focalMm);
  camera.portrait = prefs.getBool(kPortraitKey).value_or(defaults.portrait);
  camera.overlapPercent = static_cast<int>(prefs.getInt(kOverlapKey).value_or(defaults.overlapPercent));
  if (const auto name = prefs.getString(kProjectionKey)) camera.projection = aerialOutputProjectionFromName(*name);
  aerialCameraPrefs().setValue(camera);
}

void saveAerialCamera(const AerialCameraPrefs& camera) {
  aerialCameraPrefs().setValue(camera);
  platform::Preferences& prefs = platform::Preferences::instance();
  prefs.setString(kDronePresetKey, camera.presetId);
  prefs.setDouble(kFocalKey, camera.focalMm);
  prefs.setBool(kPortraitKey, camera.portrait);
  prefs.setInt(kOverlapKey, camera.overlapPercent);
  prefs.setString(kProjectionKey, std::string(aerialOutputProjectionName(camera.projection)));
}

AerialCameraPrefs aerialCameraOf(const AerialShotSettings& settings) {
  return {.presetId = settings.presetId,
          .focalMm = settings.focalMm,
          .portrait = settings.portrait,
          .overlapPercent = settings.overlapPercent,
          .projection = settings.projection};
}

void loadDroneChoice(platform::Preferences& prefs) {
  selectedDronePresetId().setValue(prefs.getString(kDronePresetKey).value_or(kDefaultDronePresetId));
  myDroneIds().setValue(prefs.getStringList(kMyDronesKey).value_or(std::vector<std::string>{}));
}

void saveMyDrones(const std::vector<std::string>& ids) {
  myDroneIds().setValue(ids);
  platform::Preferences::instance().setStringList(kMyDronesKey, ids);
}

void rememberDroneFirst(const std::string& presetId) {
  const std::vector<std::string>& ids = myDroneIds().value();
  if (std::find(ids.begin(), ids.end(), presetId) == ids.end()) return;
  saveMyDrones(movedToFront(ids, presetId));
}

void resetAerialSettingsForTesting() { holder() = std::make_unique<AerialSettings>(); }

}  // namespace orvane::viewfinder
