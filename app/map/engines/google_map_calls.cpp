/*
 * Builds the script calls that drive a Google map page, as text for the caller to run. Some are
 * assembled by call() from arguments already written as script, others by googleCall from typed
 * values. Shapes take one more step: they become JSON text first, which then travels inside a call
 * as a quoted string. The vector builders convert coordinates through `toPage`, while the other
 * calls write the points they are given, so their callers must convert beforehand where the page
 * needs it.
 */
#include "map/engines/google_map_calls.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <nlohmann/json.hpp>

#include <QStringList>

#include "common/format/js_string.h"
#include "map/engines/core/marker_send.h"
#include "map/engines/core/page_script.h"
#include "map/engines/themed_google_map_style.h"
#include "map/surface/core/weather_map_script.h"

namespace orvane::map {
namespace {

using Json = nlohmann::ordered_json;

// call() pastes its arguments unchanged, so free text has to pass through here first.
QString quoted(const std::string& text) { return common::quoteJsString(QString::fromStdString(text)); }

// name(a, b, ...): joined, not formatted, so no argument text is read as a
// placeholder.
QString call(const char* name, const QStringList& arguments) {
  return QString::fromLatin1(name) + QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
}

double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double toDegrees(double radians) { return radians * 180.0 / std::numbers::pi; }

Json pointJson(common::GeoPoint point) {
  Json json = Json::object();
  json["lat"] = point.latitude;
  json["lng"] = point.longitude;
  return json;
}

Json pointsJson(const std::vector<common::GeoPoint>& points, const PagePoint& toPage) {
  Json json = Json::array();
  for (const common::GeoPoint& point : points) json.push_back(pointJson(toPage(point)));
  return json;
}

std::string colourText(std::uint32_t argb) { return googleColourText(common::ArgbColor{argb}); }
// The top byte is the alpha: 0x80FF0000 gives 128 / 255, about 0.5. It goes to the page as a field
// of its own beside the colour.
double opacity(std::uint32_t argb) { return static_cast<double>(argb >> 24) / 255.0; }

Json polygonJson(const MapPolygon& shape, const PagePoint& toPage) {
  Json json = Json::object();
  json["id"] = shape.id;
  json["strokeWidth"] = shape.strokeWidth;
  json["zIndex"] = static_cast<double>(shape.drawingOrder);
  json["strokeColor"] = colourText(shape.strokeColour);
  json["strokeOpacity"] = opacity(shape.strokeColour);
  json["fillColor"] = colourText(shape.fillColour);
  json["fillOpacity"] = opacity(shape.fillColour);
  Json holes = Json::array();
  // Holes go through the same conversion as the outer ring; otherwise they would shift against it.
  for (const auto& hole : shape.holes) holes.push_back(pointsJson(hole, toPage));
  json["holes"] = std::move(holes);
  json["points"] = pointsJson(shape.outerRing, toPage);
  return json;
}

QString page(const std::string& script) { return QString::fromStdString(script); }

}  // namespace

QString googleNumber(double value) { return QString::fromStdString(shortestReal(value)); }

QString initGoogleMapCall(const QString& key, common::GeoPoint centre, double zoom, const std::string& mapType,
                          const std::optional<std::string>& style) {
  // Without a style the page receives a bare null; quoted, it would be the text "null".
  return call("initGoogleMap", {common::quoteJsString(key), googleNumber(centre.latitude),
                                googleNumber(centre.longitude), googleNumber(zoom), quoted(mapType),
                                style ? quoted(*style) : QStringLiteral("null")});
}

QString setMapTypeCall(const std::string& mapType) { return call("setMapType", {quoted(mapType)}); }

QString setMapStyleCall(const std::optional<std::string>& style) {
  return call("setMapStyle", {style ? quoted(*style) : QStringLiteral("null")});
}

QString setMyLocationCall(common::GeoPoint point) {
  return QStringLiteral("setMyLocation(%1, %2)").arg(googleNumber(point.latitude), googleNumber(point.longitude));
}

QString clearMyLocationCall() { return QStringLiteral("clearMyLocation()"); }

QString moveToCall(common::GeoPoint point) {
  // The third argument is the place where googleCameraCall puts the zoom; here none is given.
  return QStringLiteral("moveTo(%1, %2, null)").arg(googleNumber(point.latitude), googleNumber(point.longitude));
}

CameraFan cameraFanGeometry(double directionDeg, double bearingDeg, double focalMm, double sensorDimensionMm) {
  const double angle =
      std::clamp(toDegrees(2.0 * std::atan(sensorDimensionMm / (2.0 * std::max(focalMm, 1e-9)))), 0.3, 170.0);
  const double f = std::clamp(focalMm, 10.0, 3000.0);
  // The length grows with the logarithm of the focal length, from 74 pixels at 10 mm to 250 at
  // 3000 mm; 50 mm gives about 124. The limits on `f` affect the length only, as the angle uses
  // the focal length as given.
  const double length = 74.0 + 176.0 * (std::log(f) - std::log(10.0)) / (std::log(3000.0) - std::log(10.0));
  // The first value is relative to the map's bearing and is not wrapped: direction 10 at bearing
  // 350 gives -340.
  return {directionDeg - bearingDeg, angle / 2.0, length};
}

double focalForFanHalfAngle(double halfAngleDeg, double sensorDimensionMm) {
  // The inverse of the angle in cameraFanGeometry, with the same limits: a half angle of 19.8
  // degrees and 36 mm give about 50 mm. The lower limit keeps the tangent below from being zero.
  const double angle = std::clamp(2.0 * halfAngleDeg, 0.3, 170.0);
  return sensorDimensionMm / (2.0 * std::tan(toRadians(angle) / 2.0));
}

QString setFanCall(const std::optional<common::GeoPoint>& pin, double directionDeg, const std::optional<CameraFan>& fan,
                   const std::string& colour) {
  if (!pin || !fan) return QStringLiteral("setFan(false,0,0,0,0,0,'')");
  // Both directions are sent: the one turned by the bearing, then the caller's own. The fan must
  // have been computed from the same `directionDeg`, or the two disagree.
  return call("setFan", {QStringLiteral("true"), googleNumber(pin->latitude), googleNumber(pin->longitude),
                         googleNumber(fan->screenDirectionDeg), googleNumber(directionDeg),
                         googleNumber(fan->halfAngleDeg), googleNumber(fan->lengthPx), quoted(colour)});
}

std::string googleVectorsJson(const std::vector<MapPolyline>& polylines, const std::vector<MapPolygon>& polygons,
                              const PagePoint& toPage) {
  Json lines = Json::array();
  for (const MapPolyline& line : polylines) {
    Json json = Json::object();
    json["id"] = line.id;
    json["width"] = line.width;
    json["zIndex"] = static_cast<double>(line.drawingOrder);
    json["color"] = colourText(line.colour);
    json["opacity"] = opacity(line.colour);
    json["points"] = pointsJson(line.points, toPage);
    lines.push_back(std::move(json));
  }
  Json shapes = Json::array();
  for (const MapPolygon& shape : polygons) shapes.push_back(polygonJson(shape, toPage));
  Json json = Json::object();
  json["polylines"] = std::move(lines);
  json["polygons"] = std::move(shapes);
  // dump() throws on text that is not valid UTF-8, so the shape ids must be valid UTF-8. The same
  // holds for googlePolygonsJson.
  return json.dump();
}

std::string googlePolygonsJson(const std::vector<MapPolygon>& polygons, const PagePoint& toPage) {
  Json shapes = Json::array();
  for (const MapPolygon& shape : polygons) shapes.push_back(polygonJson(shape, toPage));
  // The top level is the array itself, without the object that googleVectorsJson puts around its
  // two lists.
  return shapes.dump();
}

// The JSON is passed as one string literal, not as an object, so the page receives text.
QString setVectorsCall(const std::string& json) { return call("setVectors", {quoted(json)}); }

QString setDayNightVectorsCall(const std::string& json) { return call("setDayNightVectors", {quoted(json)}); }

QString clearEphemerisLinesCall() { return QStringLiteral("setEphemerisLines(null, 0, 0, \"[]\")"); }

QString addGoogleMarkerCall(const MapMarker& marker, common::GeoPoint pagePoint, const QString& imageDataUrl) {
  const MarkerSendGeometry g = markerSendGeometry(marker);
  // The arguments are positional, so their order has to match the page's addMarker. The position
  // comes from `pagePoint`, not from the marker, so the caller decides on the conversion.
  return page(googleCall("addMarker", {marker.id, pagePoint.latitude, pagePoint.longitude, markerHoverText(marker),
                                       imageDataUrl.toStdString(), g.width, g.height, g.anchorX, g.anchorY,
                                       static_cast<long long>(marker.drawingOrder), marker.draggable, g.handleDx,
                                       g.handleDy, g.handleRadius}));
}

QString moveGoogleMarkerCall(const std::string& id, common::GeoPoint pagePoint) {
  return page(googleCall("moveMarker", {id, pagePoint.latitude, pagePoint.longitude}));
}

QString removeGoogleMarkerCall(const std::string& id) { return page(googleCall("removeMarker", {id})); }

QString googleCameraCall(common::GeoPoint pagePoint, std::optional<double> zoom, bool animate) {
  // Both functions take the same arguments, so `animate` changes only the name. A missing zoom is
  // sent as an empty argument rather than left out.
  return page(googleCall(animate ? "animateTo" : "moveTo",
                         {pagePoint.latitude, pagePoint.longitude,
                          zoom ? PageArgument(googlePageZoom(*zoom)) : PageArgument()}));
}

QString setGoogleZoomCall(double zoom) { return page(googleCall("setZoom", {googlePageZoom(zoom)})); }

QString setZoomAroundCall(double zoom, const std::optional<common::GeoPoint>& pageFocus, bool animate) {
  // The focus is sent as two coordinates or two empty arguments, which keeps `animate` in fourth
  // place either way.
  return page(googleCall("setZoomAround", {googlePageZoom(zoom),
                                           pageFocus ? PageArgument(pageFocus->latitude) : PageArgument(),
                                           pageFocus ? PageArgument(pageFocus->longitude) : PageArgument(), animate}));
}

QString addTileOverlayCall(const std::string& id, const std::string& urlTemplate, int maxZoom, double opacity,
                           int zIndex) {
  // Opacity is limited to 0 to 1, so 1.4 is sent as 1.
  return page(googleCall("addTileOverlay", {id, urlTemplate, static_cast<long long>(maxZoom),
                                            std::clamp(opacity, 0.0, 1.0), static_cast<long long>(zIndex)}));
}

QString addFetchTileOverlayCall(const std::string& id, double opacity, int zIndex) {
  // Unlike addTileOverlayCall, this sends no URL template and no maximum zoom, so the page learns
  // only the id, the opacity and the stacking order.
  return page(
      googleCall("addFetchTileOverlay", {id, std::clamp(opacity, 0.0, 1.0), static_cast<long long>(zIndex)}));
}

}  // namespace orvane::map
