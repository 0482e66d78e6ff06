#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::map {

// One direction line of the sky dome as the web map page draws it.
struct EphemerisLine {
  double ux = 0;  // dome position of the far end, unit offset from the dome centre
  double uy = 0;  // y downward
  double azimuth = 0;  // degrees from north, clockwise
  std::string color = "#ffffff";  // "#rrggbb"
  double opacity = 1;  // 0..1
  double width = 1;    // logical pixels
  bool reverse = false;  // the page draws the opposite direction too
  friend bool operator==(const EphemerisLine&, const EphemerisLine&) = default;
};

// The sky dome published for the web map page; a new value replaces the old one whole.
struct EphemerisLinesState {
  std::string anchor = "center";  // "camera", "scene" or "center"
  double radiusFraction = 0.3;    // of the map's smaller side
  double maxRadius = 180;         // logical pixels
  std::vector<EphemerisLine> lines;
  double bottomInset = 0;  // map height covered by bottom panels (scene pin or map centre)
  double pinLift = 0;      // 16 for a pin, 0 for the map centre
  friend bool operator==(const EphemerisLinesState&, const EphemerisLinesState&) = default;
};

// "#rrggbb" of a 0xAARRGGBB colour, lower case, alpha dropped.
std::string lineColourText(std::uint32_t argb);

// The fields joined by "|" (ux, uy and azimuth with three decimals): two
// states with equal keys draw the same dome.
std::string ephemerisLinesChangeKey(const EphemerisLinesState& state);

// The lines as a JSON array of objects with the keys "ux", "uy", "azimuth",
// "color", "opacity", "width" and "reverse".
std::string ephemerisLinesJson(const std::vector<EphemerisLine>& lines);

// The page's script call for the state; for none, the fixed call that
// clears the dome.
std::string ephemerisLinesScript(const std::optional<EphemerisLinesState>& state);

// Text as a single-quoted script string literal (backslash and quote escaped).
std::string singleQuotedScriptLiteral(const std::string& text);

}  // namespace orvane::map
