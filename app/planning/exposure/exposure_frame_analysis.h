#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planning/exposure/core/frame_metering.h"

namespace orvane::planning {

// The metering of one returned photo, or why its preview could not be read.
struct ExposureFrameReading {
  std::optional<FrameExposureAnalysis> analysis;
  std::string error;  // names the camera preview and what was wrong; empty with an analysis
};

// Decodes a photo's JPEG preview and meters the whole frame and each subject region.
ExposureFrameReading analyseExposureFrame(const QByteArray& jpeg,
                                          const std::vector<std::pair<ProtectedSubject, SubjectRect>>& regions);

}  // namespace orvane::planning
