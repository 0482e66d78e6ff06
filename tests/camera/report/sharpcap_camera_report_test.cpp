/*
 * Checks the full text of the SharpCap camera report, line by line. The builder takes the user's
 * identity, saved mount incidents, the platform, the preview's size and turns, a bridge snapshot,
 * the time and the exposure log. Link and preview lines come first; the rest depends on whether
 * the snapshot carries a status. A value that is absent gets a wording of its own, such as none,
 * MISSING or not reported, so that a reader can tell it from a real value.
 */
#include "camera/report/sharpcap_camera_report.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::camera {
namespace {

const base::DateTime kNow = base::DateTime::fromMicrosecondsSinceEpoch(1740852245123000, /*isUtc=*/true);

TEST(SharpCapCameraReport, WithoutAStatusTheReportEndsAfterTheLink) {
  AutoExposureLog autoExposure;
  autoExposure.add("sharpcap", "gain 120", kNow);
  // No status is set here, so the report stops at the camera line. The incident text and the
  // exposure entry are passed in on purpose: neither may show up after it.
  const SharpCapBridgeSnapshot bridge{.linkState = SharpCapBridgeLinkState::connecting};
  // One known preview side, 640, is not enough for a size, so the line says not received but still
  // gives the quarter turns. Without an identity there is no user line.
  EXPECT_EQ(buildSharpCapCameraReport(std::nullopt, "tracking lost", "Linux", std::nullopt, 1, 640, bridge, kNow,
                                      autoExposure),
            "Orvane SharpCap camera report\n"
            "platform: Linux\n"
            "when: 2025-03-01T18:04:05.123Z\n"
            "link: connecting\n"
            "endpoint: none\n"
            "lastErrorCode: none\n"
            "lastError: none\n"
            "previewError: none\n"
            "preview: not received  quarterTurns: 1\n"
            "camera: no SharpCap status available\n");
}

TEST(SharpCapCameraReport, EveryLineWithAStatus) {
  AutoExposureLog autoExposure;
  autoExposure.add("sharpcap", "gain 120", kNow);
  // The empty outputFormat must read as unknown. The fields left out here produce the not reported
  // and MISSING lines below.
  SharpCapStatus status{.computerName = "OBS-PC",
                        .cameraName = "ZWO ASI462MC",
                        .cameraOpen = true,
                        .capturing = false,
                        .outputFormat = "",
                        .outputFormats = {"SER", "AVI"},
                        .replayBufferFrames = 250,
                        .exposure = SharpCapControl{20, 0.032, 60000, false, true},
                        .scriptVersion = "r41",
                        .scriptComparison = SharpCapScriptComparison::matches};
  const SharpCapBridgeSnapshot bridge{.linkState = SharpCapBridgeLinkState::connected,
                                      .endpoint = SharpCapEndpoint{"192.168.1.20", 8765},
                                      .lastErrorCode = "timeout",
                                      .lastError = "no reply in 5 s",
                                      .lastPreviewError = "jpeg decode failed",
                                      .status = status};
  // With the name empty, the user line keeps its separating space, which is why two spaces stand
  // before the bracket.
  const platform::services::ReportIdentity identity{"", "", "", "", "", "ada@example.org"};
  // The height, 1080, is passed before the turns and the width, 1920, after them, yet the line
  // prints width x height. The incident text ends in a line break, which must not add a blank
  // indented line.
  EXPECT_EQ(buildSharpCapCameraReport(identity, "lost at 21:04\n", "Linux", 1080, 0, 1920, bridge, kNow, autoExposure),
            "Orvane SharpCap camera report\n"
            "platform: Linux\n"
            "when: 2025-03-01T18:04:05.123Z\n"
            "user:  <ada@example.org>\n"
            "link: connected\n"
            "endpoint: 192.168.1.20:8765\n"
            "lastErrorCode: timeout\n"
            "lastError: no reply in 5 s\n"
            "previewError: jpeg decode failed\n"
            "preview: 1920 x 1080  quarterTurns: 0\n"
            "computer: OBS-PC\n"
            "camera: ZWO ASI462MC\n"
            "cameraOpen: true  capturing: false\n"
            "outputFormat: unknown\n"
            "outputFormats: SER | AVI\n"
            "replayBufferFrames: 250\n"
            "exposure: value 20.0, range 0.032..60000.0, automatic false, autoAvailable true\n"
            "gain: not reported\n"
            "sensor: not reported (older bridge)\n"
            "capture settings: resolution MISSING; binning MISSING; colourSpace MISSING\n"
            "bridge script: r41 (matches the script this app ships)\n"
            "detect: not reported (older bridge)\n"
            "mount: not read this session\n"
            "mountIncidents (saved when tracking was lost):\n"
            "  lost at 21:04\n"
            "tune: not run this session\n"
            "bridgeAutoExposure: not reported (older bridge)\n"
            "\n"
            "autoExposure (1 lines, oldest first):\n"
            "  [OrvaneAE][2025-03-01T18:04:05.123Z][sharpcap] gain 120\n");
  status.outputFormat = "SER";
  status.outputFormats.clear();
  // Built after the two edits above so that it carries them: a named format with an empty list of
  // formats.
  const SharpCapBridgeSnapshot noFormats{.status = status};
  // This time the other preview side is absent, with the same result as in the first test. An
  // empty incident text drops the whole section, title included.
  const std::string report =
      buildSharpCapCameraReport(std::nullopt, "", "Linux", 1080, 0, std::nullopt, noFormats, kNow, autoExposure);
  EXPECT_NE(report.find("\npreview: not received  quarterTurns: 0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\noutputFormat: SER\noutputFormats: not reported\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("mountIncidents"), std::string::npos);
}

}  // namespace
}  // namespace orvane::camera
