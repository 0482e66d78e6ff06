/*
 * Keeps a line set to a single reference line, which is dropped and built anew rather than moved.
 */
#include "planning/measure/measure_height_page_state.h"

#include <algorithm>

namespace orvane::planning {

void addReferenceLine(MeasureLineSet& set, ImageFraction start, ImageFraction end) {
  // Lines of other roles stay. Erasing first keeps the fixed id below from naming two reference
  // lines.
  std::erase_if(set.lines, [](const MeasureLine& l) { return l.role == MeasureLineRole::reference; });
  set.lines.push_back({.id = "reference",
                       .number = 0,
                       .role = MeasureLineRole::reference,
                       .start = start,
                       .end = end,
                       .colour = 0xFFFFC400,
                       .hidden = false});
  set.select("reference");
}

}  // namespace orvane::planning
