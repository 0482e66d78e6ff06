#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "home/search/sky_objects/core/sky_object_hit.h"
#include "home/search/sky_objects/core/sky_search_names.h"

namespace orvane::home {

// The first line of a hit's result row, in `locale`: a deep-sky object's
// translated or common name (else its designation), an asteroid's number and
// name, a comet's, shower's, constellation's, star's or body's name.
std::string skyTargetDisplayName(const SkyObjectHit& hit, std::string_view locale, const SkySearchNames& names);

// The second line: a deep-sky object's catalogue designations (up to three,
// "M31 · NGC224"), a constellation's abbreviation, a shower's code, else the
// label; none when it is empty or reads as the title.
std::optional<std::string> skyHitSubtitle(const SkyObjectHit& hit, std::string_view locale,
                                          const SkySearchNames& names);

}  // namespace orvane::home
