#include "common/lists/core/action_tile_layout.h"

#include <algorithm>
#include <cmath>

namespace orvane::common::inline lists {

double visibleActionTiles(int count) { return count < 5 ? static_cast<double>(count) : 4.25; }

double actionTileWidth(int count, double availableWidth) {
  if (count <= 0 || !(availableWidth > 0)) return 0;
  const double visible = visibleActionTiles(count);
  const double gaps = (std::ceil(visible) - 1) * kActionTileGap;
  return std::max(0.0, (availableWidth - gaps) / visible);
}

}  // namespace orvane::common::lists
