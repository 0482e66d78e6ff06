#include "planning/measure/core/photo_edge_annotation.h"

#include <array>

#include "planning/measure/core/photo_edge_snap.h"

namespace orvane::planning {

std::vector<SubjectLine> subjectAnnotationLines(const SubjectBox& box, const PhotoEdgeMap& map) {
  std::vector<SubjectLine> lines;
  const auto add = [&](SubjectLineRole role, PhotoPoint start, PhotoPoint end) {
    snapLineToEdges(map, start, end);
    lines.push_back({role, start, end});
  };
  const double centre = (box.left + box.right) / 2;
  add(SubjectLineRole::height, {centre, box.bottom}, {centre, box.top});
  const double tall = box.bottom - box.top;
  // The lowest width line stands just above the foot: on the subject, not on
  // the ground line.
  for (const double f : std::array{0.0, 0.35, 0.7}) {
    const double y = box.bottom - (f == 0 ? 0.03 : f) * tall;
    add(SubjectLineRole::width, {box.left, y}, {box.right, y});
  }
  return lines;
}

}  // namespace orvane::planning
