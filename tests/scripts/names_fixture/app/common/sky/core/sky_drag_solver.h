#pragma once

#include <functional>

namespace orvane::common::inline sky {

class SkyView;

// The topics' inline namespaces share orvane::common, so this clashes with sky_appearance.h.
struct SkyDirection {
  double azimuth = 0;
  double altitude = 0;
};

using BodyPosition = std::function<SkyDirection(double)>;

}  // namespace orvane::common::sky
