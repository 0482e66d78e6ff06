#include "weather/shared_views/core/preview_orientation.h"

namespace orvane::weather {

FrameOrientation cameraFrameOrientation(const std::optional<CameraFrameSize>& frameSize, int sensorQuarterTurns) {
  if (!frameSize) return FrameOrientation::unknown;
  int width = frameSize->width;
  int height = frameSize->height;
  // Negative turns (counter-clockwise) are odd just as often as positive ones.
  if (sensorQuarterTurns % 2 != 0) std::swap(width, height);
  return width >= height ? FrameOrientation::landscape : FrameOrientation::portrait;
}

bool previewOrientationMismatch(const ViewfinderPreviewState& state) {
  if (!state.cameraBackground) return false;
  const FrameOrientation frame = cameraFrameOrientation(state.frameSize, state.sensorQuarterTurns);
  if (frame == FrameOrientation::unknown) return false;
  return (frame == FrameOrientation::landscape) != state.screenLandscape;
}

}  // namespace orvane::weather
