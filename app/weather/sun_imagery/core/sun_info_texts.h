#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::weather {

// The constellation name the Sun panels show: in Chinese (language "zh") the
// zodiac constellations' Chinese names, traditional for the script "Hant" or
// the regions TW, HK and MO, else simplified; otherwise, and for a symbol off
// the zodiac, the engine's name.
std::string sunZodiacName(std::string_view language, std::string_view script, std::string_view region,
                          std::string_view symbol, std::string_view name);

// "20 / 27": the day of the 27-day Bartels rotation of a UTC instant.
std::string sunCycleDayText(std::int64_t millisecondsSinceEpoch);
// The apparent diameter (degrees) in arcminutes with one decimal: "31.6′".
std::string sunApparentSizeText(double diameterDegrees);
// "+12.3°" for 0 or more, "−0.0°" with the minus sign below 0.
std::string sunSignedDegreesText(double degrees);
// "123.4°".
std::string sunDegreesText(double degrees);
// "0.9833 AU".
std::string sunAstronomicalUnitsText(double au);

}  // namespace orvane::weather
