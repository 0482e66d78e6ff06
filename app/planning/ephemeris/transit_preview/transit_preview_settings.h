#pragma once

namespace orvane::planning::ephemeris {

// The preview pane's process-wide choices, read from the preferences
// "vf_airplanePreviewFocalMm" and "vf_airplanePreviewCameraBeside" at first
// use; a new value is stored at once without waiting for the write.
double transitPreviewFocalLength();
bool transitPreviewCameraBeside();
// The focal length limited to 8..3000 mm becomes the process-wide value and is stored.
void setAirplanePreviewFocalMm(double millimetres);
void storeCameraBesideChoice(bool beside);
// Reads both preferences again (start-up, tests).
void loadTransitPreviewSettings();

}  // namespace orvane::planning::ephemeris
