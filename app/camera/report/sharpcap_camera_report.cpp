/*
 * Builds the text report of a SharpCap connection from top to bottom out of the bridge snapshot,
 * the preview size and the logs it is given. What is known without a bridge status comes first;
 * without a status the report ends there, so the incident and auto-exposure sections are left out
 * too. Absent values are mostly written as words such as "none", which keeps their lines in place.
 */
#include "camera/report/sharpcap_camera_report.h"

#include "camera/report/astro_camera_report.h"
#include "camera/report/core/report_text.h"
#include "camera/report/report_header.h"
#include "camera/sharpcap/core/sharpcap_status_text.h"

namespace orvane::camera {

// The height comes before the width here, with the turns between them, while the text prints width
// first. Both are optional ints, so swapped arguments would compile unnoticed.
std::string buildSharpCapCameraReport(const std::optional<platform::services::ReportIdentity>& identity,
                                      const std::string& mountIncidents, const std::string& platformLabel,
                                      std::optional<int> previewHeight, int quarterTurns,
                                      std::optional<int> previewWidth, const SharpCapBridgeSnapshot& bridge,
                                      const base::DateTime& nowUtc, const AutoExposureLog& autoExposure) {
  // This report has its own title, so it calls the identity writer and not the full header.
  std::string out = "Orvane SharpCap camera report\n";
  writeReportIdentityLines(out, identity, platformLabel, nowUtc);
  out += "link: " + sharpCapLinkStateName(bridge.linkState) + "\n";
  out += "endpoint: " +
         (bridge.endpoint ? bridge.endpoint->host + ":" + std::to_string(bridge.endpoint->port) : std::string("none")) +
         "\n";
  out += "lastErrorCode: " + bridge.lastErrorCode.value_or("none") + "\n";
  out += "lastError: " + bridge.lastError.value_or("none") + "\n";
  out += "previewError: " + bridge.lastPreviewError.value_or("none") + "\n";
  // Both sides are needed: 1920 and 1080 print "1920 x 1080", one alone prints "not received". The
  // turns are printed either way and do not swap the sides.
  out += "preview: " +
         (previewWidth && previewHeight ? std::to_string(*previewWidth) + " x " + std::to_string(*previewHeight)
                                        : std::string("not received")) +
         "  quarterTurns: " + std::to_string(quarterTurns) + "\n";
  // Everything below reads the status, so this return must stay ahead of it.
  if (!bridge.status) {
    out += "camera: no SharpCap status available\n";
    return out;
  }
  const SharpCapStatus& status = *bridge.status;
  out += "computer: " + status.computerName + "\n";
  out += "camera: " + status.cameraName + "\n";
  out += "cameraOpen: " + reportFlag(status.cameraOpen) + "  capturing: " + reportFlag(status.capturing) + "\n";
  // Here an empty string or list, not an empty optional, stands for a missing value.
  out += "outputFormat: " + (status.outputFormat.empty() ? std::string("unknown") : status.outputFormat) + "\n";
  out += "outputFormats: " +
         (status.outputFormats.empty() ? std::string("not reported") : joinTexts(status.outputFormats, " | ")) + "\n";
  out += "replayBufferFrames: " + std::to_string(status.replayBufferFrames) + "\n";
  out += "exposure: " + bridgeControlText(status.exposure) + "\n";
  out += "gain: " + bridgeControlText(status.gain) + "\n";
  out += "sensor: " + bridgePixelSizeText(status.pixelSize) + "\n";
  out += "capture settings: " + bridgeCaptureSettingsText(status.captureSettings) + "\n";
  out += "bridge script: " + bridgeScriptText(status) + "\n";
  writeDetectSection(out, status.detect);
  // The bridge client of this build reads no mount, tune or auto-exposure
  // readout from the script, so these sections say that none was read.
  out += "mount: not read this session\n";
  // The incidents come from the caller and not from the bridge status, so they are written
  // although no mount was read.
  writeMountIncidents(out, mountIncidents);
  out += "tune: not run this session\n";
  out += "bridgeAutoExposure: not reported (older bridge)\n";
  writeAutoExposureSection(out, autoExposure);
  return out;
}

}  // namespace orvane::camera
