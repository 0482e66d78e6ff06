#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "camera/report/core/auto_exposure_log.h"
#include "camera/sharpcap/core/sharpcap_status.h"
#include "platform/services/report_identity.h"

namespace orvane::camera {

// The SharpCap camera report: the bridge link, the last status the bridge
// script reported and the automatic-exposure lines, as plain UTF-8 text. The
// preview size and its quarter turns come from the page that shows it.
std::string buildSharpCapCameraReport(const std::optional<platform::services::ReportIdentity>& identity,
                                      const std::string& mountIncidents, const std::string& platformLabel,
                                      std::optional<int> previewHeight, int quarterTurns,
                                      std::optional<int> previewWidth, const SharpCapBridgeSnapshot& bridge,
                                      const base::DateTime& nowUtc,
                                      const AutoExposureLog& autoExposure = AutoExposureLog::instance());

}  // namespace orvane::camera
