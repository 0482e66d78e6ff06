#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"
#include "map/overlays/core/map_marker.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// The script calls the Google map page takes. Texts are single-quoted
// literals, numbers the shortest text that reads back the same (whole reals
// keep ".0"), points given already in the page's datum.

QString googleNumber(double value);

QString initGoogleMapCall(const QString& key, common::GeoPoint centre, double zoom, const std::string& mapType,
                          const std::optional<std::string>& style);
QString setMapTypeCall(const std::string& mapType);
QString setMapStyleCall(const std::optional<std::string>& style);
QString setMyLocationCall(common::GeoPoint point);
QString clearMyLocationCall();
QString moveToCall(common::GeoPoint point);

// The camera's field-of-view fan as the page draws it.
struct CameraFan {
  double screenDirectionDeg = 0;  // camera direction less the map bearing
  double halfAngleDeg = 0;
  double lengthPx = 0;
};
// The fan of a camera aimed at `directionDeg` with `focalMm` over a sensor
// dimension (its width, or height in portrait) on a map turned by
// `bearingDeg`: half the angle of view (the full angle clamped to 0.3..170
// degrees) and a length growing with the logarithm of the focal length
// (74 px at 10 mm to 250 px at 3000 mm).
CameraFan cameraFanGeometry(double directionDeg, double bearingDeg, double focalMm, double sensorDimensionMm);
// The focal length (mm) whose full angle of view is 2 × halfAngleDeg (clamped
// to 0.3..170 degrees) over the sensor dimension.
double focalForFanHalfAngle(double halfAngleDeg, double sensorDimensionMm);
// setFan(true, ...) for a fan at the pin with the colour "#rrggbb"; with no
// fan the fixed off call.
QString setFanCall(const std::optional<common::GeoPoint>& pin, double directionDeg,
                   const std::optional<CameraFan>& fan, const std::string& colour);

// Converts a WGS-84 point to the page's datum.
using PagePoint = std::function<common::GeoPoint(common::GeoPoint)>;

// {"polylines": [...], "polygons": [...]} with points through `toPage`.
std::string googleVectorsJson(const std::vector<MapPolyline>& polylines, const std::vector<MapPolygon>& polygons,
                              const PagePoint& toPage);
// The JSON array of the polygons.
std::string googlePolygonsJson(const std::vector<MapPolygon>& polygons, const PagePoint& toPage);
QString setVectorsCall(const std::string& json);
QString setDayNightVectorsCall(const std::string& json);
// The call with no lines.
QString clearEphemerisLinesCall();

// Marker calls of the page: addMarker(id, lat, lng, title, image, width,
// height, anchorX, anchorY, zIndex, draggable, handleDx, handleDy,
// handleRadius) with the anchor and the drag handle in pixels (see
// markerSendGeometry), moveMarker(id, lat, lng), removeMarker(id).
QString addGoogleMarkerCall(const MapMarker& marker, common::GeoPoint pagePoint, const QString& imageDataUrl);
QString moveGoogleMarkerCall(const std::string& id, common::GeoPoint pagePoint);
QString removeGoogleMarkerCall(const std::string& id);

// Camera calls: animateTo or moveTo(lat, lng, zoom or null) with the zoom
// limited to the page's 0..21; setZoom(zoom); setZoomAround(zoom, lat or
// null, lng or null, animate).
QString googleCameraCall(common::GeoPoint pagePoint, std::optional<double> zoom, bool animate);
QString setGoogleZoomCall(double zoom);
QString setZoomAroundCall(double zoom, const std::optional<common::GeoPoint>& pageFocus, bool animate);

// Tile overlay calls: addTileOverlay(id, template, maxZoom, opacity, zIndex)
// and addFetchTileOverlay(id, opacity, zIndex); opacity limited to 0..1.
QString addTileOverlayCall(const std::string& id, const std::string& urlTemplate, int maxZoom, double opacity,
                           int zIndex);
QString addFetchTileOverlayCall(const std::string& id, double opacity, int zIndex);

}  // namespace orvane::map
