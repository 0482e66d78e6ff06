#pragma once

#include <set>
#include <string>

#include "common/settings/argb_color.h"

namespace orvane::common::inline sky {

// A marked direction on the sky chart of the transit and alignment pages
// ("sun", "moon", "sundog", "rainbow", "focus"). The chart owns the record;
// the sky-appearance functions build some of them.
struct SkyTargetMarker {
  std::string id;
  std::string label;
  double azimuth = 0;   // degrees
  double altitude = 0;  // degrees
  std::string icon;     // Material icon name
  ArgbColor color;
  std::set<std::string> tags;
};

}  // namespace orvane::common::sky
