/*
 * Keeps the process-wide settings of the camera-cloud layers and works out which forecast model
 * and cloud height apply. A model choice goes through setCameraCloudModel, which checks it,
 * publishes it to the listeners and then mirrors it to the preferences. Reading goes the other
 * way, from the layers' own choice to the app's model and last to the built-in default.
 */
#include "weather/camera_cloud/camera_cloud_state.h"

#include <array>
#include <cmath>

#include "map/state/home_map_layer_flags.h"
#include "platform/core/preferences.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

constexpr std::string_view kDefaultModel = "ecmwf_ifs025";
constexpr std::array<std::string_view, 4> kModelChoices{"ecmwf_ifs025", "ecmwf_ifs", "gfs_seamless",
                                                         "icon_seamless"};

}  // namespace

platform::ValueNotifier<std::set<CloudBand>>& cameraCloudShownBands() {
  // Allocated once and not deleted, so references handed out stay valid even while other statics
  // are destroyed at exit. The holders below do the same.
  static auto* value = new platform::ValueNotifier<std::set<CloudBand>>({CloudBand::low});
  return *value;
}

platform::ValueNotifier<std::map<CloudBand, double>>& cameraCloudBandHeights() {
  static auto* value = new platform::ValueNotifier<std::map<CloudBand, double>>();
  return *value;
}

platform::ValueNotifier<std::optional<std::string>>& cameraCloudModelOverride() {
  static auto* value = new platform::ValueNotifier<std::optional<std::string>>();
  return *value;
}

platform::ValueNotifier<CameraCloudLoadState>& cameraCloudLoadState() {
  static auto* value = new platform::ValueNotifier<CameraCloudLoadState>();
  return *value;
}

bool isCameraCloudModelChoice(std::string_view model) {
  for (const std::string_view choice : kModelChoices) {
    if (choice == model) return true;
  }
  return false;
}

std::vector<std::string> cameraCloudModelChoices() { return {kModelChoices.begin(), kModelChoices.end()}; }

void setCameraCloudModel(std::optional<std::string> model) {
  // Must come first: an unlisted model such as "abc" becomes none here, so the listeners get none
  // and the stored key is removed, and the two agree.
  if (model && !isCameraCloudModelChoice(*model)) model.reset();
  cameraCloudModelOverride().setValue(model);
  platform::Preferences& store = platform::Preferences::instance();
  if (model) {
    store.setString(kPrefHomeMapCameraCloudModel, *model);
  } else {
    store.remove(kPrefHomeMapCameraCloudModel);
  }
}

std::string cameraCloudModelId() {
  const std::optional<std::string>& chosen = cameraCloudModelOverride().value();
  return chosen ? *chosen : defaultCloudModelId();
}

std::string defaultCloudModelId() {
  const std::optional<std::string>& model = weather::weatherModelChoice().value();
  // A model the table knows passes even when it is not in kModelChoices.
  if (!model || *model == "best_match" || !weather::findForecastModel(*model)) return std::string(kDefaultModel);
  return *model;
}

double cloudLevelHeightMeters(std::optional<double> storedHeight, std::optional<double> computedHeight,
                              CloudBand band) {
  // A NaN or infinite height counts as missing: stored NaN with computed 1500 gives 1500. Zero is
  // finite and is taken.
  if (storedHeight && std::isfinite(*storedHeight)) return *storedHeight;
  if (computedHeight && std::isfinite(*computedHeight)) return *computedHeight;
  return defaultCloudBandHeight(band);
}

}  // namespace orvane::weather
