/*
 * Builds a web page that draws a launch's visibility map with Leaflet. visibilityMapJson turns the
 * map into the data object, and buildVisibilityMapHtml puts it, the colours and the tile address
 * into a fixed page whose script does the drawing. Text that goes into the script passes through
 * scriptSafe, and the library folder in the tags through attributeSafe. hasVisibleRegion tells
 * beforehand whether there is a region to show.
 */
#include "aerospace/rockets/core/visibility_map_html.h"

namespace orvane::aerospace {
namespace {

using nlohmann::ordered_json;

// Each row becomes an inner array that the page script reads by position, such as c[2] of a cell
// or b[3] of a track row, so the column order must match the script.
template <std::size_t N>
ordered_json rowsJson(const std::vector<std::array<double, N>>& rows) {
  ordered_json out = ordered_json::array();
  for (const auto& row : rows) out.push_back(row);
  return out;
}

// JSON inside a script element: "</" would end the element early (a setting
// such as a tile address is outside text), and the two line separators end a
// JavaScript string.
std::string scriptSafe(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<' && i + 1 < text.size() && text[i + 1] == '/') {
      // In the dumped JSON "</" can occur only within a string, where "\/" reads back as "/", so
      // the value stays the same.
      out += "<\\/";
      ++i;
    } else if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0) {
      // Both separators take three UTF-8 bytes and differ in the last one. Near the end of the
      // text compare() sees fewer than three bytes and fails, so text[i + 2] exists here.
      out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// An attribute value in double quotes.
std::string attributeSafe(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Working character by character keeps the "&" of an inserted entity from being escaped again:
    // a"&b becomes a&quot;&amp;b.
    switch (c) {
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

bool hasVisibleRegion(bool passivationMode, const std::optional<RocketTransitMap>& map) {
  if (!map) return false;
  return passivationMode ? !map->cells.empty() : !isTransitMapEmpty(*map);
}

ordered_json visibilityMapJson(const RocketTransitMap& map) {
  // The page script reads these keys by name, so a renamed key must change there too.
  ordered_json out;
  out["padLat"] = map.padLat;
  out["padLng"] = map.padLng;
  out["apexLat"] = map.apexLat;
  out["apexLng"] = map.apexLng;
  out["cells"] = rowsJson(map.cells);
  out["track"] = rowsJson(map.track);
  out["step"] = map.step;
  out["sunTransit"] = rowsJson(map.sunTransit);
  out["moonTransit"] = rowsJson(map.moonTransit);
  return out;
}

std::string buildVisibilityMapHtml(const RocketTransitMap& map, const VisibilityMapHtmlOptions& options) {
  // The script picks "dark" for cells whose third value is 2 and "bright" for the others.
  const ordered_json colours = {{"dark", options.darkSkyColour},     {"bright", kBrighterSkyCellColour},
                                {"lit", options.sunlitTrackColour}, {"sun", options.sunColour},
                                {"moon", options.moonColour}};
  // The file names are appended directly, so a folder without its final "/" would give
  // "leafletleaflet.js".
  const std::string library = attributeSafe(options.libraryBaseUrl);
  // The Leaflet script must stand before the inline one, which uses L at once. Cells are drawn
  // first, then the track, the transit lines and the pad. With a step of 0.5, h is 0.26, so
  // neighbouring cells overlap by 0.02 degrees. A track segment is red when its end row has 1 in
  // the fourth column; otherwise it takes the sunlit colour only if both ends have 1 in the third,
  // else grey. The bounds always include pad and apex, so the view can be fitted even without
  // cells.
  return R"HTML(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1.0, maximum-scale=2.0">
<link rel="stylesheet" href=")HTML" +
         library + R"HTML(leaflet.css">
<script src=")HTML" + library +
         R"HTML(leaflet.js"></script>
<style>
html, body, #map { height: 100%; margin: 0; background: #0b0b0f; }
</style>
</head>
<body>
<div id="map"></div>
<script>
const D = )HTML" + scriptSafe(visibilityMapJson(map).dump()) +
         R"HTML(;
const C = )HTML" + scriptSafe(colours.dump()) +
         R"HTML(;
const map = L.map('map', { zoomControl: true, attributionControl: true, preferCanvas: true });
L.tileLayer()HTML" + scriptSafe(nlohmann::json(options.tileUrlTemplate).dump()) +
         R"HTML(, { maxZoom: 11, subdomains: 'abc', attribution: '© OpenStreetMap' }).addTo(map);
// Half a cell and a little more, so that neighbouring cells meet without a seam.
const h = D.step * 0.52;
for (const c of D.cells) {
  L.rectangle([[c[0] - h, c[1] - h], [c[0] + h, c[1] + h]],
    { stroke: false, fillColor: c[2] === 2 ? C.dark : C.bright, fillOpacity: 0.28 }).addTo(map);
}
for (let i = 1; i < D.track.length; i++) {
  const a = D.track[i - 1], b = D.track[i];
  const color = b[3] === 1 ? '#ff453a' : (a[2] === 1 && b[2] === 1 ? C.lit : '#8895a7');
  L.polyline([[a[0], a[1]], [b[0], b[1]]], { color: color, weight: 3, opacity: 0.95 }).addTo(map);
}
for (const [line, color] of [[D.sunTransit, C.sun], [D.moonTransit, C.moon]]) {
  if (line.length < 2) continue;
  const points = line.map((p) => [p[0], p[1]]);
  L.polyline(points, { color: color, weight: 4, opacity: 0.95 }).addTo(map);
  for (const p of [points[0], points[points.length - 1]]) {
    L.circleMarker(p, { radius: 4, color: color, fillColor: color, fillOpacity: 1 }).addTo(map);
  }
}
L.circleMarker([D.padLat, D.padLng], { radius: 5, color: '#ffffff', weight: 2, fillColor: '#111', fillOpacity: 1 }).addTo(map);
const bounds = D.cells.map((c) => [c[0], c[1]]);
bounds.push([D.padLat, D.padLng], [D.apexLat, D.apexLng]);
for (const line of [D.sunTransit, D.moonTransit]) for (const p of line) bounds.push([p[0], p[1]]);
map.fitBounds(L.latLngBounds(bounds).pad(0.08));
</script>
</body>
</html>
)HTML";
}

}  // namespace orvane::aerospace
