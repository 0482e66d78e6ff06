#pragma once

#include <memory>
#include <vector>

#include "base/date_time.h"
#include "map/overlays/sky_and_alignment/core/catalog_star.h"

namespace orvane::planning {

// The packaged bright-star list with each star moved by its proper motion to
// the middle of the year of `time` (year + 0.5 − 2000 years after J2000.0),
// in catalogue order; null while the list is not loaded. The list of the last
// year asked is kept, so calls within one year share one list. UI thread only.
std::shared_ptr<const std::vector<map::CatalogStar>> starsAtEpoch(const base::DateTime& time);

}  // namespace orvane::planning
