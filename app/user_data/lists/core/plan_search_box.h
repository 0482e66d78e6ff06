#pragma once

namespace orvane::user_data {

// An area of the map, edges in degrees (WGS-84); the landmark plan query asks
// for plans whose camera lies inside one. West and east are not wrapped.
struct PlanSearchBox {
  double south = 0;
  double north = 0;
  double west = 0;
  double east = 0;

  bool operator==(const PlanSearchBox&) const = default;
};

}  // namespace orvane::user_data
