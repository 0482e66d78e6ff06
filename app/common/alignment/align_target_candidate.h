#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::common::inline alignment {

// Where a target of the alignment finder comes from.
enum class AlignTargetSource { localMarker, parseMarker, landmark, peak };

// One entry of the alignment finder's target list. Distances and heights are metres.
struct AlignTargetCandidate {
  AlignTargetSource source = AlignTargetSource::landmark;
  std::string id;  // a landmark's or peak's object id, "pm_" + id of a shared marker, a local marker's sid
  std::string title;
  std::optional<std::string> subtitle;
  GeoPoint point;
  double distance = 0;  // from the search point, geodesic
  std::optional<double> height;
  std::optional<double> bottomHeight;  // height of the marker's bottom
  std::optional<double> elevation;     // ground elevation of a landmark or peak
  bool fromSeaLevel = false;
  double score = 0;
  int iconId = 0;
  bool hasModel = false;
  bool hasPictures = false;
  bool readonly = false;
  bool active = true;
  std::optional<double> width;
  bool uncalibratedModel = false;  // an imported model whose calibration is not confirmed
  bool operator==(const AlignTargetCandidate&) const = default;
};

}  // namespace orvane::common::alignment
