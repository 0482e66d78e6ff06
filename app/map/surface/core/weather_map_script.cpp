/*
 * Decides which forecast models go with a weather overlay and which one takes effect, and turns
 * map shapes into JSON text. The model functions compare plain ids: the list for an overlay feeds
 * the choice of the effective model, so its order decides the fallback. The JSON writer walks the
 * shapes once and appends to a single string through small helpers for strings, reals, colours and
 * point lists. The functions keep no state between calls.
 */
#include "map/surface/core/weather_map_script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace orvane::map {
namespace {

bool oneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
  for (std::string_view candidate : ids) {
    if (candidate == id) return true;
  }
  return false;
}

// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays as it is.
void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Where char is signed, such bytes are negative; without the cast they would count as
        // control characters and be escaped.
        if (static_cast<unsigned char>(c) < 0x20) {
          std::array<char, 8> escaped{};
          std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned>(c));
          out += escaped.data();
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// A real as JSON: non-finite values have no JSON form and are written as 0.
std::string jsonReal(double value) { return std::isfinite(value) ? shortestReal(value) : "0"; }

// Drops the alpha byte: 0x80FF0000 gives "#ff0000". The mask holds the text to six digits, so with
// '#' and the terminator it fills the buffer exactly.
std::string rgbText(std::uint32_t argb) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%06x", static_cast<unsigned>(argb & 0xFFFFFFu));
  return text.data();
}

// The top byte as an opacity from 0 to 1: 0xFF gives "1.0" and 0x00 gives "0.0".
std::string alphaText(std::uint32_t argb) { return jsonReal(static_cast<double>((argb >> 24) & 0xFFu) / 255.0); }

void appendPoints(std::string& out, const std::vector<common::GeoPoint>& points) {
  out += '[';
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"lat\":" + jsonReal(points[i].latitude) + ",\"lng\":" + jsonReal(points[i].longitude) + "}";
  }
  out += ']';
}

}  // namespace

// The order counts, because effectiveWeatherModel falls back to the first entry when "gfs" is not
// offered. An id that matches no group gets the longest list, the only one with "arome".
std::vector<WeatherModel> weatherModelsForOverlay(std::string_view overlayId) {
  std::vector<std::string_view> ids;
  if (oneOf(overlayId, {"satellite", "currents", "currentsTide", "no2", "pm2p5", "aod550", "gtco3", "tcso2", "go3",
                        "cosc", "dustsm", "fires"})) {
    ids = {};
  } else if (oneOf(overlayId, {"waves", "swell1", "swell2", "swell3", "wwaves"})) {
    ids = {"gfsWaves", "iconEuWaves"};
  } else if (oneOf(overlayId, {"fog", "deg0", "snowcover"})) {
    ids = {"icon", "iconEu", "iconD2"};
  } else if (oneOf(overlayId, {"ccl", "cape"})) {
    ids = {"gfs", "icon", "namConus", "namHawaii", "namAlaska", "hrrrAlaska", "hrrrConus", "iconEu", "iconD2"};
  } else {
    ids = {"gfs",  "icon",      "namConus", "namHawaii", "namAlaska",
           "hrrrAlaska", "hrrrConus", "iconEu",   "iconD2",    "arome"};
  }
  std::vector<WeatherModel> models;
  for (std::string_view id : ids) models.push_back({std::string(id), weatherModelLabel(id)});
  return models;
}

std::string weatherModelLabel(std::string_view modelId) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kLabels{{
      {"gfs", "GFS"},
      {"icon", "ICON"},
      {"iconEu", "ICON-EU"},
      {"iconD2", "ICON-D2"},
      {"arome", "AROME"},
      {"namConus", "NAM CONUS"},
      {"namHawaii", "NAM Hawaii"},
      {"namAlaska", "NAM Alaska"},
      {"hrrrConus", "HRRR CONUS"},
      {"hrrrAlaska", "HRRR Alaska"},
      {"gfsWaves", "GFS Waves"},
      {"iconEuWaves", "ICON-EU Waves"},
  }};
  for (const auto& [id, label] : kLabels) {
    if (id == modelId) return std::string(label);
  }
  return std::string(modelId);
}

