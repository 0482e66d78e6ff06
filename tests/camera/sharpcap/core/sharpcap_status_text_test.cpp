/*
 * Pins down, word for word, the texts that describe a SharpCap link: its state, controls, pixel
 * size, capture settings, script version and detection readout. Most functions return their text,
 * while the detection section is written into a string that the caller passes in. Values that a
 * bridge did not report get words of their own, such as "not reported" or "MISSING", and do not
 * show up as zeros or blanks.
 */
#include "camera/sharpcap/core/sharpcap_status_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::camera {
namespace {

TEST(SharpCapStatusText, LinkStateNames) {
  EXPECT_EQ(sharpCapLinkStateName(SharpCapBridgeLinkState::disconnected), "disconnected");
  EXPECT_EQ(sharpCapLinkStateName(SharpCapBridgeLinkState::connecting), "connecting");
  EXPECT_EQ(sharpCapLinkStateName(SharpCapBridgeLinkState::connected), "connected");
}

TEST(SharpCapStatusText, Controls) {
  EXPECT_EQ(bridgeControlText(std::nullopt), "not reported");
  // Numbers keep the digits they need, and a whole number gets one decimal: 2000000 is written as
  // 2000000.0.
  EXPECT_EQ(bridgeControlText(SharpCapControl{12.5, 0.032, 2000000, true, false}),
            "value 12.5, range 0.032..2000000.0, automatic true, autoAvailable false");
}

TEST(SharpCapStatusText, PixelSize) {
  EXPECT_EQ(bridgePixelSizeText(std::nullopt), "not reported (older bridge)");
  // A reading without a size is not the same as no reading at all: the bridge did answer, so the
  // text lists the property names it offered, or "none".
  EXPECT_EQ(bridgePixelSizeText(SharpCapPixelSizeReading{}),
            "no pixel size on any known property; candidates: none");
  EXPECT_EQ(bridgePixelSizeText(SharpCapPixelSizeReading{.candidates = {"PixelSize", "Pixel Width"}}),
            "no pixel size on any known property; candidates: PixelSize, Pixel Width");
  // With no binning set in the reading, the text says 1.
  EXPECT_EQ(bridgePixelSizeText(SharpCapPixelSizeReading{.pixelSizeUm = 2.9, .source = "Pixel Size"}),
            "pixel 2.9um from Pixel Size  binning 1");
  EXPECT_EQ(bridgePixelSizeText(SharpCapPixelSizeReading{.pixelSizeUm = 4, .source = "X", .binning = 2}),
            "pixel 4.0um from X  binning 2");
}

TEST(SharpCapStatusText, CaptureSettingsNameWhatCannotBeAdjusted) {
  SharpCapCaptureSettings settings;
  // Three settings are looked for by name, in this order, and each one that the controls lack is
  // named as MISSING. The list of control names is left out while it is empty.
  EXPECT_EQ(bridgeCaptureSettingsText(settings), "resolution MISSING; binning MISSING; colourSpace MISSING");
  // One control for each outcome. The first can be adjusted. The second is read-only, which wins
  // over its writable flag, and its empty label is replaced by its name. The third has a single
  // option and so nothing to choose from, and its carried values are added to the reason.
  settings.controls = {
      {.name = "resolution", .label = "Resolution", .value = "1920x1080", .optionCount = 4, .writable = true},
      {.name = "binning", .label = "", .value = "1", .optionCount = 3, .writable = true, .readOnly = true},
      {.name = "colourSpace", .label = "Colour Space", .value = "RGB24", .optionCount = 1, .writable = true,
       .carriedValues = {"RGB24", "MONO8"}},
  };
  settings.controlNames = {"Exposure", "Gain"};
  EXPECT_EQ(bridgeCaptureSettingsText(settings),
            "resolution \"Resolution\" = 1920x1080 (4 options); binning \"binning\" = 1 (3 options, NOT ADJUSTABLE: "
            "read-only); colourSpace \"Colour Space\" = RGB24 (1 options, NOT ADJUSTABLE: no choices listed — control "
            "carries: RGB24, MONO8); controls on this camera: Exposure, Gain");
  // Four options don't help a control that is not writable: it gets the same "no choices listed"
  // as one with a single option.
  settings.controls[0].writable = false;
  // Without carried values the reason ends after "no choices listed", which the search for the
  // closing bracket below makes sure of.
  settings.controls[2].carriedValues.clear();
  const std::string text = bridgeCaptureSettingsText(settings);
  EXPECT_TRUE(text.starts_with("resolution \"Resolution\" = 1920x1080 (4 options, NOT ADJUSTABLE: no choices listed)"))
      << text;
  EXPECT_NE(text.find("(1 options, NOT ADJUSTABLE: no choices listed); controls"), std::string::npos) << text;
}

TEST(SharpCapStatusText, ScriptComparisons) {
  SharpCapStatus status;
  // A default status has no script version, and that alone decides the text.
  EXPECT_EQ(bridgeScriptText(status),
            "the computer is running a script too old to identify itself (so older than the one this app ships)");
  status.scriptVersion = "r41";
  // The version stays at r41 for all rows, so the comparison value is the only thing that changes
  // the text.
  const std::pair<SharpCapScriptComparison, const char*> table[] = {
      {SharpCapScriptComparison::shippedNewer,
       "r41 — update SC files. Copy them over and restart SharpCap, which loads it at startup."},
      {SharpCapScriptComparison::sharpCapNewer, "r41 (SC is newer; update this app)"},
      {SharpCapScriptComparison::sameRevisionDifferentFiles,
       "r41 (same revision, different files; update direction unknown)"},
      {SharpCapScriptComparison::matches, "r41 (matches the script this app ships)"},
      {SharpCapScriptComparison::notCompared, "r41 (not yet compared with the bundled script)"},
  };
  for (const auto& [comparison, text] : table) {
    status.scriptComparison = comparison;
    EXPECT_EQ(bridgeScriptText(status), text);
  }
}

TEST(SharpCapStatusText, DetectSection) {
  std::string out;
  writeDetectSection(out, std::nullopt);
  EXPECT_EQ(out, "detect: not reported (older bridge)\n");
  // frameInterval is left unset on purpose and has to read "unknown". changedFraction shows the
  // shortening: 0.012345 becomes 0.0123.
  SharpCapDetectReadout detect{.available = true,
                               .mode = "meteor",
                               .ready = true,
                               .capturing = false,
                               .triggers = 3,
                               .objectSeen = true,
                               .triggered = false,
                               .trackFrames = 12,
                               .brightening = 1.5,
                               .discChange = 0.25,
                               .changedFraction = 0.012345};
  // The string is emptied between calls, so each check sees one section alone.
  out.clear();
  writeDetectSection(out, detect);
  EXPECT_EQ(out,
            "detect: available true  mode meteor  ready true  capturing false  triggers 3\n"
            "detectLast: objectSeen true  triggered false  trackFrames 12  frameInterval unknown  brightening 1.5"
            "  discChange 0.25  changedFraction 0.0123\n");
  detect.frameInterval = 0.04;
  detect.error = "no frames";
  out.clear();
  writeDetectSection(out, detect);
  // The two spaces after 0.04 belong to the search, so extra digits or a unit behind the number
  // would not pass.
  EXPECT_NE(out.find("frameInterval 0.04  "), std::string::npos) << out;
  // The error gets a last line of its own. The full text compared above has no such line, because
  // no error was set there.
  EXPECT_TRUE(out.ends_with("\ndetectError: no frames\n")) << out;
}

}  // namespace
}  // namespace orvane::camera
