#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

#include "planning/alignment/alignment_state.h"
#include "planning/alignment/core/alignment_finder_core.h"

namespace orvane::planning {

// Runs the finder core on the grid and the parameters in a fresh background
// worker. Progress reaches `progressSink` on the UI loop while the token is
// not cancelled. Fails with AlignmentCancelledError at once (no worker) when
// the token is already cancelled, and when it is cancelled while the worker
// runs (which then stops at its next step).
QCoro::Task<std::vector<AlignmentHit>> runAlignmentFinderJob(std::shared_ptr<const common::ElevationGrid> grid,
                                                             AlignmentSearchRequest parameters,
                                                             std::function<void(double fraction)> progressSink,
                                                             std::shared_ptr<AlignmentRunToken> token);

}  // namespace orvane::planning
