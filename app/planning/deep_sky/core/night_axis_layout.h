#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "planning/deep_sky/core/night_target_year.h"

namespace orvane::planning {

// The night axis shared by the year's heat map and hours chart: the plot runs
// from `left` (after the hour-label gutter; 0 in the compact chart) to `right`
// (the available width), one equal column per night.
struct NightAxisLayout {
  double left = 0;
  double right = 0;
  int nightCount = 0;

  bool operator==(const NightAxisLayout&) const = default;
};

// left + index × max(right − left, 1) / nightCount.
double nightBoundaryX(const NightAxisLayout& layout, int index);
// Halfway between boundaries index and index + 1.
double nightCentreX(const NightAxisLayout& layout, int index);
// The night under x: floor((x − left) / max(1, right − left) × nightCount),
// clamped to the nights.
int nightIndexAtX(const NightAxisLayout& layout, double x);

// The usable minutes of a night, moonless and moonlit.
int usableMinutesOf(const NightTargetDay& night);

// The value a night's point stands for in the hours-a-night chart, in hours.
using NightValue = std::function<double(const NightTargetDay&)>;

// The points of an hours-a-night line: one per night at its centre and
// chartHeight − valueOf(night) × scale.
std::vector<std::pair<double, double>> hoursLinePoints(const NightAxisLayout& layout, double chartHeight,
                                                       const NightTargetYear& visibility, const NightValue& valueOf,
                                                       double scale);

// The same closed to an area: from (left, chartHeight) through the line's
// points to (right, chartHeight).
std::vector<std::pair<double, double>> hoursAreaPoints(const NightAxisLayout& layout, double chartHeight,
                                                       const NightTargetYear& visibility, const NightValue& valueOf,
                                                       double scale);

// A labelled hour of the heat map: `row` whole hours below the drawn range's
// top, labelled with the hour `hoursAfterStart` hours after the night's start (mod 24).
struct HeatMapHourTick {
  int row = 0;
  int hoursAfterStart = 0;

  bool operator==(const HeatMapHourTick&) const = default;
};

// The labelled hours of a drawn slot range: every second hour when it spans
// fewer than 13 hours, else every third, on the hours whose number after the
// night's start is a multiple of that step.
std::vector<HeatMapHourTick> heatMapHourTicks(int firstSlot, int endSlot);

// The whole days from 1 January of the year to the first of each month, 12 entries.
std::vector<int> monthStartDays(int year);

}  // namespace orvane::planning
