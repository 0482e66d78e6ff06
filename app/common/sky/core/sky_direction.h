#pragma once

namespace orvane::common::inline sky {

// A direction on the sky.
struct SkyDirection {
  double azimuth = 0;   // degrees clockwise from north
  double altitude = 0;  // degrees above the horizon
};

}  // namespace orvane::common::sky
