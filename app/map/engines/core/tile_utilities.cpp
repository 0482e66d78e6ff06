/*
 * Reads tile positions out of fixed-width names and keys, and supplies tile corners and swatch
 * colours. Both parsers check the length before cutting the text into fields, then pass each field
 * to parseDigits, and one bad field rejects the whole name. The functions keep no state.
 */
#include "map/engines/core/tile_utilities.h"

#include "common/geo/tile_key.h"

namespace orvane::map {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Signs, spaces and empty text are rejected. Overflow is not checked, so callers must pass short
// fields; the longest here, four hex digits, reaches 65535.
std::optional<int> parseDigits(std::string_view text, int base) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    int digit = -1;
    if (isDigit(c)) digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

}  // namespace

std::optional<std::pair<int, int>> parseHgtTileName(std::string_view name) {
  if (name.size() != 7) return std::nullopt;
  const char ns = name[0];
  const char ew = name[3];
  if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return std::nullopt;
  const auto lat = parseDigits(name.substr(1, 2), 10);
  const auto lon = parseDigits(name.substr(4, 3), 10);
  if (!lat || !lon) return std::nullopt;
  // "S33W070" gives (-33, -70); the letters carry the sign because the digits cannot.
  return std::pair{ns == 'S' ? -*lat : *lat, ew == 'W' ? -*lon : *lon};
}

std::optional<common::TileKey> parseTileKey(std::string_view hexKey) {
  // Characters after the tenth are ignored. "120abc0123" gives zoom 12, x 2748 and y 291.
  if (hexKey.size() < 10) return std::nullopt;
  const auto zoom = parseDigits(hexKey.substr(0, 2), 10);
  const auto x = parseDigits(hexKey.substr(2, 4), 16);
  const auto y = parseDigits(hexKey.substr(6, 4), 16);
  if (!zoom || !x || !y) return std::nullopt;
  return common::TileKey{*x, *y, *zoom};
}

std::pair<double, double> tileCornerLatLng(int x, int y, int z) {
  const auto corner = common::tileCornerPoint(x, y, z);
  return {corner.latitude, corner.longitude};
}

std::uint32_t swatchShade600(ColourSwatch swatch) {
  using C = ColourSwatch;
  switch (swatch) {
    case C::red: return 0xE53935u;
    case C::pink: return 0xD81B60u;
    case C::purple: return 0x8E24AAu;
    case C::deepPurple: return 0x5E35B1u;
    case C::indigo: return 0x3949ABu;
    case C::blue: return 0x1E88E5u;
    case C::lightBlue: return 0x039BE5u;
    case C::cyan: return 0x00ACC1u;
    case C::teal: return 0x00897Bu;
    case C::green: return 0x43A047u;
    case C::lightGreen: return 0x7CB342u;
    case C::lime: return 0xC0CA33u;
    case C::yellow: return 0xFDD835u;
    case C::amber: return 0xFFB300u;
    case C::orange: return 0xFB8C00u;
    case C::deepOrange: return 0xF4511Eu;
    case C::brown: return 0x6D4C41u;
    case C::grey: return 0x757575u;
    case C::blueGrey: return 0x546E7Au;
  }
  // Reached only by a value outside the enumeration; it gets the same colour as grey.
  return 0x757575u;
}

}  // namespace orvane::map
