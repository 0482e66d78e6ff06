#pragma once

namespace orvane::camera {

// Registers the camera area with the application: every camera that
// connects gets its properties swept for the camera report. Start-up calls
// it once.
void registerCameraModule();

}  // namespace orvane::camera
