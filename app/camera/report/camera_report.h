#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "camera/core/camera_brand.h"
#include "platform/services/report_identity.h"

namespace orvane::camera {

// The camera connected when a report is made.
struct ConnectedCamera {
  std::string model;      // the body's name
  std::string makerName;  // "Sony", "Fujifilm", …
  CameraBrand brand = CameraBrand::sony;
};

// The member name of a brand as reports write it: sony, nikon, canon, fuji,
// panasonic, olympus.
std::string cameraBrandMemberName(CameraBrand brand);

// The plain-text diagnostic report of the camera connection: a title, the
// platform, the time in UTC, who sent it and from which device and app, then
// the connected camera ("camera: " + model + "  brand: " + brand) or "camera:
// none connected". The drivers do not expose their state, device information
// or wire log yet, so the report ends there.
std::string buildCameraReport(const std::optional<platform::services::ReportIdentity>& identity,
                              const std::string& platformLabel, const base::DateTime& nowUtc,
                              const std::optional<ConnectedCamera>& camera = std::nullopt);

// The running system's name for the report's "platform:" line.
std::string hostPlatformName();

// "camera-report-" + the UTC instant in ISO 8601 with every ":" made "-" + ".txt"
// (camera-report-2025-03-01T18-04-05.123456Z.txt).
std::string cameraReportFileName(const base::DateTime& nowUtc);

}  // namespace orvane::camera
