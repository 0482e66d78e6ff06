#pragma once

#include <functional>

#include "base/date_time.h"
#include "weather/forecast/core/cloud_profile_chart.h"

namespace orvane::weather {

// The chart's label size: the text scale applied to 12 (full screen) or 9
// (compact form).
double chartFontSize(double textScale, bool fullScreen);

// The chart's frame for a canvas of `width` × `height`: the distance range
// of the data (sample points rounded out to 50 km, 0 .. 100 km without any;
// for a time subject out to 1.25 times where its sight line reaches 20 km,
// within 5 .. 450 km, and a quarter of that behind), both ends halved while
// zoomed; reversed for a direction above 180°.
CloudProfileLayout buildCloudProfileLayout(const CloudProfileChartData& data, double width, double height,
                                               double fontSize, bool fullScreen, bool zoomed);

// The Sun altitude (degrees, negative) whose grazing ray touches the ground
// `distanceKm` out: -(d × 1000 / 6371000) in degrees.
double sunbeamAngleAt(double distanceKm);

// When the Sun stands at `angle` degrees within 100 minutes of the event
// time: a bisection of `sunAltitude` (degrees at a time) to 0.02° or 26
// steps; without a crossing in the window, the window end nearer the angle.
base::DateTime findSunbeamTime(double angle, const base::DateTime& eventTime,
                               const std::function<double(const base::DateTime&)>& sunAltitude);

}  // namespace orvane::weather
