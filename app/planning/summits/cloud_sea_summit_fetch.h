#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

#include "planning/summits/core/cloud_sea_summit.h"

namespace orvane::planning {

// The card cache kind and network log source of the summit list.
inline constexpr const char* kCloudSeaSummitsCacheKind = "cloud_sea_mountains";

// The backend query of the enabled summits: up to 1000, by country, sort
// order and name, with only the keys the card reads.
std::string cloudSeaSummitsUrl();

// The enabled summits in the backend's order, through the card cache (7
// days; none with `force`). An answer that gives no summit for a fault (no
// JSON object, no list, only bad objects) is not kept and the last good list
// stands in for it. Never fails: without a list there are no summits; each
// dropped object is logged with its reason.
QCoro::Task<std::vector<CloudSeaSummit>> fetchCloudSeaSummits(bool force);

}  // namespace orvane::planning
