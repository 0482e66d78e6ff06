/*
 * Builds the Leaflet page of a station transit map and reads that page's input from route
 * arguments. Reading runs the JSON through small checking helpers into StationTransitMapData and
 * an optional common region, and the outer function turns the JSON library's own errors into
 * std::invalid_argument. Building goes the other way: data and localized labels become one ordered
 * JSON object, which is dumped, escaped for a script element and set into the page as the constant
 * D. The page's script reads D by member name, so a renamed member has to change in both places.
 */
#include "aerospace/station_transits/station_transit_map_html.h"

#include <cmath>
#include <stdexcept>

#include "common/l10n/app_localizations.h"

namespace orvane::aerospace {

namespace {

using common::GeoPoint;
using nlohmann::json;
using nlohmann::ordered_json;

// Latitude comes first, the order Leaflet expects in a coordinate array; GeoJSON has it the other
// way round.
ordered_json pointJson(const GeoPoint& point) { return ordered_json::array({point.latitude, point.longitude}); }

// An empty vector gives [] and not null, so the script can hand the result to L.polyline without a
// test.
ordered_json pointsJson(const std::vector<GeoPoint>& points) {
  ordered_json list = ordered_json::array();
  for (const GeoPoint& point : points) list.push_back(pointJson(point));
  return list;
}

// JSON inside a script element: "</" would end the element early (a station
// name such as "</script>"), and the two line separators end a JS string.
std::string scriptSafe(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // In a JSON string "\/" is a legal escape of "/", so the parsed text is unchanged: "</b>" is
    // written as "<\/b>". The extra step skips the slash that has just been written.
    if (text[i] == '<' && i + 1 < text.size() && text[i + 1] == '/') {
      out += "<\\/";
      ++i;
    } else if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0) {
      // The two separators share their first two UTF-8 bytes and differ in the third, A8 for
      // U+2028 and A9 for U+2029. A three-byte match guarantees that text[i + 2] exists.
      out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Accepts integers as well as fractions. Longitude only has to be finite, so 190 passes, while a
// latitude of 90.5 throws.
GeoPoint pointFrom(const json& value, const char* member) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    throw std::invalid_argument(std::string("station transit map: ") + member +
                                " is not a [latitude, longitude] pair");
  }
  const GeoPoint point{value[0].get<double>(), value[1].get<double>()};
  if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude) || std::abs(point.latitude) > 90) {
    throw std::invalid_argument(std::string("station transit map: ") + member + " is not a position on Earth");
  }
  return point;
}

// A missing or null member is an empty list, but a single bad point rejects the whole list. The
// error names the list, not the position in it.
std::vector<GeoPoint> pointsFrom(const json& arguments, const char* member) {
  const auto found = arguments.find(member);
  if (found == arguments.end() || found->is_null()) return {};
  if (!found->is_array()) throw std::invalid_argument(std::string("station transit map: ") + member + " is not a list");
  std::vector<GeoPoint> points;
  for (const json& value : *found) points.push_back(pointFrom(value, member));
  return points;
}

// Returns a reference into `arguments`, which must outlive it. A null member counts as present
// here and is turned down by the caller's type check.
const json& required(const json& arguments, const char* member) {
  const auto found = arguments.find(member);
  if (found == arguments.end()) throw std::invalid_argument(std::string("station transit map: ") + member + " is missing");
  return *found;
}

}  // namespace

