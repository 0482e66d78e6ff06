#pragma once

#include <cstdint>

#include "base/date_time.h"
#include "weather/forecast/core/clear_sky_window.h"

namespace orvane::weather {

// The sky colour of a Sun altitude in degrees (0xAARRGGBB, opaque): day blue
// from 0° up, blended through civil, nautical and astronomical twilight to the
// night colour from −18° down (and for NaN).
std::uint32_t sunAltitudeColour(double altitudeDeg);

// The x of `time` on a strip `width` px wide spanning the window's range:
// clamped to the strip's edges; a zero span counts as 1 ms. Whole milliseconds.
double windowTimeX(const WeatherWindow& window, const base::DateTime& time, double width);

// The Sun's altitude (degrees) at `time`, interpolated in time between the
// window's hours; the end hours' altitudes outside them, −90 without hours.
double windowSunAltitudeAt(const WeatherWindow& window, const base::DateTime& time);

}  // namespace orvane::weather
