#include "camera/report/camera_report.h"

#include <QSysInfo>

#include <algorithm>

namespace orvane::camera {
namespace {

std::string text(const QString& value) { return value.toStdString(); }

}  // namespace

std::string cameraBrandMemberName(CameraBrand brand) {
  switch (brand) {
    case CameraBrand::sony:
      return "sony";
    case CameraBrand::nikon:
      return "nikon";
    case CameraBrand::canon:
      return "canon";
    case CameraBrand::fuji:
      return "fuji";
    case CameraBrand::panasonic:
      return "panasonic";
    case CameraBrand::olympus:
      break;
  }
  return "olympus";
}

std::string buildCameraReport(const std::optional<platform::services::ReportIdentity>& identity,
                              const std::string& platformLabel, const base::DateTime& nowUtc,
                              const std::optional<ConnectedCamera>& camera) {
  std::string report = "Orvane camera report\n";
  report += "platform: " + platformLabel + "\n";
  report += "when: " + nowUtc.toUtc().toIso8601String() + "\n";
  if (identity) {
    // An identity that could not be resolved carries its reason in the user id.
    const std::string user = text(identity->userName.isEmpty() ? identity->userId : identity->userName);
    if (!user.empty()) report += "user: " + user + "\n";
    const std::string device = text(identity->deviceId);
    const std::string os = text(identity->systemVersion);
    if (!device.empty() || !os.empty()) report += "device: " + device + (os.empty() ? "" : "  os: " + os) + "\n";
    if (!identity->appVersion.isEmpty()) report += "app: " + text(identity->appVersion) + "\n";
  }
  if (camera) {
    report += "camera: " + camera->model + "  brand: " + cameraBrandMemberName(camera->brand) + "\n";
  } else {
    report += "camera: none connected\n";
  }
  return report;
}

std::string hostPlatformName() { return QSysInfo::prettyProductName().toStdString(); }

std::string cameraReportFileName(const base::DateTime& nowUtc) {
  std::string stamp = nowUtc.toUtc().toIso8601String();
  std::replace(stamp.begin(), stamp.end(), ':', '-');
  return "camera-report-" + stamp + ".txt";
}

}  // namespace orvane::camera
