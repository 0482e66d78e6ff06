#pragma once

#include <vector>

#include "planning/measure/core/photo_edge_map.h"
#include "planning/measure/core/photo_edge_subject.h"
#include "planning/measure/core/photo_point.h"

namespace orvane::planning {

// What a line fitted to the subject measures.
enum class SubjectLineRole { height, width };

struct SubjectLine {
  SubjectLineRole role = SubjectLineRole::height;
  PhotoPoint start;
  PhotoPoint end;

  friend bool operator==(const SubjectLine&, const SubjectLine&) = default;
};

// The lines that outline a detected subject, each snapped to the edges: first
// the height line up the middle from the foot to the top (the one to select),
// then width lines just above the foot, at 35 % and at 70 % of the height.
std::vector<SubjectLine> subjectAnnotationLines(const SubjectBox& box, const PhotoEdgeMap& map);

}  // namespace orvane::planning
