#include "common/settings/camera_preferences.h"

#include <algorithm>
#include <string>

#include "platform/core/preferences.h"

namespace orvane::common::inline settings {
namespace {

constexpr const char* kCameraNameKey = "camera.name";
constexpr const char* kCameraWidthKey = "camera.w";
constexpr const char* kCameraHeightKey = "camera.h";
constexpr const char* kCameraMegapixelsKey = "camera.mp";
constexpr const char* kCameraMakerKey = "camera.maker";
constexpr const char* kCocPixelLevelKey = "camera.coc_pixel_level";
constexpr const char* kLensFocalKey = "lens.focal";

constexpr double kDefaultFocalLengthMm = 50.0;
constexpr double kMinFocalLengthMm = 1.0;
constexpr double kMaxFocalLengthMm = 5000.0;

bool& bodyPrefsLoaded() {
  static bool loaded = false;
  return loaded;
}

bool& focalLengthPrefRestored() {
  static bool restored = false;
  return restored;
}

}  // namespace

platform::ValueNotifier<std::optional<CameraSensor>>& selectedCameraNotifier() {
  static platform::ValueNotifier<std::optional<CameraSensor>> body{std::nullopt};
  return body;
}

platform::ValueNotifier<bool>& cocPixelLevel() {
  static platform::ValueNotifier<bool> pixelLevel{false};
  return pixelLevel;
}

platform::ValueNotifier<double>& lensFocalLengthMm() {
  static platform::ValueNotifier<double> focal{kDefaultFocalLengthMm};
  return focal;
}

double circleOfConfusionMm(const CameraSensor& body) {
  return circleOfConfusionMm(body, cocPixelLevel().value());
}

void setCocPixelLevel(bool pixelLevel) {
  cocPixelLevel().setValue(pixelLevel);
  platform::Preferences::instance().setBool(kCocPixelLevelKey, pixelLevel);
}

void loadCameraBodyPrefs() {
  if (bodyPrefsLoaded()) return;
  bodyPrefsLoaded() = true;
  const auto& prefs = platform::Preferences::instance();
  if (const auto pixelLevel = prefs.getBool(kCocPixelLevelKey)) cocPixelLevel().setValue(*pixelLevel);
  const auto width = prefs.getDouble(kCameraWidthKey);
  const auto height = prefs.getDouble(kCameraHeightKey);
  if (!width || !height) return;
  std::optional<double> megapixels = prefs.getDouble(kCameraMegapixelsKey);
  if (megapixels && !(*megapixels > 0)) megapixels.reset();
  selectedCameraNotifier().setValue(CameraSensor{prefs.getString(kCameraNameKey).value_or(std::string()),
                                             prefs.getString(kCameraMakerKey), *width, *height, megapixels});
}

void saveSelectedCamera(const CameraSensor& camera) {
  selectedCameraNotifier().setValue(camera);
  auto& prefs = platform::Preferences::instance();
  prefs.setString(kCameraNameKey, camera.name);
  prefs.setDouble(kCameraWidthKey, camera.widthMm);
  prefs.setDouble(kCameraHeightKey, camera.heightMm);
  prefs.setDouble(kCameraMegapixelsKey, camera.megapixels.value_or(-1.0));
  if (camera.maker) {
    prefs.setString(kCameraMakerKey, *camera.maker);
  } else {
    prefs.remove(kCameraMakerKey);
  }
}

void restoreFocalLengthPref() {
  if (focalLengthPrefRestored()) return;
  focalLengthPrefRestored() = true;
  const auto focal = platform::Preferences::instance().getDouble(kLensFocalKey);
  if (focal && *focal > 0) lensFocalLengthMm().setValue(std::clamp(*focal, kMinFocalLengthMm, kMaxFocalLengthMm));
}

void setFocalLengthMm(double focalLengthMm) {
  const double clamped = std::clamp(focalLengthMm, kMinFocalLengthMm, kMaxFocalLengthMm);
  lensFocalLengthMm().setValue(clamped);
  platform::Preferences::instance().setDouble(kLensFocalKey, clamped);
}

void resetCameraPreferencesForTesting() {
  bodyPrefsLoaded() = false;
  focalLengthPrefRestored() = false;
  selectedCameraNotifier().setValue(std::nullopt);
  cocPixelLevel().setValue(false);
  lensFocalLengthMm().setValue(kDefaultFocalLengthMm);
}

}  // namespace orvane::common::settings
