#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"

class QWidget;

namespace orvane::viewfinder {

// A direction on the sky, degrees: azimuth from north, altitude.
struct EmbeddedSkyAim {
  double azimuthDegrees = 0;
  double altitudeDegrees = 0;
};

// What a page that embeds a small sky-only viewfinder asks it to show. A new
// key makes a new viewfinder; the same key hands the open one the new values.
struct EmbeddedSkyViewRequest {
  std::string key;
  // The viewpoint; none: the page's own (the camera pin).
  std::optional<common::GeoPoint> location;
  // The view keeps this direction; none: it turns with the view's requests.
  std::optional<EmbeddedSkyAim> aim;
  double focalLengthMm = 50;
  // The view may show the live aircraft.
  bool showLiveAircraft = false;
  // The page restores and saves the chosen background (a sky-only page has
  // none to show, so it only keeps the setting).
  bool persistBackground = false;
};

// The viewfinder reduced to the sky for `request`, held by a host that keeps
// the page across the embedding page's rebuilds.
QWidget* buildEmbeddedSkyView(const EmbeddedSkyViewRequest& request, QWidget* parent);

}  // namespace orvane::viewfinder
