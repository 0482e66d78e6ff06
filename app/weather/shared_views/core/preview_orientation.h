#pragma once

#include <optional>
#include <utility>

namespace orvane::weather {

enum class FrameOrientation { unknown, landscape, portrait };

// The pixel size of the live camera frame.
struct CameraFrameSize {
  int width = 0;
  int height = 0;
};

// What the orientation check reads of the viewfinder page: whether the live
// camera is the background, the frame size when one is known, the sensor
// rotation setting in quarter turns and whether the screen is landscape.
struct ViewfinderPreviewState {
  bool cameraBackground = false;
  std::optional<CameraFrameSize> frameSize;
  int sensorQuarterTurns = 0;
  bool screenLandscape = false;
};

// Landscape when the frame's width is at least its height, width and height
// swapped for an odd number of quarter turns; unknown without a frame size.
FrameOrientation cameraFrameOrientation(const std::optional<CameraFrameSize>& frameSize, int sensorQuarterTurns);

// True when the live camera background's frame is landscape on a portrait
// screen or portrait on a landscape one; false for any other background or
// an unknown frame.
bool previewOrientationMismatch(const ViewfinderPreviewState& state);

}  // namespace orvane::weather
