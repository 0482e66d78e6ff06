/*
 * Writes the dome state as text in two forms: a key for detecting changes and a script call for
 * the web page. The key rounds directions to three decimals, so smaller movements leave it
 * unchanged, while the script carries six significant digits. In the script the lines travel as
 * JSON text inside a quoted literal, so they are serialised first and escaped second.
 */
#include "map/overlays/ephemeris_dome/core/ephemeris_lines.h"

#include <cmath>
#include <cstdio>

namespace orvane::map {
namespace {

std::string fixed3(double value) {
  char buffer[64];
  // -0.000 and 0.000 are the same line.
  const double rounded = std::round(value * 1000) / 1000;
  // Negative zero compares equal to 0 and is swapped for plain zero: -0.0004 gives "0.000" instead
  // of "-0.000".
  std::snprintf(buffer, sizeof buffer, "%.3f", rounded == 0 ? 0.0 : rounded);
  return buffer;
}

std::string number(double value) {
  // Infinity and not-a-number have no JSON form and would break the text.
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

}  // namespace

std::string lineColourText(std::uint32_t argb) {
  // Exactly fits "#", six digits and the terminator; the mask below keeps the number to six
  // digits.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%06x", unsigned(argb & 0x00FFFFFFu));
  return buffer;
}

std::string ephemerisLinesChangeKey(const EphemerisLinesState& state) {
  // The fixed 0 sits between bottom inset and pin lift, as it does in the script call.
  std::string key = state.anchor + "|" + number(state.radiusFraction) + "|" + number(state.maxRadius) + "|" +
                    number(state.bottomInset) + "|0|" + number(state.pinLift) + "|";
  for (std::size_t i = 0; i < state.lines.size(); ++i) {
    const EphemerisLine& line = state.lines[i];
    if (i > 0) key += ';';
    key += fixed3(line.ux) + "," + fixed3(line.uy) + "," + fixed3(line.azimuth) + "," + line.color + "," +
           number(line.opacity) + "," + number(line.width) + "," + (line.reverse ? "true" : "false");
  }
  return key;
}

std::string ephemerisLinesJson(const std::vector<EphemerisLine>& lines) {
  std::string json = "[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const EphemerisLine& line = lines[i];
    if (i > 0) json += ',';
    // The colour is "#" and six hex digits: it needs no escaping.
    json += "{\"ux\":" + number(line.ux) + ",\"uy\":" + number(line.uy) + ",\"azimuth\":" + number(line.azimuth) +
            ",\"color\":\"" + line.color + "\",\"opacity\":" + number(line.opacity) +
            ",\"width\":" + number(line.width) + ",\"reverse\":" + (line.reverse ? "true" : "false") + "}";
  }
  return json + "]";
}

std::string singleQuotedScriptLiteral(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    // Only these two characters are escaped, so the text must not contain line breaks. The double
    // quotes of the JSON pass through unchanged.
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

std::string ephemerisLinesScript(const std::optional<EphemerisLinesState>& state) {
  // The lines are passed as text here too, as an empty JSON array.
  if (!state) return "setEphemerisLines(null, 0, 0, \"[]\")";
  return "setEphemerisLines(" + singleQuotedScriptLiteral(state->anchor) + ", " + number(state->radiusFraction) +
         ", " + number(state->maxRadius) + ", " + singleQuotedScriptLiteral(ephemerisLinesJson(state->lines)) + ", " +
         number(state->bottomInset) + ", 0, " + number(state->pinLift) + ")";
}

}  // namespace orvane::map
