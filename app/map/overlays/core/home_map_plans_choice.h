#pragma once

namespace orvane::map {

// Which saved plans the home map shows as plan shots, and from which dates.
// Stored by member name (home_map_layer_flags.h).
enum class HomeMapPlansScope { currentFolder, all };
enum class HomeMapPlansRange { all, pastYear, thisMonth, nextMonth, nextYear, future };

}  // namespace orvane::map
