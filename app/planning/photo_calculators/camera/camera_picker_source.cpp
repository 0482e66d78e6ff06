#include "planning/photo_calculators/camera/camera_picker_source.h"

namespace orvane::planning {

CameraPickerSource cameraDatabasePickerSource() {
  // The sensor database is not part of this build yet: the picker offers the
  // common sensor sizes only, and no body counts as remote-controlled.
  return {.currentSpecs = [] { return std::vector<common::SensorSpec>{}; },
          .load = [](bool) -> QCoro::Task<std::vector<common::SensorSpec>> { co_return std::vector<common::SensorSpec>{}; },
          .isRemoteSupported = [](const std::string&, const std::string&) { return false; },
          .remoteSupportedMakers = {}};
}

}  // namespace orvane::planning
