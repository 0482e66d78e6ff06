/*
 * Turns touch gestures on a full-screen chart into a visible time window and a selected instant.
 * Pointer positions become fractions of the plot width, so setAvailableWidth has to run before
 * gestures mean anything. One pointer goes to moveInstant; two or more go to the comet chart's
 * pinch calculation, which gets the saved window and the full range.
 */
#include "planning/meteors/core/meteor_chart_full_screen_state.h"

#include <algorithm>
#include <cmath>

#include "base/duration.h"
#include "planning/comets_meteors/core/comet_chart_gestures.h"
#include "planning/meteors/core/meteor_details_series.h"

namespace orvane::planning {

namespace {

base::DateTime plusSeconds(const base::DateTime& time, std::int64_t seconds) {
  return time + base::Duration::seconds(seconds);
}

std::int64_t roundedSeconds(double seconds) { return static_cast<std::int64_t>(std::llround(seconds)); }

}  // namespace

MeteorChartFullScreenState::MeteorChartFullScreenState(const base::DateTime& rangeStart, const base::DateTime& rangeEnd,
                                                       const base::DateTime& selectedInstant)
    : rangeStart_(rangeStart), rangeEnd_(rangeEnd), openingInstant_(selectedInstant), visibleStart_(rangeStart),
      visibleEnd_(rangeEnd), selectedInstant_(selectedInstant) {}

void MeteorChartFullScreenState::setAvailableWidth(double width) {
  // At least 1, so fractionAt never divides by zero or a negative width.
  plotWidth_ = std::max(1.0, width - kMeteorChartInset);
}

double MeteorChartFullScreenState::fractionAt(double x) const {
  return std::clamp((x - kMeteorChartLeft) / plotWidth_, 0.0, 1.0);
}

void MeteorChartFullScreenState::scaleStart(int pointers, double focalX) {
  if (pointers < 2) {
    moveInstant(focalX);
    return;
  }
  // Updates zoom from this saved window rather than from the visible one they change, so
  // successive scales do not compound.
  baseStart_ = visibleStart_;
  baseEnd_ = visibleEnd_;
  anchorFraction_ = fractionAt(focalX);
}

void MeteorChartFullScreenState::scaleUpdate(int pointers, double scale, double focalX) {
  if (pointers < 2) {
    moveInstant(focalX);
    return;
  }
  // A second finger that lands during a one-finger drag starts the pinch here.
  if (!baseStart_ || !baseEnd_) scaleStart(pointers, focalX);
  // The comet charts' pinch: the same span limits and pinning to the range.
  const CometChartRange next = cometPinchRange({*baseStart_, *baseEnd_}, {rangeStart_, rangeEnd_}, scale,
                                               anchorFraction_, fractionAt(focalX));
  visibleStart_ = next.start;
  visibleEnd_ = next.end;
}

void MeteorChartFullScreenState::moveInstant(double x) {
  const std::int64_t span = visibleEnd_.difference(visibleStart_).inSeconds();
  // An empty window has no instants to choose between, so the selection stays.
  if (span <= 0) return;
  // In a 12-hour window a fraction of 0.25 selects 10800 s, three hours after its start.
  selectedInstant_ = plusSeconds(visibleStart_, roundedSeconds(static_cast<double>(span) * fractionAt(x)));
}

void MeteorChartFullScreenState::doubleTap() {
  visibleStart_ = rangeStart_;
  visibleEnd_ = rangeEnd_;
  selectedInstant_ = openingInstant_;
}

}  // namespace orvane::planning
