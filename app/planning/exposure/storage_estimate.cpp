/*
 * Answers the storage views' questions about frame size, camera and file format from the shared
 * settings, reading them afresh on each call.
 */
#include "planning/exposure/storage_estimate.h"

#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "l10n/generated/cards_messages.h"
#include "planning/photo_calculators/camera/capture_settings_texts.h"
#include "planning/photo_calculators/camera/sensor_entries.h"

namespace orvane::planning {
namespace {

// The full-frame body the texts name when no camera is chosen.
constexpr double kFullFrameMegapixels = 45;

}  // namespace

double frameSizeMb() {
  // Only presence counts here, so a stored figure wins over the estimate whatever its value.
  if (const std::optional<double> own = common::exposureSettings().perShotMb.value()) return *own;
  const std::optional<common::CameraSensor>& camera = common::selectedCameraNotifier().value();
  // A null pointer stands for no selected camera.
  return estimateFileSizeMb(camera ? &*camera : nullptr, common::exposureSettings().captureFormat.value());
}

std::string cameraSummaryText(const l10n::cards::Messages& texts) {
  const std::optional<common::CameraSensor>& camera = common::selectedCameraNotifier().value();
  const std::string name = camera && !camera->name.empty() ? camera->name : texts.sensorFullFrame();
  const std::optional<std::string> megapixels = formatMegapixels(camera ? camera->megapixels : std::nullopt);
  // The argument of value_or is evaluated even when the camera's megapixels are known, so
  // formatting the fallback must yield a value each time.
  return name + " · " + megapixels.value_or(*formatMegapixels(kFullFrameMegapixels));
}

std::string captureFileFormatText(const l10n::cards::Messages& texts) {
  return captureFormatLabel(texts, common::exposureSettings().captureFormat.value());
}

// One function object for the whole program, created empty on the first call; callers must test it
// before calling it.
std::function<void(const QWidget*)>& cameraSettingsOpener() {
  static std::function<void(const QWidget*)> opener;
  return opener;
}

}  // namespace orvane::planning
