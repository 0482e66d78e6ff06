/*
 * Keeps the chosen preset and the short list in two notifiers inside one object shared by the
 * process. loadDroneChoice fills both, the first from the viewfinder's settings and the second
 * from the preferences. Changes to the list are stored through saveMyDrones; the chosen preset is
 * only published here.
 */
#include "viewfinder/page/aerial_settings_store.h"

#include <algorithm>
#include <memory>

#include "platform/core/preferences.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {
namespace {

constexpr const char* kMyDronesKey = "aerial_my_drones";

struct AerialSettings {
  platform::ValueNotifier<std::string> selectedPreset{std::string(kDefaultDronePresetId)};
  platform::ValueNotifier<std::vector<std::string>> myDrones{std::vector<std::string>{}};
};

// Held by pointer so that the tests' reset can swap both notifiers at once; references taken
// before a reset are dangling after it.
std::unique_ptr<AerialSettings>& holder() {
  static auto values = std::make_unique<AerialSettings>();
  return values;
}

}  // namespace

platform::ValueNotifier<std::string>& selectedDronePresetId() { return holder()->selectedPreset; }
platform::ValueNotifier<std::vector<std::string>>& myDroneIds() { return holder()->myDrones; }

AerialCameraPrefs aerialCameraOf(const AerialShotSettings& settings) {
  return {.presetId = settings.presetId,
          .focalMm = settings.focalMm,
          .portrait = settings.portrait,
          .overlapPercent = settings.overlapPercent,
          .projection = settings.projection};
}

void loadDroneChoice() {
  // Must come first: the preset below is read from the settings this loads.
  loadViewfinderSettings();
  selectedDronePresetId().setValue(viewfinderSettingValues().aerialCamera.value().presetId);
  myDroneIds().setValue(
      platform::Preferences::instance().getStringList(kMyDronesKey).value_or(std::vector<std::string>{}));
}

void saveMyDrones(const std::vector<std::string>& ids) {
  myDroneIds().setValue(ids);
  platform::Preferences::instance().setStringList(kMyDronesKey, ids);
}

void rememberDroneFirst(const std::string& presetId) {
  const std::vector<std::string>& ids = myDroneIds().value();
  // An id outside the short list is neither added nor stored.
  if (std::find(ids.begin(), ids.end(), presetId) == ids.end()) return;
  saveMyDrones(movedToFront(ids, presetId));
}

void resetAerialSettingsForTesting() { holder() = std::make_unique<AerialSettings>(); }

}  // namespace orvane::viewfinder
