#include "camera/astro_capture/core/astro_camera_records.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

TEST(AstroPixelFormatName, EveryCodeOnColourAndMonoCameras) {
  struct Row {
    int code;
    const char* colour;
    const char* mono;
  };
  const Row table[] = {{0, "RAW8", "MONO8"},  {1, "RAW16", "MONO16"}, {2, "RGB24", "RGB24"},
                       {3, "MONO8", "MONO8"}, {4, "RAW8", "MONO8"},   {-1, "RAW8", "MONO8"}};
  for (const Row& row : table) {
    EXPECT_EQ(astroPixelFormatName(row.code, true), row.colour) << row.code;
    EXPECT_EQ(astroPixelFormatName(row.code, false), row.mono) << row.code;
  }
}

}  // namespace
}  // namespace orvane::camera
