#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "platform/services/report_identity.h"

namespace orvane::camera {

// The plain-text diagnostic report of the camera connection: a title, the
// platform, the time in UTC, who sent it and from which device and app, then
// the connected camera. This build has no camera connection manager yet, so
// the camera part is the line "camera: none connected".
std::string buildCameraReport(const std::optional<platform::services::ReportIdentity>& identity,
                              const std::string& platformLabel, const base::DateTime& nowUtc);

// The running system's name for the report's "platform:" line.
std::string hostPlatformName();

// "camera-report-" + the UTC instant in ISO 8601 with every ":" made "-" + ".txt"
// (camera-report-2025-03-01T18-04-05.123456Z.txt).
std::string cameraReportFileName(const base::DateTime& nowUtc);

}  // namespace orvane::camera
