#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/settings/display_setting_types.h"

namespace orvane::common::inline format {

// A speed given in km/h in the unit: km/h unchanged, m/s, mph (× 0.621371),
// knots (× 0.539957), or the Beaufort number (0-12).
double convertWindSpeed(WindSpeedUnit unit, double kmh);
// A speed given in km/h as text in the unit: "12 km/h", "3.3 m/s", "7 mph",
// "6 kn", "2 Bft".
std::string formatWindSpeed(WindSpeedUnit unit, double kmh);
// A travel speed (aircraft, tracks, exposure, viewfinder) given in km/h as
// formatWindSpeed writes it in the user's speed unit (DisplaySettings), which
// is not the wind-speed unit.
std::string formatSpeed(double kmh);

// An exposure time in seconds: "1/250" below 0.29 s, "0.5\"" up to a minute,
// "1' 30\"" up to an hour, "1h 30m" beyond; "—" for 0 or less or not finite.
std::string formatExposureTime(double seconds);

// A duration in seconds as hours, minutes and seconds with the locale's unit
// words ("1h 05m 09s", "5m 09s", "9s"; no spaces in Chinese); "—" when
// negative or not finite.
std::string formatDurationHms(std::string_view localeName, double seconds);

// Whole numbers without decimals, others with one: "12", "12.3".
std::string formatNumberTrimmed(double value);
// Whole numbers without decimals, others as the shortest text that reads back
// as the same number: "12", "0.1", "2.345".
std::string formatNumberCompact(double value);
// formatNumberTrimmed followed by "°".
std::string formatDegrees(double value);
// "+" or "−" (U+2212) by the unrounded value, then the rounded magnitude and
// "°": -0.4 gives "−0°".
std::string formatSignedWholeDegrees(double value);
// Upper-case hexadecimal padded to four digits (USB vendor and product ids):
// 1133 gives "046D". Negative values are written with "-" before the digits.
std::string formatHex4(long long value);

// The angle an object of `sizeMetres` spans at a slant range of `slantRangeKm`:
// arc minutes with one decimal and "′" from one arc minute, else whole arc
// seconds and "″"; "—" when either is missing, the size is not positive, or the
// range is not finite and positive.
std::string formatApparentSize(std::optional<double> slantRangeKm, std::optional<double> sizeMetres);

}  // namespace orvane::common::format
