#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "home/tour/feature_tour_step.h"

namespace orvane::home {

// How a tour waits: `wait` completes after the given loop time (tests pass a
// wait that records the durations and returns at once).
struct FeatureTourPacing {
  std::function<QCoro::Task<>(std::chrono::milliseconds)> wait{};
  // How often a missing anchor is looked for, and for how long.
  std::chrono::milliseconds anchorPollInterval{60};
  std::chrono::milliseconds anchorWaitLimit{8000};
};

// Closes a running tour, then runs `steps` for the home page `home` in a new
// FeatureTour whose highlight is drawn in the window's overlay; nothing
// more when there is no home page, no overlay or no step. The tour first
// returns to the plain home map (the root navigator back to its first route,
// the rail open, the viewfinder closed), shows its layer and waits 250 ms.
// A rectangle step highlights what its provider answers; an action step runs
// its action and waits its delay. An anchor step waits for its control
// (featureAnchorRect, opening the rail for a rail control), scrolls it into
// view, raises the tour's layer and highlights it (3 s on the last step,
// 600 ms otherwise); when asked it then taps it (unless the run skips that
// anchor's activation once), clears the highlight and waits its delay. A
// missing anchor, one that disappears after scrolling or has no activator,
// and any failure of a step, are logged and end the tour with failFeatureTour.
// The run is cancelled and the slot cleared at the end.
QCoro::Task<> startFeatureTour(QWidget* home, std::vector<FeatureTourStep> steps, FeatureTourPacing pacing = {});

}  // namespace orvane::home
