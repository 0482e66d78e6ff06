/*
 * Derives a flare's peak flux, visibility and colour from its class text, judging by the first
 * character in either case.
 */
#include "weather/sun_imagery/core/solar_flare.h"

#include <cctype>

#include "weather/space_weather/core/space_weather_text.h"

namespace orvane::weather {

double flareClassPeakFlux(std::string_view flareClass) {
  if (flareClass.empty()) return 1e-9;
  double base = 1e-9;
  // The cast is needed because toupper is undefined for negative char values.
  switch (std::toupper(static_cast<unsigned char>(flareClass.front()))) {
    case 'A': base = 1e-8; break;
    case 'B': base = 1e-7; break;
    case 'C': base = 1e-6; break;
    case 'M': base = 1e-5; break;
    case 'X': base = 1e-4; break;
    default: break;
  }
  // The factor applies to an unknown letter too: "Z3" gives 3e-9.
  return base * lenientDouble(flareClass.substr(1)).value_or(1.0);
}

bool isFlareClassShown(std::string_view flareClass) {
  if (flareClass.empty()) return false;
  const char first = flareClass.front();
  return first == 'C' || first == 'c' || first == 'M' || first == 'm' || first == 'X' || first == 'x';
}

std::uint32_t flareClassColour(std::string_view flareClass) {
  // The blank stands in for an empty class and falls to the default colour.
  const char letter = flareClass.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(flareClass[0])));
  switch (letter) {
    case 'X': return 0xFFFF4D4Du;
    case 'M': return 0xFFFF9F40u;
    case 'C': return 0xFFFFD23Fu;
    default: return 0xFF8FB7FFu;
  }
}

}  // namespace orvane::weather
