#pragma once

namespace orvane::user_data {

// The direction of a list's sort; stored as "ascending" or "descending".
enum class SortDirection { ascending, descending };

}  // namespace orvane::user_data
