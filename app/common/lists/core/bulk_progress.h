#pragma once

#include <string>

namespace orvane::common::inline lists {

// From this many items on a bulk operation shows its progress dialog.
inline constexpr int kBulkProgressMinItems = 10;

// The bar's value for (done, total): done / max(total, 1), within 0 .. 1.
double bulkProgressFraction(int done, int total);

// The line under the bar: done, " / ", max(total, 1).
std::string bulkProgressText(int done, int total);

}  // namespace orvane::common::lists
