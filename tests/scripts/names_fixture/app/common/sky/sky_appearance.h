#pragma once

namespace orvane::common::inline sky {

class SkyView;  // a forward declaration is no definition

// A direction on the sky, a second time.
struct SkyDirection {
  double azimuth = 0;
  double altitude = 0;
};

}  // namespace orvane::common::sky
