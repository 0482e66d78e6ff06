#pragma once

namespace orvane::common::inline sky {

// A direction on the sky.
struct SkyDirection {
  double azimuth = 0;   // degrees clockwise from north
  double altitude = 0;  // degrees above the horizon
  bool operator==(const SkyDirection&) const = default;
};

}  // namespace orvane::common::sky
