#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "weather/camera_cloud/core/cloud_band.h"
#include "platform/core/value_notifier.h"

namespace orvane::weather {

// Where the last forecast load of the layers stands.
enum class CameraCloudLoadStatus { idle, loading, partial, ready, failed, quota };

// Progress and result of the last forecast load. The two lists are the
// bands asked for and the bands that arrived.
struct CameraCloudLoadState {
  CameraCloudLoadStatus status = CameraCloudLoadStatus::idle;
  std::set<CloudBand> requestedBands{};
  std::set<CloudBand> loadedBands{};
  std::optional<std::string> message{};
  std::optional<long long> loadedAtMs{};
  std::optional<double> value{};

  bool operator==(const CameraCloudLoadState&) const = default;
};

// The holders the layers sheet, the preference loader and the layers share,
// each created on first use. UI thread only. The layers' on/off switch is the
// home map's layer flag (map::homeMapLayerFlags().cameraClouds), stored under
// "PREF_HOME_MAP_CAMERA_CLOUD_ON".
platform::ValueNotifier<std::set<CloudBand>>& cameraCloudShownBands();          // {low}
platform::ValueNotifier<std::map<CloudBand, double>>& cameraCloudBandHeights();  // metres; empty
platform::ValueNotifier<std::optional<std::string>>& cameraCloudModelOverride(); // none
platform::ValueNotifier<CameraCloudLoadState>& cameraCloudLoadState();

// Whether `model` may be stored as the layers' own model choice.
bool isCameraCloudModelChoice(std::string_view model);
// The models the layers may be given, in the order offered.
std::vector<std::string> cameraCloudModelChoices();
inline constexpr const char* kPrefHomeMapCameraCloudModel = "PREF_HOME_MAP_CAMERA_CLOUD_MODEL";
// Publishes the layers' own model (none: the default) and stores it, or
// removes the key for none; a model that is not a choice counts as none.
void setCameraCloudModel(std::optional<std::string> model);

// The model of the layers: their own choice, else defaultCloudModelId().
std::string cameraCloudModelId();
// The app's forecast model when the forecast service table knows it and it is
// not the best-match blend; "ecmwf_ifs025" otherwise.
std::string defaultCloudModelId();

// The height (metres) of a band's clouds: the forecast's stored height, else
// the one computed from the pressure levels, else the band's usual height
// (1460, 4200 or 9160 m).
double cloudLevelHeightMeters(std::optional<double> storedHeight, std::optional<double> computedHeight,
                              CloudBand band);

}  // namespace orvane::weather
