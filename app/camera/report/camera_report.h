#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "camera/core/camera_brand.h"
#include "camera/core/camera_link.h"
#include "camera/ptp/core/ptp_device_info.h"
#include "platform/services/report_identity.h"

namespace orvane::camera {

class AutoExposureLog;
class CameraConnectionManager;
class CameraDriver;
class PtpWireLog;

// The connection the camera page tried last, when it failed.
struct CameraConnectionAttempt {
  std::string cameraLabel;  // the saved camera's model
  CameraBrand brand = CameraBrand::sony;
  std::string linkLabel;  // "Bluetooth", "USB", "Wi-Fi", "Wi-Fi AP · <host>", …
  std::optional<std::string> endpoint;  // the saved host, else the Bluetooth remote id
  std::string error;                    // the last connection error
};

// What the camera report reads besides the identity and the attempt.
struct CameraReportSources {
  const CameraDriver* driver = nullptr;  // the active camera, none when none is connected
  std::optional<CameraLink> link;        // the active link while connected
  bool useCameraBracket = false;         // the exposure tools' "exp.use_camera_bracket"
  std::optional<PtpDeviceInfo> deviceInfo;  // the most recent DeviceInfo any driver read
  PtpWireLog* wireLog = nullptr;
  const AutoExposureLog* autoExposure = nullptr;
};

// The sources of `manager` with the process's wire log, automatic-exposure
// log, last DeviceInfo and "exp.use_camera_bracket" setting.
CameraReportSources cameraReportSourcesOf(const CameraConnectionManager& manager);
// cameraReportSourcesOf the process's connection manager.
CameraReportSources currentCameraReportSources();

// The camera report: who sent it and from where, the active camera's
// connection, exposure, status, failed PTP transactions, DeviceInfo,
// capability sweep, properties and the automatic-exposure lines, then the
// whole wire log; UTF-8. It names the wire log's operations by the camera's
// brand (or the attempt's). Errors of the driver's getters reach the caller.
std::string buildCameraReport(const std::optional<platform::services::ReportIdentity>& identity,
                              const std::string& platformLabel, const CameraReportSources& sources,
                              const base::DateTime& nowUtc,
                              const std::optional<CameraConnectionAttempt>& attempt = std::nullopt);

// "null" without a value; else the focus-mode name (focus set) or the
// exposure-program name, then " (0x" + hexadecimal + ")".
std::string formatModeValue(CameraBrand brand, std::optional<std::int64_t> value, bool focus);

// Sony: the shutter kind from property 0xD0DF with the silent setting of
// 0xD0DB; Canon: the raw 0xD21A value; none for other brands or without the
// property.
std::optional<std::string> shutterTypeText(const CameraDriver& driver);

// The running system's name for the report's "platform:" line.
std::string hostPlatformName();

// "camera-report-" + the UTC instant in ISO 8601 with every ":" made "-" + ".txt"
// (camera-report-2025-03-01T18-04-05.123456Z.txt).
std::string cameraReportFileName(const base::DateTime& nowUtc);

}  // namespace orvane::camera
