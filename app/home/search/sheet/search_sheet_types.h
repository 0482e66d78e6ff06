#pragma once

// The shared types the search sheet lists: places (with the open search's
// updates) and sky-object hits.
#include "home/search/core/place_result.h"
#include "home/search/open_geocoder_search.h"
#include "home/search/sky_objects/core/sky_object_hit.h"
