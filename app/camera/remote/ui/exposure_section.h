#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "camera/core/camera_brand.h"
#include "camera/core/camera_status.h"
#include "camera/remote/core/exposure_wheel_rules.h"

namespace orvane::camera {

// What the dock's exposure section shows; the wheels' callbacks are apart,
// so that two builds compare by what they show.
struct ExposureSectionReading {
  bool expanded = false;
  // The link can change camera settings (false over Bluetooth only).
  bool settingsLink = true;
  CameraBrand brand = CameraBrand::sony;
  std::vector<std::int64_t> isoChoices, apertureChoices, shutterChoices;
  std::optional<std::int64_t> iso, aperture, shutter;
  bool isoAuto = false;
  CameraStatusWritable writable;  // a missing flag counts as writable
  // The exposure-mode wheel, when a camera is connected that can set its mode.
  std::optional<ExposureModeWheel> exposureMode;

  bool operator==(const ExposureSectionReading&) const = default;
};

// The writes of the exposure section's wheels.
struct ExposureSectionActions {
  std::function<void(std::int64_t)> onIso, onAperture, onShutter, onExposureMode;
  // Folds or unfolds the section (the dock's back action).
  std::function<void()> back;
};

// The dock's exposure panel: expanded, a header and one wheel per setting
// (exposure mode, shutter, aperture, ISO); folded, one line of the current
// values that unfolds it. Without choices to show, the waiting note, or
// the Bluetooth note on a link that cannot change settings.
class ExposureSection final : public QWidget {
 public:
  ExposureSection(const ExposureSectionReading& reading, ExposureSectionActions actions, QWidget* parent = nullptr);
};

}  // namespace orvane::camera
