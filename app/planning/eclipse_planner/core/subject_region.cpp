/*
 * Maps exposure priorities to the subjects to meter, and pointer input on the feedback photo to
 * regions. Pixel positions pass through photoPoint first, because the tap and drag functions work
 * in fractions of the photo.
 */
#include "planning/eclipse_planner/core/subject_region.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {
namespace {

bool holds(const common::ExposurePrioritySet& set, common::TimelapseExposurePriority priority) {
  return std::find(set.begin(), set.end(), priority) != set.end();
}

// NaN and infinities become 0; clamp alone would let NaN through.
double unit(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; }

}  // namespace

const char* protectedSubjectLabelKey(ProtectedSubject subject) {
  switch (subject) {
    case ProtectedSubject::sun: return "body_sun";
    case ProtectedSubject::moon: return "body_moon";
    case ProtectedSubject::user: return "adaptive_tl_priority_foreground";
  }
  return "body_sun";
}

std::vector<ProtectedSubject> protectedSubjects(const common::ExposurePrioritySet& priorities) {
  using P = common::TimelapseExposurePriority;
  std::vector<ProtectedSubject> subjects;
  if (holds(priorities, P::sun)) subjects.push_back(ProtectedSubject::sun);
  if (holds(priorities, P::moon)) subjects.push_back(ProtectedSubject::moon);
  if (holds(priorities, P::foregroundDetail)) subjects.push_back(ProtectedSubject::user);
  return subjects;
}

double feedbackPhotoAspect(std::optional<int> width, std::optional<int> height) {
  if (!width || !height || *height == 0) return 1.5;
  return static_cast<double>(*width) / *height;
}

PhotoPoint photoPoint(double x, double y, double width, double height) {
  return {width > 0 ? unit(x / width) : 0.0, height > 0 ? unit(y / height) : 0.0};
}

SubjectRegion regionForTap(PhotoPoint tap) {
  const double limit = 1 - kTapRegionSize;
  // The corner is clamped, not the size, so a tap near an edge still gives a full region: x 0.95
  // gives left 0.87, cut to 0.84, and the region spans 0.84 to 1.
  const double left = std::clamp(tap.x - kTapRegionSize / 2, 0.0, limit);
  const double top = std::clamp(tap.y - kTapRegionSize / 2, 0.0, limit);
  return {left, top, left + kTapRegionSize, top + kTapRegionSize};
}

std::optional<SubjectRegion> regionForDrag(PhotoPoint start, PhotoPoint now) {
  // One short axis is enough to refuse, so a purely horizontal drag gives no region.
  if (std::abs(start.x - now.x) < kDragThreshold || std::abs(start.y - now.y) < kDragThreshold) return std::nullopt;
  return SubjectRegion{std::min(start.x, now.x), std::min(start.y, now.y), std::max(start.x, now.x),
                       std::max(start.y, now.y)};
}

}  // namespace orvane::planning
