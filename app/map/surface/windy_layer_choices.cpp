#include "map/surface/windy_layer_choices.h"

#include <algorithm>

#include "map/surface/core/windy_layers.h"
#include "platform/core/preferences.h"

namespace orvane::map {

namespace {

constexpr const char* kDefaultOverlay = "satellite";
constexpr const char* kDefaultLevel = "surface";

}  // namespace

platform::ValueNotifier<std::string>& windyOverlayChoice() {
  static platform::ValueNotifier<std::string> overlay{kDefaultOverlay};
  return overlay;
}

platform::ValueNotifier<std::optional<std::string>>& windyModelChoice() {
  static platform::ValueNotifier<std::optional<std::string>> model{std::nullopt};
  return model;
}

platform::ValueNotifier<std::string>& windyLevelChoice() {
  static platform::ValueNotifier<std::string> level{kDefaultLevel};
  return level;
}

void setWindyOverlay(const std::string& overlayId) {
  windyOverlayChoice().setValue(overlayId);
  platform::Preferences::instance().setString(kPrefHomeMapWindyOverlay, overlayId);
}

void setWindyModel(const std::string& modelId) {
  windyModelChoice().setValue(modelId);
  platform::Preferences::instance().setString(kPrefHomeMapWindyModel, modelId);
}

void setWindyLevel(const std::string& levelId) {
  windyLevelChoice().setValue(levelId);
  platform::Preferences::instance().setString(kPrefHomeMapWindyLevel, levelId);
}

void restoreWindyLayerChoices() {
  const platform::Preferences& store = platform::Preferences::instance();
  if (const std::optional<std::string> overlay = store.getString(kPrefHomeMapWindyOverlay);
      overlay && isWindyOverlayId(*overlay)) {
    windyOverlayChoice().setValue(*overlay);
  }
  if (const std::optional<std::string> model = store.getString(kPrefHomeMapWindyModel)) {
    const std::vector<WindyModel> models = windyModelsFor(windyOverlayChoice().value());
    if (std::any_of(models.begin(), models.end(), [&](const WindyModel& entry) { return entry.id == *model; })) {
      windyModelChoice().setValue(*model);
    }
  }
  if (const std::optional<std::string> level = store.getString(kPrefHomeMapWindyLevel);
      level && windyLevelIndex(*level)) {
    windyLevelChoice().setValue(*level);
  }
}

void resetWindyLayerChoicesForTesting() {
  windyOverlayChoice().setValue(kDefaultOverlay);
  windyModelChoice().setValue(std::nullopt);
  windyLevelChoice().setValue(kDefaultLevel);
}

}  // namespace orvane::map
