#pragma once

namespace orvane::camera {

// Set by the camera shoot controller while it drives a capture; drivers only
// read it (the Sony driver then starts no drain and no property re-read).
bool shotInProgress();
void setShotInProgress(bool running);

}  // namespace orvane::camera
