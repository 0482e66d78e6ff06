#pragma once

namespace orvane::map {

// The plot rectangle of the station height chart on a canvas (px): 58 px
// left for the height labels, 12 top, 12 right, 42 below for the time labels;
// at least 1 px wide and high.
struct HeightChartPlot {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};
HeightChartPlot heightChartPlot(double canvasWidth, double canvasHeight);

// The height axis of the visible heights (km): limits padded by 6 % of the
// range (at least 0.1 km) and snapped outward to a rounded step; labels carry
// one decimal when the step is below 1 km.
struct HeightChartAxis {
  double minimum = 0, maximum = 0, step = 1;
  int decimals = 0;
};
HeightChartAxis heightChartAxis(double lowestKm, double highestKm, double plotHeight, double labelSize);

// A step of 1, 2, 5 or 10 times a power of ten near `raw`; 1 when `raw` is not
// a finite number above 0.
double niceAxisStep(double raw);

// The number of time intervals of a plot `plotWidth` px wide: floor(w / 105) within 3..7.
int heightChartTimeIntervals(double plotWidth);

}  // namespace orvane::map
