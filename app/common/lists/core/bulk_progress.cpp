#include "common/lists/core/bulk_progress.h"

#include <algorithm>

namespace orvane::common::inline lists {

double bulkProgressFraction(int done, int total) {
  return std::clamp(static_cast<double>(done) / std::max(total, 1), 0.0, 1.0);
}

std::string bulkProgressText(int done, int total) {
  return std::to_string(done) + " / " + std::to_string(std::max(total, 1));
}

}  // namespace orvane::common::lists
