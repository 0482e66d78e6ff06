#pragma once

#include <functional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/photo_calculators/camera/camera_picker_rows.h"

namespace orvane::planning {

// What the camera picker reads of the sensor database: the bodies in hand,
// a load (forced or not) that never fails, which bodies the camera remote
// controls and the makers it knows.
struct CameraPickerSource {
  std::function<std::vector<common::SensorSpec>()> currentSpecs{};
  std::function<QCoro::Task<std::vector<common::SensorSpec>>(bool force)> load{};
  RemoteSupportRule isRemoteSupported{};
  std::vector<std::string> remoteSupportedMakers{};
};

// The application's camera sensor database as a picker source.
CameraPickerSource cameraDatabasePickerSource();

}  // namespace orvane::planning
