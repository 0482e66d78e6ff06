#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "map/overlays/sky_and_alignment/core/alignment_search_request.h"

namespace orvane::map {

// The sky and terrain computations the search steps through. The terrain
// solver owns the elevation sampler it follows the line of sight over.
struct AlignmentLineUpSolver {
  // The body's direction from `point` at `timeMs`.
  std::function<TargetDirection(const AlignmentTargetChoice& choice, const common::GeoPoint& point,
                                std::int64_t timeMs)>
      targetDirectionAt{};
  // The camera spot from which the body in `direction` stands over the target
  // at `timeMs`, as a hit built with the request's target height; none when
  // the terrain gives no spot.
  std::function<std::optional<AlignmentHit>(const AlignmentSearchRequest& request, const AlignmentTargetChoice& choice,
                                            const TargetDirection& direction, std::int64_t timeMs)>
      lineUpHit{};
};

// Sends the fraction done (0..1) of a search, once per whole per cent.
class AlignmentProgressReporter {
 public:
  explicit AlignmentProgressReporter(std::function<void(double fraction)> port) : port_(std::move(port)) {}
  // Nothing when total <= 0 or the whole per cent is the one sent last.
  void reportProgress(long long done, long long total);

 private:
  std::function<void(double)> port_;
  std::optional<long long> lastPercent_;
};

// The stretches of the request's day worth stepping through.
std::vector<SearchWindow> alignmentSearchWindows(const AlignmentSearchRequest& request,
                                                 const AlignmentTargetChoice& choice,
                                                 const AlignmentLineUpSolver& solver);

// Steps every 30 s through the windows and answers, in step order, the hits at
// most maxAltitude high that clear the terrain (or all of them without
// requireClearView). `progress` may be empty.
std::vector<AlignmentHit> runAlignmentSearch(const AlignmentLineUpSolver& solver, const AlignmentSearchRequest& request,
                                             std::function<void(double fraction)> progress);

// Local midnight (milliseconds since the epoch) of the request date's
// calendar day at the request's UTC offset.
std::int64_t alignmentDayStartMs(const AlignmentSearchRequest& request);

}  // namespace orvane::map
