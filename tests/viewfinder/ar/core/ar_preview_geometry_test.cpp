/*
 * Checks where the camera picture is placed in a view: the sensor's sides are swapped to stand it
 * upright, it is scaled until it covers the view, and it is centred, with any overflow cut evenly
 * on both sides.
 */
#include "viewfinder/ar/core/ar_preview_geometry.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(ArPreviewGeometry, TheUprightPictureCoversTheViewCentred) {
  struct Case {
    const char* name;
    double zoom;
    ArPictureRect expected;
  };
  // A 1920 × 1080 sensor shown upright is 1080 × 1920; a 400 × 600 view
  // takes it at 400 / 1080 (the height then overflows and is cut).
  const double scale = 400.0 / 1080;
  const Case cases[] = {
      {"no zoom", 1, {0, (600 - 1920 * scale) / 2, 400, 1920 * scale}},
      {"zoom below 1 changes nothing", 0.5, {0, (600 - 1920 * scale) / 2, 400, 1920 * scale}},
      {"zoom 2 about the centre", 2, {-200, (600 - 3840 * scale) / 2, 800, 3840 * scale}},
  };
  for (const Case& c : cases) {
    const ArPictureRect rect = arPreviewPictureRect(400, 600, 1920, 1080, c.zoom);
    EXPECT_NEAR(rect.x, c.expected.x, 1e-9) << c.name;
    EXPECT_NEAR(rect.y, c.expected.y, 1e-9) << c.name;
    EXPECT_NEAR(rect.width, c.expected.width, 1e-9) << c.name;
    EXPECT_NEAR(rect.height, c.expected.height, 1e-9) << c.name;
  }
  // A wide view: the width overflows.
  const ArPictureRect wide = arPreviewPictureRect(1000, 500, 640, 480, 1);
  EXPECT_NEAR(wide.width, 1000, 1e-9);
  EXPECT_NEAR(wide.height, 1000 * 640.0 / 480, 1e-9);
  EXPECT_NEAR(wide.y, (500 - wide.height) / 2, 1e-9);
  // With the sensor width unknown there is nothing to scale: the picture is the view itself, and
  // the zoom of 3 is ignored.
  EXPECT_EQ(arPreviewPictureRect(300, 200, std::nullopt, 480, 3), (ArPictureRect{0, 0, 300, 200}));
}

}  // namespace
}  // namespace orvane::viewfinder
