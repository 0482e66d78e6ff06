#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/bodies/core/small_body_elements.h"
#include "weather/bodies/core/small_body_position.h"

namespace orvane::weather {

// One row of a filtered list: the asteroid and its position at the list's instant.
struct SmallBodyRow {
  SmallBodyElements elements;
  SmallBodyPosition position;
};

// The most rows a filtered list keeps.
inline constexpr std::size_t kSmallBodyRowLimit = 60;

// The query (trimmed, lower case) equals the id or the lower-cased name.
bool isExactSmallBodyMatch(const SmallBodyElements& elements, std::string_view query);
// The row order for a trimmed, lower-cased query: with a query exact matches
// first, without one the brighter first; ties to the smaller number.
bool compareSmallBodyRows(const SmallBodyRow& a, const SmallBodyRow& b, std::string_view query);

// The asteroids of the classes (all when the set is empty) whose search text
// holds the query, positioned at the instant, ordered, at most 60.
std::vector<SmallBodyRow> filterSmallBodies(const SmallBodyCatalogue& catalogue,
                                            const std::set<std::string, std::less<>>& classes, std::string_view query,
                                            const base::DateTime& instant);

}  // namespace orvane::weather
