#pragma once

#include <memory>
#include <optional>

#include "camera/astro_capture/astro_capture_source.h"
#include "common/widgets/device/camera_status_header.h"

namespace orvane::camera {

// What the camera status header shows of `source`: its name, link and
// battery level, with a disconnect that runs as a camera action; none
// without a source.
std::optional<common::CameraStatusSource> cameraStatusOf(const std::shared_ptr<AstroCaptureSource>& source);

}  // namespace orvane::camera
