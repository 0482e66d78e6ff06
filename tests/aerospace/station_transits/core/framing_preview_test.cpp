/*
 * Pins the exact text of the preview keys and the rule for the frame's aspect ratio. A key joins
 * its parts with dashes, so a change in any one part yields another key.
 */
#include "aerospace/station_transits/core/framing_preview.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(FramingPreview, KeysChangeWithWhatThePreviewShows) {
  // A whole number keeps one decimal, which is why 50 ends the key below as "50.0".
  EXPECT_EQ(decimalNumberText(50), "50.0");
  EXPECT_EQ(decimalNumberText(85.5), "85.5");
  EXPECT_EQ(stationPassShootPreviewKey("ISS|1751405400000", 1751405395000, 52, 50),
            "station-pass-shoot-vr-ISS|1751405400000-1751405395000-52-50.0");
  EXPECT_EQ(stationPassShootPreviewKey("ISS|1751405400000", 1751405395000, 52, 85),
            "station-pass-shoot-vr-ISS|1751405400000-1751405395000-52-85.0");
  EXPECT_EQ(stationTransitFramingKey("CSS|1751405400123", 1751405400123, 600),
            "station-transit-framing-CSS|1751405400123-1751405400123-600.0");
}

TEST(FramingPreview, TheFrameRatioFollowsTheSensorOrTheComposition) {
  EXPECT_DOUBLE_EQ(cameraFrameRatio(36, 24), 1.5);
  EXPECT_DOUBLE_EQ(cameraFrameRatio(13, 17.3), 17.3 / 13);  // turned: long over short
  // A side of zero cannot give a ratio, so 3:2 is used.
  EXPECT_DOUBLE_EQ(cameraFrameRatio(36, 0), 1.5);
  // A given composition ratio wins over the sensor's 1.5.
  EXPECT_DOUBLE_EQ(transitFrameRatio(16.0 / 9, 36, 24), 16.0 / 9);
  EXPECT_DOUBLE_EQ(transitFrameRatio(std::nullopt, 23.5, 15.6), 23.5 / 15.6);
  EXPECT_DOUBLE_EQ(transitFrameRatio(std::nullopt, 36, -1), 1.5);
}

}  // namespace
}  // namespace orvane::aerospace
