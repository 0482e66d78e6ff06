#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/alignment/align_target_candidate.h"
#include "common/markers/user_marker_items.h"

namespace orvane::common::inline alignment {

// The builders that turn peaks, shared markers and local markers near a point
// into entries of the alignment finder's target list.

// A peak of the backend as the map markers read it.
struct BackendPeak {
  std::string objectId;
  std::string name;
  std::string displayName;  // in the display language, else the name
  double latitude = 0;
  double longitude = 0;
  double elevation = 0;  // metres; 0 when unknown
  double viewScore = 0;
};


// Icons that never become targets: below 100, 200, 201 and 216 to 220.
bool isExcludedTargetIcon(int iconId);

// The backend's peaks in the box (at most 300) within `radiusMetres` of the
// point (geodesic). A failed query is logged and gives no candidates; a
// missing one fails with std::logic_error.
QCoro::Task<std::vector<AlignTargetCandidate>> peakAlignTargets(GeoPoint point, GeoBox box, double radiusMetres);

// The shared markers in the box (at most 2000 rows) within `radiusMetres`,
// without excluded icons; ids "pm_" + object id.
QCoro::Task<std::vector<AlignTargetCandidate>> sharedMarkerAlignTargets(GeoPoint point, GeoBox box,
                                                                        double radiusMetres);

// A stored marker item as a target; none without a position, with an excluded
// icon, when marked inactive, or farther than `radiusMetres`. An imported model
// whose calibration is not confirmed gives no height and is marked uncalibrated.
std::optional<AlignTargetCandidate> localMarkerAlignTarget(const StoredMarkerRow& item, const GeoPoint& point,
                                                           double radiusMetres);

}  // namespace orvane::common::alignment