// A selection the overlay does not offer is ignored: "icon" selected for "waves" gives "gfsWaves",
// and "gfs" selected for "fog" gives "icon".
std::string effectiveWeatherModel(std::string_view overlayId, const std::optional<std::string>& selectedModel) {
  const std::vector<WeatherModel> offered = weatherModelsForOverlay(overlayId);
  bool offersGfs = false;
  for (const WeatherModel& model : offered) {
    if (selectedModel && model.id == *selectedModel) return model.id;
    // Only noted here, not returned, so that a selected model further down the list still wins
    // over "gfs".
    offersGfs = offersGfs || model.id == "gfs";
  }
  if (offersGfs || offered.empty()) return "gfs";
  return offered.front().id;
}

bool weatherOverlayTakesLevel(std::string_view overlayId) { return overlayId == "wind" || overlayId == "temp"; }

// Half an hour rounds up: 1,800,000 gives 3,600,000 while 1,799,999 gives 0.
std::int64_t roundToWholeHour(std::int64_t epochMs) {
  constexpr std::int64_t kHour = 3'600'000;
  const std::int64_t shifted = epochMs + kHour / 2;
  // Floor division, so times before 1970 round the same way.
  std::int64_t hours = shifted / kHour;
  // Integer division truncates toward zero, so a negative remainder means one hour too many:
  // -1,800,001 shifts to -1, divides to 0 and is lowered to -1, giving -3,600,000.
  if (shifted % kHour < 0) --hours;
  return hours * kHour;
}

std::string shortestReal(double value) {
  std::array<char, 32> text{};
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
  // the error code is not read.
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  std::string out(text.data(), result.ptr);
  // Exponent forms such as "1e+22" already read as reals and stay as they are; infinities and NaN
  // get no suffix either.
  if (std::isfinite(value) && out.find_first_of(".eE") == std::string::npos) out += ".0";
  return out;
}

// Each colour is split into an RGB text and a separate opacity. Ids go through appendJsonString
// because they may hold quotes or control characters; the other values are numbers or fixed text.
std::string weatherVectorsJson(const std::vector<MapPolyline>& polylines, const std::vector<MapPolygon>& polygons) {
  std::string out = "{\"polylines\":[";
  for (std::size_t i = 0; i < polylines.size(); ++i) {
    const MapPolyline& line = polylines[i];
    if (i > 0) out += ',';
    out += "{\"id\":";
    appendJsonString(out, line.id);
    out += ",\"width\":" + jsonReal(line.width) + ",\"zIndex\":" + jsonReal(line.drawingOrder) +
           ",\"color\":\"" + rgbText(line.colour) + "\",\"opacity\":" + alphaText(line.colour) + ",\"points\":";
    appendPoints(out, line.points);
    out += '}';
  }
  out += "],\"polygons\":[";
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    const MapPolygon& shape = polygons[i];
    if (i > 0) out += ',';
    out += "{\"id\":";
    appendJsonString(out, shape.id);
    out += ",\"strokeWidth\":" + jsonReal(shape.strokeWidth) + ",\"zIndex\":" + jsonReal(shape.drawingOrder) +
           ",\"strokeColor\":\"" + rgbText(shape.strokeColour) + "\",\"strokeOpacity\":" +
           alphaText(shape.strokeColour) + ",\"fillColor\":\"" + rgbText(shape.fillColour) +
           "\",\"fillOpacity\":" + alphaText(shape.fillColour) + ",\"holes\":[";
    // Each hole is a point list of its own inside "holes"; a polygon without holes still writes an
    // empty array.
    for (std::size_t h = 0; h < shape.holes.size(); ++h) {
      if (h > 0) out += ',';
      appendPoints(out, shape.holes[h]);
    }
    out += "],\"points\":";
    appendPoints(out, shape.outerRing);
    out += '}';
  }
  out += "]}";
  return out;
}

}  // namespace orvane::map
