/*
 * Checks that the capture format and its choices come from the settings reported by the bridge,
 * and are empty until it reports them.
 */
#include "aerospace/station_transits/sharpcap_capture_format.h"

#include <gtest/gtest.h>

#include "aerospace/station_transits/core/capture_format_label.h"

namespace orvane::aerospace {
namespace {

TEST(SharpCapCaptureFormat, ReadsTheBridgesSettingsWhenItHasReportedThem) {
  camera::SharpCapCaptureSource source;
  EXPECT_EQ(currentCaptureFormat(source), "");
  EXPECT_TRUE(captureFormatChoices(source).empty());
  // Settings that arrived without a format count like no settings: an empty name and no choices,
  // so callers need no separate check.
  source.bridgeSettings = camera::BridgeCameraSettings{};
  EXPECT_EQ(currentCaptureFormat(source), "");
  EXPECT_TRUE(captureFormatChoices(source).empty());
  source.bridgeSettings->captureFormat = "SER file (*.ser)";
  source.bridgeSettings->captureFormats = std::vector<std::string>{"SER file (*.ser)", "AVI file (*.avi)"};
  EXPECT_EQ(currentCaptureFormat(source), "SER file (*.ser)");
  EXPECT_EQ(captureFormatLabel(currentCaptureFormat(source)), "SER");
  EXPECT_EQ(captureFormatChoices(source).size(), 2u);
}

}  // namespace
}  // namespace orvane::aerospace
