#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

// The comets of the observation service's comet list worth listing for a
// magnitude limit: each active comet whose current magnitude is below the
// limit, or whose peak magnitude is below it on a peak date 0 to 550 whole
// days after `now`, in the list's order, with its elements from `elements`
// (looked up by its designation, its name and the name before "-") and H and
// K fitted through its current magnitude and its perihelion (else peak)
// magnitude on those elements (8 and 10 without elements). Malformed entries are skipped.
// None when the answer is not a map with an "objects" list; a text that is no
// JSON throws CometDataError naming `source`.
std::optional<std::vector<CometEntry>> parseCometList(std::string_view text, std::string_view source,
                                                      double magnitudeLimit, const base::DateTime& now,
                                                      const CometElementsTable* elements);

}  // namespace orvane::planning
