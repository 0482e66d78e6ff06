#pragma once

#include <string>

namespace orvane::viewfinder {

// The terrain a view needs, as the scene loading asks for it: the box the
// view fan covers (degrees, widened by 0.015 and held within +-85 and +-180),
// the fan's near and far distance (metres), heading and half-width (degrees).
struct ViewLoadRequest {
  std::string key;
  double south = 0;
  double north = 0;
  double west = 0;
  double east = 0;
  double nearDistance = 30'000;
  double farDistance = 0;
  double heading = 0;
  double halfWidth = 0;
};

// "view:" then latitude x 100, longitude x 100, heading / 2, pitch / 2
// (degrees) and distance / 10,000 (metres), each rounded (halves away from
// zero) and joined by ":".
std::string viewLoadKey(double latitude, double longitude, double heading, double pitch, double distance);

// The box as text: south..north, west..east, each with exactly 4 decimals
// ("46.1234..46.5678, 7.0000..7.9000").
std::string viewLoadBoxText(const ViewLoadRequest& request);

}  // namespace orvane::viewfinder
