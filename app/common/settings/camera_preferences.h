#pragma once

#include <optional>

#include "common/settings/camera_sensor.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline settings {

// The process-wide camera choices, each created on first use:
// the selected body (none until one is loaded or chosen; stored under
// "camera.name", "camera.w", "camera.h", "camera.mp", "camera.maker"),
platform::ValueNotifier<std::optional<CameraSensor>>& selectedCameraNotifier();
// whether the circle of confusion is taken at pixel level (false;
// "camera.coc_pixel_level"),
platform::ValueNotifier<bool>& cocPixelLevel();
// and the lens focal length in mm (50; "lens.focal").
platform::ValueNotifier<double>& lensFocalLengthMm();

// The circle of confusion (mm) of `body` in the mode cocPixelLevel holds now.
double circleOfConfusionMm(const CameraSensor& body);

// Publishes the circle-of-confusion mode, then stores it under
// "camera.coc_pixel_level".
void setCocPixelLevel(bool pixelLevel);

// Publishes the stored circle-of-confusion choice and the stored body (which
// needs both "camera.w" and "camera.h" as numbers; megapixels of 0 or less are
// dropped). Acts once per process; later calls return at once.
void loadCameraBodyPrefs();

// Makes `camera` the selected body: publishes it first, so every listener sees
// it before anything is stored, then writes "camera.name", "camera.w",
// "camera.h", "camera.mp" (-1 without megapixels) and "camera.maker" (removed
// without a maker). The store writes synchronously and keeps the values even
// when its file cannot be written yet, so this cannot fail.
void saveSelectedCamera(const CameraSensor& camera);

// Publishes the stored lens focal length when it is above 0, clamped to
// 1..5000 mm. Acts once per process.
void restoreFocalLengthPref();

// Publishes a focal length clamped to 1..5000 mm and stores it under "lens.focal".
void setFocalLengthMm(double focalLengthMm);

// Back to the state before any load, for tests that run in one process.
void resetCameraPreferencesForTesting();

}  // namespace orvane::common::settings
