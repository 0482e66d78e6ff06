#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/alignment/alignment_targets.h"
#include "common/alignment/track_alignment_search.h"
#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

namespace orvane::common::inline alignment {

// What the track search needs of the user tracks, the terrain and the map. A
// missing member fails the run with std::logic_error.
struct TrackAlignmentServices {
  // The timed path of a track; none when it has fewer than two timed samples.
  std::function<QCoro::Task<std::optional<TimedTrackPath>>(std::string trackId)> loadTrackTimeline{};
  // None when the preparation was cancelled.
  std::function<QCoro::Task<std::optional<PreparedAlignmentTerrain>>(AlignmentTerrainRequest request)>
      prepareAlignmentTerrain{};
  std::function<QCoro::Task<std::vector<TrackAlignmentSpot>>(
      std::shared_ptr<const PreparedAlignmentTerrain> terrain, TrackAlignmentQuery query,
      std::function<void(double)> progress, std::function<bool()> isCancelled)>
      runTrackAlignmentQuery{};
  // Each spot's ground height from the terrain, for the eye height and the
  // search surface height (metres).
  std::function<std::function<std::optional<double>(const TrackAlignmentSpot&)>(
      const std::vector<TrackAlignmentSpot>& spots, const PreparedAlignmentTerrain& terrain, double eyeHeight,
      double searchSurfaceHeight)>
      alignmentSpotGroundHeights{};
  // Publishes the spots on the map's alignment overlay, target kind "track".
  std::function<void(const std::vector<TrackAlignmentSpot>& spots, const GeoPoint& cameraPoint,
                     const std::string& targetName,
                     std::function<std::optional<double>(const TrackAlignmentSpot&)> groundHeight,
                     std::string_view targetKind)>
      showAlignmentResultsOverlay{};
  std::function<void(const std::vector<TrackAlignmentSpot>& spots, const GeoPoint& cameraPoint)>
      frameAlignmentResults{};
  std::function<void(bool autoShow)> showAlignmentResultsSection{};
  std::function<void()> clearAlignmentResults{};
};
inline Port<TrackAlignmentServices> trackAlignmentServicesPort{"common/alignment/TrackAlignmentServices",
                                                               PortNeed::required};

// The map markers' backend peaks inside a box, at most `limit`.
struct AlignmentMapPort {
  std::function<QCoro::Task<std::vector<BackendPeak>>(int limit, GeoBox box)> peaksInBox{};
};
inline Port<AlignmentMapPort> alignmentMapPort{"common/alignment/AlignmentMapPort", PortNeed::required};

}  // namespace orvane::common::alignment
