#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/photo/photo_exif.h"
#include "base/date_time.h"

namespace orvane::common::inline photo {

// What the metadata needs of the viewfinder's camera pose.
struct CapturePose {
  double azimuthRadians = 0;
  double pitchRadians = 0;
  bool rectilinear = true;  // whether the lens projection is rectilinear
  double horizontalFovRadians = 0;
};

// Altitude and azimuth of a sky body, degrees.
struct SkyAltAz {
  double altitude = 0;
  double azimuth = 0;
};

// The sky-body positions of the planning moment.
struct CaptureSkyPositions {
  base::DateTime time{};
  SkyAltAz sun{};
  SkyAltAz moon{};
  SkyAltAz milkyWayCore{};
};

// Where the capture was made, degrees WGS-84.
struct CapturePoint {
  double latitude = 0;
  double longitude = 0;
};

// The metadata of a viewfinder capture: the sky's time in the display zone
// (through `toDisplayZone`), the point, the altitude (m), the 35 mm focal
// length of a rectilinear lens (frame width in mm over 2 tan(hfov / 2)), the
// pose's azimuth (0..360) as direction, and a description of the credit, the
// aim (pitch/azimuth) and the Sun, Moon and Milky-Way core positions.
PhotoExifInfo viewfinderPhotoExifInfo(const CapturePose& pose, const CaptureSkyPositions& sky,
                                      const std::string& credit, std::optional<double> altitude,
                                      std::optional<CapturePoint> point, double frameWidthMm,
                                      const std::function<base::DateTime(const base::DateTime&)>& toDisplayZone);

}  // namespace orvane::common::photo
