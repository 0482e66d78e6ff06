#include "weather/shared_views/core/preview_orientation.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

TEST(PreviewOrientation, FrameOrientationTable) {
  struct Case {
    const char* name;
    std::optional<CameraFrameSize> size;
    int turns;
    FrameOrientation expected;
  };
  const Case cases[] = {
      {"no frame size", std::nullopt, 0, FrameOrientation::unknown},
      {"wide frame", CameraFrameSize{1920, 1080}, 0, FrameOrientation::landscape},
      {"tall frame", CameraFrameSize{1080, 1920}, 0, FrameOrientation::portrait},
      {"square frame counts as landscape", CameraFrameSize{1000, 1000}, 1, FrameOrientation::landscape},
      {"wide frame, one quarter turn", CameraFrameSize{1920, 1080}, 1, FrameOrientation::portrait},
      {"wide frame, half turn", CameraFrameSize{1920, 1080}, 2, FrameOrientation::landscape},
      {"wide frame, three quarter turns", CameraFrameSize{1920, 1080}, 3, FrameOrientation::portrait},
      {"wide frame, quarter turn back", CameraFrameSize{1920, 1080}, -1, FrameOrientation::portrait},
      {"tall frame, one quarter turn", CameraFrameSize{1080, 1920}, 1, FrameOrientation::landscape},
  };
  for (const Case& c : cases) EXPECT_EQ(cameraFrameOrientation(c.size, c.turns), c.expected) << c.name;
}

TEST(PreviewOrientation, MismatchOnBothSidesOfEachRule) {
  struct Case {
    const char* name;
    ViewfinderPreviewState state;
    bool expected;
  };
  const CameraFrameSize wide{1920, 1080};
  const CameraFrameSize tall{1080, 1920};
  const Case cases[] = {
      {"not the camera background", {false, wide, 0, false}, false},
      {"camera, unknown frame", {true, std::nullopt, 0, false}, false},
      {"landscape frame, portrait screen", {true, wide, 0, false}, true},
      {"landscape frame, landscape screen", {true, wide, 0, true}, false},
      {"portrait frame, landscape screen", {true, tall, 0, true}, true},
      {"portrait frame, portrait screen", {true, tall, 0, false}, false},
      {"1920x1080 quarter turn on a landscape screen", {true, wide, 1, true}, true},
      {"1920x1080 quarter turn on a portrait screen", {true, wide, 1, false}, false},
      {"square frame on a portrait screen", {true, CameraFrameSize{800, 800}, 0, false}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(previewOrientationMismatch(c.state), c.expected) << c.name;
}

}  // namespace
}  // namespace orvane::weather
