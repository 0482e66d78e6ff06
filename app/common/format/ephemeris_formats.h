#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/format/format_context.h"
#include "base/date_time.h"

namespace orvane::common::inline format {

// Texts of angles and event times shaped by the ephemeris settings.

// The number with exactly "angleDigits" decimals, "." as the separator.
std::string formatAngleDigits(double value);

// The time's millisecond as three digits, cut to the first "fractionDigits"
// characters (45 ms with 2 gives "04"; empty with 0).
std::string millisecondFraction(const base::DateTime& time);

// A signed altitude: "+" or "−" (U+2212), the magnitude with "angleDigits"
// decimals in the locale's decimal mark and digits (no grouping), "°"
// ("−0.5°", "+3,50°" in German). While geometric altitudes are on the altitude
// is taken as apparent and shown without the engine's normal refraction.
std::string formatAltitudeAngle(const FormatContext& context, double altitude);

// The name of the nearest of the eight compass points to an azimuth (degrees,
// 0..360), read by message key through `messageText`: "direction_north",
// "direction_northeast", ..., "direction_northwest". Empty when not finite.
std::string compassPointName(const std::function<std::string(const std::string& key)>& messageText, double azimuth);

// The eight compass point names read through `messageText`, north first and
// then clockwise in 45-degree steps.
std::vector<std::string> compassPointNames(const std::function<std::string(const std::string& key)>& messageText);

// The number in the locale's decimal format with exactly `digits` decimals,
// rounded half up, without grouping ("412.3", "412,3" in German).
std::string formatLocaleDecimal(const FormatContext& context, double value, int digits);

// The number in the locale's decimal format with exactly one decimal, then "°".
std::string formatDegreesOneDecimal(const FormatContext& context, double value);

}  // namespace orvane::common::format
