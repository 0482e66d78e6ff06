#include "planning/measure/core/photo_edge_annotation.h"

#include <array>

#include "planning/measure/core/photo_edge_snap.h"

namespace orvane::planning {

void annotateSubject(MeasureLineSet& set, const SubjectBox& box, const PhotoEdgeMap& map) {
  set.removeMeasuredLines();
  const auto add = [&](MeasureLineRole role, ImageFraction start, ImageFraction end) {
    addMeasureLine(set, role, start, end);
    snapLineToEdges(map, set.lines.back());
  };
  const double centre = (box.left + box.right) / 2;
  add(MeasureLineRole::height, {centre, box.bottom}, {centre, box.top});
  const std::string heightId = set.lines.back().id;
  const double tall = box.bottom - box.top;
  // The lowest width line stands just above the foot: on the subject, not on
  // the ground line.
  for (const double f : std::array{0.0, 0.35, 0.7}) {
    const double y = box.bottom - (f == 0 ? 0.03 : f) * tall;
    add(MeasureLineRole::width, {box.left, y}, {box.right, y});
  }
  set.select(heightId);
}

}  // namespace orvane::planning
