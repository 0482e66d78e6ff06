#pragma once

#include <optional>
#include <vector>

#include "common/settings/core/exposure_priorities.h"
#include "planning/exposure/core/frame_metering.h"

namespace orvane::planning {

// The feedback photo's regions are the meter's subject rectangles: fractions
// 0..1 of the photo's width and height.
using SubjectRegion = SubjectRect;

// The message key of a subject's label.
const char* protectedSubjectLabelKey(ProtectedSubject subject);

// The subjects the priorities meter, in subject order: sun, moon, and user
// for foreground detail.
std::vector<ProtectedSubject> protectedSubjects(const common::ExposurePrioritySet& priorities);

// Width over height of a photo of that size; 1.5 without a size or height.
double feedbackPhotoAspect(std::optional<int> width, std::optional<int> height);

// A point on the photo as fractions, each clamped to 0..1.
struct PhotoPoint {
  double x = 0;
  double y = 0;
};
PhotoPoint photoPoint(double x, double y, double width, double height);

// The side of a region a tap makes, as a fraction of the photo.
inline constexpr double kTapRegionSize = 0.16;
// The least movement on each axis before a drag draws a region.
inline constexpr double kDragThreshold = 0.02;

// The 0.16 × 0.16 region centred on the tap, moved inside the photo.
SubjectRegion regionForTap(PhotoPoint tap);

// The region a drag from `start` to `now` spans; none (keep the previous
// region) while either side is under kDragThreshold.
std::optional<SubjectRegion> regionForDrag(PhotoPoint start, PhotoPoint now);

}  // namespace orvane::planning