ordered_json stationTransitMapObject(const StationTransitMapData& data, const common::AppLocalizations& messages,
                                     const std::optional<SimultaneousRegion>& region) {
  // Without a region the strict text is still filled in, but the page does not use it because
  // simultaneousRegion is null. A region with strict false and windowMinutes 10 gets the window
  // text with 10 as its minutes.
  const std::string simultaneousLabel =
      !region || region->strict
          ? messages.message("station_transits_strict_region")
          : messages.formatMessage("station_transits_window_region",
                                   {{"minutes", static_cast<std::int64_t>(region->windowMinutes)}});
  ordered_json object;
  // Null rather than [] marks an absent region: the script tests the member for truth, and an
  // empty array is true in JavaScript. The same holds for corridorPolygon below.
  object["simultaneousRegion"] = region ? pointsJson(region->polygon) : ordered_json(nullptr);
  object["simultaneousLabel"] = simultaneousLabel;
  object["stationName"] = data.stationName;
  object["observerLabel"] = messages.message("station_map_tooltip_observer");
  object["transitCenterLabel"] = messages.message("station_map_tooltip_transit_center");
  object["shootableBandLabel"] = messages.message("station_map_tooltip_shootable_band");
  object["centerLineLabel"] = messages.message("station_map_tooltip_center_line");
  object["observer"] = pointJson(data.observer);
  object["subpoint"] = pointJson(data.subpoint);
  object["track"] = pointsJson(data.track);
  object["center"] = data.center ? pointJson(*data.center) : ordered_json(nullptr);
  object["corridorPolygon"] = data.corridorPolygon ? pointsJson(*data.corridorPolygon) : ordered_json(nullptr);
  object["corridorCenter"] = pointsJson(data.corridorCenter);
  object["corridorBorderA"] = pointsJson(data.corridorBorderA);
  object["corridorBorderB"] = pointsJson(data.corridorBorderB);
  object["live"] = !data.hasPass;
  return object;
}

std::string buildStationTransitMapHtml(const StationTransitMapData& data, const common::AppLocalizations& messages,
                                       const std::optional<SimultaneousRegion>& region,
                                       const std::string& tileUrlTemplate) {
  const std::string object = scriptSafe(stationTransitMapObject(data, messages, region).dump());
  // Dumping the template as JSON yields a quoted string literal, which is why the script has no
  // quotes of its own around it. dump() throws on text that is not valid UTF-8, and that error
  // reaches the caller.
  const std::string tileUrl = scriptSafe(json(tileUrlTemplate).dump());
  // The page is three raw strings with D and the tile address between them; the bracket of
  // "L.tileLayer(" is page text, while the one after it closes the raw string. For the first view
  // a common region wins over the live view, and the live view over fitting the pass. With a
  // corridor that fit leaves out the track, which would otherwise zoom the map far out.
  // updateStation expects an object with "subpoint" and "track", points in the same order as in D.
  return R"HTML(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1.0, maximum-scale=2.0">
<link rel="stylesheet" href="qrc:/web/leaflet/leaflet.css">
<script src="qrc:/web/leaflet/leaflet.js"></script>
<style>
html, body, #map { height: 100%; margin: 0; background: #0b0b0f; }
.station-icon {
  width: 30px; height: 30px; border-radius: 15px; background: #0a84ff; color: #fff;
  border: 2px solid #fff; display: flex; align-items: center; justify-content: center;
  font: 800 10px -apple-system, system-ui, sans-serif; box-shadow: 0 1px 4px rgba(0, 0, 0, 0.45);
}
</style>
</head>
<body>
<div id="map"></div>
<script>
const D = )HTML" + object +
         R"HTML(;
const map = L.map('map', { zoomControl: true, attributionControl: true });
L.tileLayer()HTML" + tileUrl +
         R"HTML(, { maxZoom: 13, subdomains: 'abc', attribution: '© OpenStreetMap' }).addTo(map);
const trackLine = L.polyline(D.track, { color: '#64d2ff', weight: 3, opacity: 0.9 }).addTo(map);
const stationIcon = L.divIcon({
  className: '', html: '<div class="station-icon">SAT</div>', iconSize: [34, 34], iconAnchor: [17, 17]
});
const station = L.marker(D.subpoint, { icon: stationIcon }).addTo(map).bindTooltip(D.stationName);
L.circleMarker(D.observer, { radius: 6, color: '#fff', weight: 2, fillColor: '#34c759', fillOpacity: 1 })
  .addTo(map).bindTooltip(D.observerLabel);
