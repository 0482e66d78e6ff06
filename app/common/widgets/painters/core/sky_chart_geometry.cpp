#include "common/widgets/painters/core/sky_chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace orvane::common::inline widgets {

namespace {

constexpr double kStraightWithin = 4;
constexpr double kCrowdedWithin = 4;
constexpr double kBendHeights[] = {146, 142, 138};
constexpr double kNormalBend = 142;
constexpr double kSlotInset = 3;
constexpr double kLabelOffset = 8;
// Labels sit a little above their line's end, so the deepest one stays inside the chart.
constexpr double kLabelLift = 5;

}  // namespace

double chartAltitudeY(double altitude) { return kChartAltitudeBottom - altitude / 90 * kChartAltitudeBottom; }

std::optional<double> dayChartX(double dayFraction, double width) {
  const double u = dayFraction / kDayChartEndFraction;
  if (!(u >= 0 && u <= 1)) return std::nullopt;
  return u * width;
}

double eventSlotX(std::size_t index, std::size_t count, double width) {
  return kSlotInset + (static_cast<double>(index) + 0.5) * (width - 2 * kSlotInset) / static_cast<double>(count);
}

std::vector<std::optional<EventLeader>> eventLeaders(std::span<const std::optional<double>> eventXs, double width) {
  std::vector<std::optional<EventLeader>> leaders(eventXs.size());
  std::size_t rightRun = 0;
  std::size_t leftRun = 0;
  for (std::size_t j = 0; j < eventXs.size(); ++j) {
    if (!eventXs[j] || *eventXs[j] < 0) continue;
    EventLeader leader;
    leader.eventX = *eventXs[j];
    leader.slotX = eventSlotX(j, eventXs.size(), width);
    const double d = leader.eventX;
    const double s = leader.slotX;
    if (std::abs(d - s) < kStraightWithin) {
      leader.straight = true;
      rightRun = leftRun = 0;
    } else {
      const bool right = s > d;
      const std::optional<double> next = j + 1 < eventXs.size() ? eventXs[j + 1] : std::nullopt;
      const std::optional<double> previous = j > 0 ? eventXs[j - 1] : std::nullopt;
      const bool crowded = right ? (next && s > *next - kCrowdedWithin) : (previous && s < *previous + kCrowdedWithin);
      if (!crowded) {
        leader.bendY = kNormalBend;
        rightRun = leftRun = 0;
      } else {
        // Past three in a row the heights repeat; they stay between the band and the slots.
        std::size_t& run = right ? rightRun : leftRun;
        leader.bendY = kBendHeights[run % std::size(kBendHeights)];
        ++run;
      }
    }
    leaders[j] = leader;
  }
  return leaders;
}

NightStretches nightStretches(double sunrise, double sunset, double width, double gap, double end) {
  NightStretches stretches;
  stretches.sunrise = std::clamp(sunrise, 0.0, end);
  stretches.sunset = std::clamp(std::max(sunset, sunrise), 0.0, end);
  stretches.end = end;
  stretches.width = width;
  const double night = stretches.sunrise + (end - stretches.sunset);
  if (night <= 0) {
    stretches.morningEnd = 0;
    stretches.eveningStart = width;
    return stretches;
  }
  stretches.morningEnd = (width - gap) * stretches.sunrise / night;
  stretches.eveningStart = stretches.morningEnd + gap;
  return stretches;
}

double nightChartX(const NightStretches& stretches, double fraction, bool morning) {
  if (morning) {
    if (stretches.sunrise <= 0) return 0;
    return std::clamp(fraction / stretches.sunrise, 0.0, 1.0) * stretches.morningEnd;
  }
  const double span = stretches.end - stretches.sunset;
  if (span <= 0) return stretches.width;
  return stretches.eveningStart +
         std::clamp((fraction - stretches.sunset) / span, 0.0, 1.0) * (stretches.width - stretches.eveningStart);
}

std::optional<double> nightChartXAnywhere(const NightStretches& stretches, double fraction) {
  if (!(fraction >= 0 && fraction <= stretches.end)) return std::nullopt;
  if (fraction <= stretches.sunrise && stretches.sunrise > 0) return nightChartX(stretches, fraction, true);
  if (fraction >= stretches.sunset && stretches.end > stretches.sunset) return nightChartX(stretches, fraction, false);
  return std::nullopt;
}

double daytimeMarkerX(const NightStretches& stretches, double fraction) {
  const double span = stretches.sunset - stretches.sunrise;
  const double share = span > 0 ? std::clamp((fraction - stretches.sunrise) / span, 0.0, 1.0) : 0.0;
  return stretches.morningEnd + (stretches.eveningStart - stretches.morningEnd) * share;
}

int nightLabelStep(bool morning, std::size_t index, std::size_t count) {
  return static_cast<int>(morning ? count - index : index + 1);
}

NightLabelPlace nightLabelPlace(bool morning, std::size_t index, std::size_t count, double x, double stepHeight) {
  NightLabelPlace place;
  place.lineX = x;
  place.lineEndY = kNightLineTop + stepHeight * nightLabelStep(morning, index, count);
  place.labelX = morning ? x + kLabelOffset : x - kLabelOffset;
  place.labelCentreY = place.lineEndY - kLabelLift + kNightChartShift;
  return place;
}

}  // namespace orvane::common::widgets
