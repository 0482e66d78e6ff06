#pragma once

#include <string_view>

#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

// The comets of the Minor Planet Center's one-line elements file: each line of
// 100 characters or more read by its fixed columns (perihelion year, month and
// day with fraction, q, e, ω, Ω, i, H, K, then the designation and name from
// position 102 to 158), stored under the designation key of its name; a later
// line replaces an earlier one of the same key. H and K are 8 and 10 where
// their columns are blank. A line that ends before the name, has no name or
// whose fields do not read is skipped; the reader never throws.
CometElementsTable parseMpcCometElements(std::string_view text);

}  // namespace orvane::planning
