#pragma once

#include <utility>
#include <vector>

#include "camera/search/discovered_camera.h"

namespace orvane::camera {

// The latest complete list of each sweep of one search, by the link it
// sweeps, in the order the links first reported.
using SweepReports = std::vector<std::pair<CameraLink, std::vector<DiscoveredCamera>>>;

// Keeps `cameras` as the latest list of the `link` sweep (replacing its
// previous one) and answers the merged list: the stored lists in the order
// their links first reported, each in its own order, every camera once by
// its saved-camera id (the first one wins).
std::vector<DiscoveredCamera> mergeSweepReports(SweepReports& reports, CameraLink link,
                                                std::vector<DiscoveredCamera> cameras);

}  // namespace orvane::camera
