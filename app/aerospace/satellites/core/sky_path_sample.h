#pragma once

namespace orvane::aerospace {

// One point of a pass's sky path as the observer sees it.
struct SkyPathSample {
  double secondsFromRise = 0;
  double azimuth = 0;    // degrees, from north through east
  double elevation = 0;  // degrees, limited to 0..90
};

}  // namespace orvane::aerospace