if (D.center) {
  L.circleMarker(D.center, { radius: 6, color: '#fff', weight: 2, fillColor: '#ff9f0a', fillOpacity: 1 })
    .addTo(map).bindTooltip(D.transitCenterLabel);
  L.polyline([D.observer, D.center], { color: '#ff9f0a', weight: 2, opacity: 0.85, dashArray: '5,6' }).addTo(map);
}
if (D.corridorPolygon) {
  L.polygon(D.corridorPolygon, { color: '#30d158', weight: 1, fillColor: '#30d158', fillOpacity: 0.24 })
    .addTo(map).bindTooltip(D.shootableBandLabel);
  L.polyline(D.corridorCenter, { color: '#ff453a', weight: 4, opacity: 0.95 }).addTo(map).bindTooltip(D.centerLineLabel);
  for (const border of [D.corridorBorderA, D.corridorBorderB]) {
    L.polyline(border, { color: '#fff', weight: 2, opacity: 0.9, dashArray: '6,5' }).addTo(map);
  }
}
if (D.simultaneousRegion) {
  L.polygon(D.simultaneousRegion, { color: '#30d158', weight: 2, fillColor: '#30d158', fillOpacity: 0.55 })
    .addTo(map).bindTooltip(D.simultaneousLabel);
}
if (D.simultaneousRegion) {
  map.fitBounds(L.latLngBounds(D.simultaneousRegion).pad(0.5), { maxZoom: 17 });
} else if (D.live) {
  map.setView(D.subpoint, 5);
} else {
  const points = [D.observer];
  if (D.center) points.push(D.center);
  if (D.corridorPolygon) {
    points.push(...D.corridorPolygon);
  } else {
    points.push(D.subpoint, ...D.track);
  }
  map.fitBounds(L.latLngBounds(points).pad(0.2));
}
function updateStation(update) {
  station.setLatLng(update.subpoint);
  trackLine.setLatLngs(update.track);
  map.panTo(update.subpoint, { animate: true, duration: 0.5 });
}
</script>
</body>
</html>
)HTML";
}

namespace {

// stationName, observer and subpoint are required; the other members may be absent. A wrongly
// typed flag or number leaves here as a JSON exception, so callers go through
// stationTransitMapFromJson.
std::pair<StationTransitMapData, std::optional<SimultaneousRegion>> readStationTransitMap(const json& arguments) {
  if (!arguments.is_object()) throw std::invalid_argument("station transit map: the data is not an object");
  StationTransitMapData data;
  const json& name = required(arguments, "stationName");
  if (!name.is_string()) throw std::invalid_argument("station transit map: stationName is not a text");
  data.stationName = name.get<std::string>();
  data.observer = pointFrom(required(arguments, "observer"), "observer");
  data.subpoint = pointFrom(required(arguments, "subpoint"), "subpoint");
  data.track = pointsFrom(arguments, "track");
  data.corridorCenter = pointsFrom(arguments, "corridorCenter");
  data.corridorBorderA = pointsFrom(arguments, "corridorBorderA");
  data.corridorBorderB = pointsFrom(arguments, "corridorBorderB");
  if (const auto center = arguments.find("center"); center != arguments.end() && !center->is_null()) {
    data.center = pointFrom(*center, "center");
  }
  // Null is tested here because pointsFrom would turn it into an empty list, and a set but empty
  // polygon would be written as [] and taken by the page for a corridor.
  if (const auto polygon = arguments.find("corridorPolygon"); polygon != arguments.end() && !polygon->is_null()) {
    data.corridorPolygon = pointsFrom(arguments, "corridorPolygon");
  }
  // The default applies only when the member is absent; a null or a text in its place throws.
  data.hasPass = arguments.value("pass", false);
  std::optional<SimultaneousRegion> region;
  if (const auto found = arguments.find("simultaneousRegion"); found != arguments.end() && !found->is_null()) {
    if (!found->is_object()) throw std::invalid_argument("station transit map: simultaneousRegion is not an object");
    // A region that does not say otherwise is read as strict, with a window of 0 minutes.
    region = SimultaneousRegion{.polygon = pointsFrom(*found, "polygon"),
                                .strict = found->value("strict", true),
                                .windowMinutes = found->value("windowMinutes", 0)};
  }
  return {std::move(data), std::move(region)};
}

}  // namespace

std::pair<StationTransitMapData, std::optional<SimultaneousRegion>> stationTransitMapFromJson(
    const json& arguments) {
  // The helpers' std::invalid_argument is not a JSON exception and passes through with its own
  // message.
  try {
    return readStationTransitMap(arguments);
  } catch (const json::exception& error) {
    // A member of the wrong type ("pass", "strict", "windowMinutes").
    throw std::invalid_argument(std::string("station transit map: ") + error.what());
  }
}

}  // namespace orvane::aerospace
