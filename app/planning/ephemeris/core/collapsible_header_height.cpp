#include "planning/ephemeris/core/collapsible_header_height.h"

#include <algorithm>

#include "planning/ephemeris/core/fitted_text_layout.h"

namespace orvane::planning {

double collapsibleHeaderHeight(CollapsibleHeaderLines lines, double progress) {
  const double t = std::max(lines.title, kCollapsibleHeaderMinTitle);
  const double g = tileFoldFactor(progress);
  // The title row with its 8 px gap, then the tile lines with their padding.
  return (t + 8) * g + kCollapsibleHeaderFolded + (2 * lines.small + lines.large + 10 + 4 + 2) * g;
}

}  // namespace orvane::planning
