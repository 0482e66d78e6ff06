#pragma once

// The shared types the search sheet lists: places (with the open search's
// updates) and sky-object hits.
#include "home/search/core/place_result.h"
#include "home/search/open_geocoder_search.h"

#include <string>

namespace orvane::home {

// One hit of the sky-object search as the sheet lists and hands it over:
// its id ("body:moon", "star:Vega", ...) and display name. The search itself
// and the texts of its rows come through HomeSearchSheetPort.
struct SkyObjectHit {
  std::string id{};
  std::string name{};
};

}  // namespace orvane::home
