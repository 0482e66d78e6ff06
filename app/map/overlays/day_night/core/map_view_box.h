#pragma once

namespace orvane::map {

// A box of the map view in degrees. West and east are not wrapped: a view
// centred near the antimeridian may have west below -180 or east above 180;
// east is always greater than west.
struct MapViewBox {
  double south = 0;
  double north = 0;
  double west = 0;
  double east = 0;

  // Exact comparison of all four values.
  friend bool operator==(const MapViewBox&, const MapViewBox&) = default;
};

}  // namespace orvane::map
