/*
 * Maps a flare class to a colour by its first character alone, so "M1.0" and "m9" match.
 */
#include "weather/sun_imagery/ui/flare_class_colour.h"

#include <cctype>

namespace orvane::weather {

QColor flareClassColour(std::string_view flareClass) {
  // The cast to unsigned char matters: toupper is undefined for negative values.
  const char letter =
      flareClass.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(flareClass.front())));
  switch (letter) {
    case 'X':
      return QColor(0xFF, 0x4D, 0x4D);
    case 'M':
      return QColor(0xFF, 0x9F, 0x40);
    case 'C':
      return QColor(0xFF, 0xD2, 0x3F);
    default:
      return QColor(0x8F, 0xB7, 0xFF);
  }
}

}  // namespace orvane::weather
