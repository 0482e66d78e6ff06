#pragma once

#include <string>

#include "camera/core/camera_brand.h"
#include "camera/core/camera_link.h"

class QWidget;

namespace orvane::camera {

// Opens the maker's manual page on remote mode for the camera and link
// (cameraSetupGuideLink) in an external application; when that is refused or
// fails, says so with a short message while `context` is still shown.
void openConnectionGuide(const QWidget* context, CameraBrand brand, CameraLink link, const std::string& model);

}  // namespace orvane::camera
