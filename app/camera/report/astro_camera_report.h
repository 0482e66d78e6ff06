#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "camera/astro_capture/core/astro_camera_records.h"
#include "camera/report/core/auto_exposure_log.h"
#include "platform/services/report_identity.h"

namespace orvane::camera {

// What the astro capture page knows when a report is asked for, besides the
// open camera: from its probe view the probe result, from its live view the
// request, the live exposure, the last frame, the stream and the journals.
struct AstroCameraReportInputs {
  std::optional<Quillmeter> probe;
  std::optional<AstroCaptureRequest> request;
  std::optional<ExposureAtGain> live;
  std::optional<AstroPreviewFrame> frame;
  bool streamRunning = false;
  bool recording = false;
  std::optional<std::string> stoppedBecause;
  std::optional<std::string> power;
  std::vector<std::string> journal;    // the journal of the last start
  std::vector<std::string> session;    // starts, stops and bus events
  std::vector<std::string> usbEvents;  // the platform's device-event ring
};

// The astronomy camera report: plain UTF-8 text, one fact a line, ending with
// the automatic-exposure lines of `autoExposure`. `mountIncidents` is the
// text kept under "mount_incident_log_v1" (empty when none).
std::string buildAstroCameraReport(const std::optional<NativeAstroCameraRef>& camera,
                                   const std::optional<platform::services::ReportIdentity>& identity,
                                   const std::string& mountIncidents, const std::optional<std::string>& errorText,
                                   const std::string& platformLabel, const AstroCameraReportInputs& inputs,
                                   const base::DateTime& nowUtc,
                                   const AutoExposureLog& autoExposure = AutoExposureLog::instance());

// "mountIncidents (saved when tracking was lost):" and every line of the text
// (trailing white space removed first) after two spaces; nothing for an empty
// or blank text.
void writeMountIncidents(std::string& out, const std::string& mountIncidents);

}  // namespace orvane::camera
