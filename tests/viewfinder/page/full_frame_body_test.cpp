#include <gtest/gtest.h>

#include "common/settings/camera_sensor.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"

namespace orvane::viewfinder {
namespace {

// The frame rules are pure and keep the fallback body's sides themselves:
// they must stay those of the body the rest of the application falls back to.
TEST(FullFrameBody, TheFrameRulesFallBackToTheSharedFallbackBody) {
  const common::CameraSensor fallback = common::fallbackCameraBody();
  EXPECT_EQ(kFullFrameBodySides, (FrameBodySides{fallback.widthMm, fallback.heightMm}));
}

}  // namespace
}  // namespace orvane::viewfinder
