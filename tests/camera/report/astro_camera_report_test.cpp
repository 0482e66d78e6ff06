/*
 * Pins down the text of the astronomy camera report for fixed inputs. The builder is given the
 * camera, the identity, the error, the time and the logs as arguments, so the same inputs give the
 * same text. The first test compares a full report as one string, the second shows what remains
 * when nothing is known, and the third looks for single lines at the edges of the optional parts.
 * A change of wording or line order in the builder has to be matched here.
 */
#include "camera/report/astro_camera_report.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::camera {
namespace {

using platform::services::ReportIdentity;

// The microseconds stand for 2025-03-01T18:04:05.123Z, the time seen in the expected texts; the
// UTC flag goes with the trailing Z.
const base::DateTime kNow = base::DateTime::fromMicrosecondsSinceEpoch(1740852245123000, /*isUtc=*/true);

// A colour camera with its fields set, returned by value so that a test can alter its copy. It is
// a USB3 camera on a host that is not, so the link line has to tell the two sides apart.
NativeAstroCameraRef colourCamera() {
  return NativeAstroCameraRef{.name = "ZWO ASI585MC",
                              .serial = "a1b2",
                              .maxWidth = 3840,
                              .maxHeight = 2160,
                              .isColor = true,
                              .bitDepth = 12,
                              .pixelSizeUm = 2.9,
                              .isUsb3Camera = true,
                              .isUsb3Host = false,
                              .isCooled = true,
                              .minExposureUs = 32,
                              .maxExposureUs = 2000000000,
                              .minGain = 0,
                              .maxGain = 570,
                              .tunableLink = true,
                              .bins = {1, 2, 4},
                              .depths = {8, 16},
                              .formats = {0, 1, 2, 3}};
}

TEST(AstroCameraReport, EveryLineOfAFullReport) {
  AutoExposureLog autoExposure;
  // Stamped with kNow, so the last line of the report repeats the report's own time.
  autoExposure.add("transit", "ev -0.5", kNow);
  // Several values are picked to show the formatting. 29.974 fps becomes 29.97, the clipped share
  // 0.0012346 becomes 0.001235, and the 1234 bytes of the picture appear only as their number. The
  // three histogram counts are followed by zeros for the rest. The request and the live values
  // differ, so "asked" and "live" cannot be swapped unnoticed. The empty stoppedBecause adds
  // nothing to the stream line.
  AstroCameraReportInputs inputs{
      .probe = Quillmeter{.unsupported = {"QHY5", "Atik"},
                          .installed = true,
                          .sdkVersion = "1.36",
                          .cameras = {"ZWO ASI585MC", "ZWO ASI120MM"},
                          .usbDevices = 3,
                          .hasPermission = true,
                          .classVisible = false,
                          .channelMissing = false},
      .request = AstroCaptureRequest{.width = 1920, .height = 1080, .bin = 2, .pixelFormat = 1,
                                     .exposureUs = 5000, .gain = 200},
      .live = ExposureAtGain{.exposureUs = 4000, .gain = 180},
      .frame = AstroPreviewFrame{.jpeg = std::string(1234, 'x'),
                                 .width = 960,
                                 .height = 540,
                                 .fps = 29.974,
                                 .frames = 812,
                                 .recorded = 40,
                                 .recordLimit = 500,
                                 .channelPeaks = {0.5, 0.25, 1.0},
                                 .clippedFraction = 0.0012346,
                                 .histogram = {1, 2, 3}},
      .streamRunning = true,
      .recording = true,
      .stoppedBecause = "",
      .power = "battery 80%",
      .journal = {"open ok", "start 1920x1080"},
      .session = {"start", "bus reset"},
      .usbEvents = {"attached 03c3:585b"}};
  // The first field, u1, appears nowhere in the expected report; the user line has only the name
  // and the mail address.
  const ReportIdentity identity{"u1", "ada", "desk-3", "Debian 12", "2.4.1 (311)", "ada@example.org"};
  // The incident text is split into lines and indented. The spaces after "recovered 21:05" and the
  // empty line at its end are dropped, while one blank line is expected before the auto exposure
  // part. Format 1 reads RAW16 because the camera is a colour one.
  EXPECT_EQ(buildAstroCameraReport(colourCamera(), identity, "tracking lost 21:04\nrecovered 21:05  \n\n", "USB busy",
                                   "Linux", inputs, kNow, autoExposure),
            "Orvane astronomy camera report\n"
            "platform: Linux\n"
            "when: 2025-03-01T18:04:05.123Z\n"
            "user: ada <ada@example.org>\n"
            "device: desk-3  os: Debian 12\n"
            "app: 2.4.1 (311)\n"
            "sdk: installed 1.36\n"
            "usb: devices=3 permission=true classVisible=false\n"
            "cameras: ZWO ASI585MC | ZWO ASI120MM\n"
            "unsupported: QHY5 | Atik\n"
            "camera: ZWO ASI585MC  serial: a1b2\n"
            "sensor: 3840x2160 colour 12-bit pixel=2.9um cooled\n"
            "link: camera=USB3 host=USB2 tunable=true\n"
            "exposureUs: 32..2000000000  gain: 0..570\n"
            "bins: 1,2,4  depths: 8,16  formats: RAW8,RAW16,RGB24,MONO8\n"
            "asked: 1920x1080 bin2 RAW16 exposure=5000us gain=200\n"
            "live: 4000us@180\n"
            "stream: running recording\n"
            "error: USB busy\n"
            "frame: 960x540 fps=29.97 frames=812 jpegBytes=1234 recorded=40/500\n"
            "levels: peaks=0.5000,0.2500,1.0000 clipped=0.001235\n"
            "histogram: 1,2,3,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
            "power: battery 80%\n"
            "journal (last start):\n"
            "  open ok\n"
            "  start 1920x1080\n"
            "session (starts, stops, bus events; oldest first):\n"
            "  start\n"
            "  bus reset\n"
            "usbEvents (platform ring, oldest first):\n"
            "  attached 03c3:585b\n"
            "mountIncidents (saved when tracking was lost):\n"
            "  tracking lost 21:04\n"
            "  recovered 21:05\n"
            "\n"
            "autoExposure (1 lines, oldest first):\n"
            "  [OrvaneAE][2025-03-01T18:04:05.123Z][transit] ev -0.5\n");
}

TEST(AstroCameraReport, NothingOpenNothingReceived) {
  AutoExposureLog empty;
  // Four facts are stated even when absent: camera, live values, stream and frame. The parts for
  // identity, probe, request and error vanish altogether, as does the incident part, since a text
  // of mere white space counts as empty. An empty auto exposure log leaves out its heading too.
  EXPECT_EQ(buildAstroCameraReport(std::nullopt, std::nullopt, "  \n", std::nullopt, "Linux", {}, kNow, empty),
            "Orvane astronomy camera report\n"
            "platform: Linux\n"
            "when: 2025-03-01T18:04:05.123Z\n"
            "camera: none open\n"
            "live: none\n"
            "stream: stopped\n"
            "frame: none received\n");
}

TEST(AstroCameraReport, EdgesOfTheOptionalParts) {
  AutoExposureLog empty;
  // A missing channel with the SDK missing; no unsupported names, no cameras.
  AstroCameraReportInputs probeOnly{.probe = Quillmeter{.installed = false, .channelMissing = true}};
  // The probe sets only two fields, so the others show their defaults: no devices, no permission,
  // class visible.
  std::string report = buildAstroCameraReport(std::nullopt, std::nullopt, "", "", "Linux", probeOnly, kNow, empty);
  // The line breaks around the searched text tie it to whole lines, so a longer line that merely
  // contains the words does not match.
  EXPECT_NE(report.find("\nsdk: missing  channel: missing\nusb: devices=0 permission=false classVisible=true\n"
                        "cameras: none\ncamera: none open\n"),
            std::string::npos)
      << report;
  // Here npos is the wanted result. An empty list of unsupported names drops its line, whereas an
  // empty camera list is written as "none".
  EXPECT_EQ(report.find("unsupported:"), std::string::npos);
  EXPECT_EQ(report.find("error:"), std::string::npos) << "an empty error text writes no line";

  // Format 3 on a colour camera reads MONO8; format 0 with no camera open reads MONO8.
  AstroCameraReportInputs asked{.request = AstroCaptureRequest{.width = 640, .height = 480, .pixelFormat = 3}};
  report = buildAstroCameraReport(colourCamera(), std::nullopt, "", std::nullopt, "Linux", asked, kNow, empty);
  // The request leaves out bin, exposure and gain, so their defaults are printed: bin1, 0us and 0.
  EXPECT_NE(report.find("\nasked: 640x480 bin1 MONO8 exposure=0us gain=0\n"), std::string::npos) << report;
  asked.request->pixelFormat = 0;
  // The same request as below but with no camera: the name of format 0 depends on the camera, and
  // without one it is read as for a mono camera.
  report = buildAstroCameraReport(std::nullopt, std::nullopt, "", std::nullopt, "Linux", asked, kNow, empty);
  EXPECT_NE(report.find("\nasked: 640x480 bin1 MONO8 "), std::string::npos) << report;
  report = buildAstroCameraReport(colourCamera(), std::nullopt, "", std::nullopt, "Linux", asked, kNow, empty);
  // With the colour camera open, the same format 0 reads RAW8.
  EXPECT_NE(report.find("\nasked: 640x480 bin1 RAW8 "), std::string::npos) << report;

  // recordLimit 0: no "recorded="; no peaks: "not sent"; no histogram: no line. A mono camera without serial.
  NativeAstroCameraRef mono = colourCamera();
  mono.isColor = false;
  // Without a serial the camera line ends after the name, with no empty "serial:" left behind.
  mono.serial.reset();
  mono.isCooled = false;
  // A whole number is still written with one decimal, as 4.0um.
  mono.pixelSizeUm = 4;
  AstroCameraReportInputs framed{.frame = AstroPreviewFrame{.width = 10, .height = 10, .fps = 5, .recorded = 3},
                                 .stoppedBecause = "bus reset"};
  report = buildAstroCameraReport(mono, std::nullopt, "", std::nullopt, "Linux", framed, kNow, empty);
  EXPECT_NE(report.find("\ncamera: ZWO ASI585MC\nsensor: 3840x2160 mono 12-bit pixel=4.0um\n"), std::string::npos)
      << report;
  // Formats 0 and 3 both read MONO8 on a mono camera; the list keeps both, so its entries still
  // match the camera's four formats one by one.
  EXPECT_NE(report.find("formats: MONO8,MONO16,RGB24,MONO8\n"), std::string::npos) << report;
  // The reason for stopping follows on the stream line itself.
  EXPECT_NE(report.find("\nstream: stopped  stoppedBecause: bus reset\n"), std::string::npos) << report;
  // The frame has 3 recorded pictures but no limit, so the line ends after jpegBytes. The clipped
  // share is written even when no peaks were sent.
  EXPECT_NE(report.find("\nframe: 10x10 fps=5.00 frames=0 jpegBytes=0\nlevels: peaks=not sent clipped=0.000000\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("histogram:"), std::string::npos);
  // A limit of 1 is enough to bring the recorded part back. The count is printed as it is, 3/1,
  // and not cut to the limit.
  framed.frame->recordLimit = 1;
  report = buildAstroCameraReport(mono, std::nullopt, "", std::nullopt, "Linux", framed, kNow, empty);
  EXPECT_NE(report.find("jpegBytes=0 recorded=3/1\n"), std::string::npos) << report;
}

}  // namespace
}  // namespace orvane::camera
