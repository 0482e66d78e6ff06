#pragma once

#include <optional>
#include <string>

#include <QWidget>
#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "map/surface/home_map_selection.h"

namespace orvane::map {

// Where a new marker goes and what it is first called: the selected pin's
// location, else the selected location's point, else the map centre (none
// without a map view); the selected location's title unless it is the
// placeholder "Selected point".
struct MarkerFromSelection {
  std::optional<common::GeoPoint> point{};
  std::string title{};
  MarkerPositionSource source = MarkerPositionSource::mapCenter;
};
MarkerFromSelection markerFromSelection();

// "cameraPin", "mapCenter", "scenePin" or "selectedPoint".
std::string_view markerPositionSourceName(MarkerPositionSource source);

// The home page's "add marker" action: opens the marker editor at the
// current selection; says that the map is not ready when there is no point,
// and, once a marker is saved, clears the home selection and confirms it.
QCoro::Task<> addMarkerFromSelection(QWidget* context);

}  // namespace orvane::map
