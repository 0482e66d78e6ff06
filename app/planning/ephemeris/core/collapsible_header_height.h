#pragma once

namespace orvane::planning {

// The heights of the three text lines of the ephemeris page's collapsible
// header, logical pixels: the title row's line at the base size, a small line
// (0.72 × base) and a large line (1.15 × base).
struct CollapsibleHeaderLines {
  double title = 0;
  double small = 0;
  double large = 0;
};

// The title row never counts less than this, logical pixels.
inline constexpr double kCollapsibleHeaderMinTitle = 38;
// What stays of the header once it is fully collapsed.
inline constexpr double kCollapsibleHeaderFolded = 4;

// The header's height at the collapse progress (0 = open): the full height
// (t + 2s + l + 24, t at least 38) up to a progress of 1, shrinking linearly to
// 4 px at 2 and staying there.
double collapsibleHeaderHeight(CollapsibleHeaderLines lines, double progress);

}  // namespace orvane::planning
