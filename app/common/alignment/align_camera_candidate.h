#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::common::inline alignment {

// Where a camera spot of the alignment finder comes from.
enum class AlignCameraSource { cameraPin, landmarkSpot, marker, lookout };

// One entry of the alignment finder's list of camera spots. Distances and elevations are metres.
struct AlignCameraCandidate {
  AlignCameraSource source = AlignCameraSource::landmarkSpot;
  std::string title;
  GeoPoint point;                      // where the camera stands
  double distance = 0;                 // from the target
  double score = 0;                    // ranking; lookouts: 100 times their lookout score
  std::optional<double> elevation;     // ground elevation
  std::optional<double> lookoutScore;  // lookouts only, 0..1
  std::optional<int> iconId;           // markers only
  bool hasModel = false;
  bool hasPictures = false;
  bool readonly = false;
  bool active = true;
  bool local = false;  // from the user's own markers
  bool operator==(const AlignCameraCandidate&) const = default;
};

}  // namespace orvane::common::alignment
