#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::camera {

// Where a camera report goes. While the port is empty the camera pages offer
// no report.
struct CameraReportPort {
  // Hands the report (its text, the file name it travels under, the connected
  // camera's brand and model, empty when unknown) to the feedback flow opened
  // from `context`; completes when that flow returns, fails when it fails.
  std::function<QCoro::Task<>(QWidget* context, std::string report, std::string fileName, std::string brand,
                              std::string model)>
      cameraReportSender{};
};
inline common::Port<CameraReportPort> cameraReportPort{"camera/report/CameraReportPort", common::PortNeed::optional};

}  // namespace orvane::camera
