/*
 * Turns night indices, hours and dates into positions on a shared horizontal axis, and back from a
 * position to a night. The boundary function is the base: centres are built on it, the chart line
 * on the centres, and the area on the line, so these agree on the column width. The tick and month
 * helpers work on plain numbers and need no layout.
 */
#include "planning/deep_sky/core/night_axis_layout.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

double nightBoundaryX(const NightAxisLayout& layout, int index) {
  // Without nights there is no column width to divide by, so every boundary falls on the left
  // edge.
  if (layout.nightCount <= 0) return layout.left;
  // The width is kept at 1 or more, so columns never run backwards while the plot is narrower than
  // its gutter. With left 40, right 400 and 36 nights a column is 10 wide and boundary 3 lies at
  // 70.
  return layout.left + index * std::max(layout.right - layout.left, 1.0) / layout.nightCount;
}

double nightCentreX(const NightAxisLayout& layout, int index) {
  return (nightBoundaryX(layout, index) + nightBoundaryX(layout, index + 1)) / 2;
}

int nightIndexAtX(const NightAxisLayout& layout, double x) {
  if (layout.nightCount <= 0) return 0;
  const double f = (x - layout.left) / std::max(1.0, layout.right - layout.left) * layout.nightCount;
  // An x exactly on the right edge gives f equal to nightCount, one past the last index, and the
  // clamp brings it back.
  return std::clamp(static_cast<int>(std::floor(f)), 0, layout.nightCount - 1);
}

int usableMinutesOf(const NightTargetDay& night) { return night.moonlessMinutes + night.moonlitMinutes; }

std::vector<std::pair<double, double>> hoursLinePoints(const NightAxisLayout& layout, double chartHeight,
                                                       const NightTargetYear& visibility, const NightValue& valueOf,
                                                       double scale) {
  std::vector<std::pair<double, double>> points;
  points.reserve(visibility.nights.size());
  for (int i = 0; i < static_cast<int>(visibility.nights.size()); ++i) {
    // Screen y grows downwards, so the value is subtracted from the baseline at chartHeight.
    points.emplace_back(nightCentreX(layout, i), chartHeight - valueOf(visibility.nights[i]) * scale);
  }
  return points;
}

std::vector<std::pair<double, double>> hoursAreaPoints(const NightAxisLayout& layout, double chartHeight,
                                                       const NightTargetYear& visibility, const NightValue& valueOf,
                                                       double scale) {
  std::vector<std::pair<double, double>> points{{layout.left, chartHeight}};
  const auto line = hoursLinePoints(layout, chartHeight, visibility, valueOf, scale);
  points.insert(points.end(), line.begin(), line.end());
  points.emplace_back(layout.right, chartHeight);
  return points;
}

std::vector<HeatMapHourTick> heatMapHourTicks(int firstSlot, int endSlot) {
  // Twelve slots make an hour. Slots 36 to 156 span 10 hours from hour 3, so the step is 2 and the
  // first tick is row 1, hour 4.
  const int hours = (endSlot - firstSlot) / 12;
  const int firstHour = firstSlot / 12;
  const int step = hours < 13 ? 2 : 3;
  std::vector<HeatMapHourTick> ticks;
  for (int j = 0; j <= hours; ++j) {
    const int w = firstHour + j;
    if (w % step == 0) ticks.push_back({j, w % 24});
  }
  return ticks;
}

std::vector<int> monthStartDays(int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  std::vector<int> starts;
  int day = 0;
  for (int m = 0; m < 12; ++m) {
    starts.push_back(day);
    // The leap day is added to February's length, so it moves the starts from March on: 1 March is
    // day 59, or 60 in a leap year.
    day += kDays[m] + (m == 1 && leap ? 1 : 0);
  }
  return starts;
}

}  // namespace orvane::planning
