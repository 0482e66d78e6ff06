#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "home/search/sky_objects/core/sky_object_hit.h"
#include "home/sky_search/core/sky_match.h"

namespace orvane::home {

// How strongly a query (a search key) matched names and aliases (search keys
// too): exact on a name, alias on an alias, else prefix, contains or related
// (nothing matched). A query of digits only is exact for a designation made of
// letters, optional zeros and those digits with no digit after them ("M31" for
// "31") and contains a name only where it does not follow another digit.
SkyMatchKind matchPriorityOf(const std::vector<std::string>& names, const std::vector<std::string>& aliases,
                             std::string_view q);

// The rank of a hit that matched with `priority`: its category (0 Sun, Moon
// and planets; 1 constellation; 2 meteor shower; 3 star; 4 deep-sky object;
// 5 Milky-Way core; 6 comet; 7 asteroid) and its magnitude (infinity without).
SkyMatch skyHitRankOf(const SkyObjectHit& hit, SkyMatchKind priority);

}  // namespace orvane::home
