/*
 * Checks how the parts of a photo to protect are chosen and marked. Priorities decide which
 * subjects can be marked, and a tap or drag in view pixels becomes a point in fractions of the
 * photo, then a rectangle in the same units. Points are clamped to the photo first, so the
 * resulting regions stay within 0 to 1.
 */
#include "planning/eclipse_planner/core/subject_region.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

using P = common::TimelapseExposurePriority;

// The edges come from sums and differences such as 0.5 - 0.08, which are not exact in binary, so
// they are compared with a tolerance.
void expectRegion(const SubjectRegion& actual, const SubjectRegion& expected) {
  EXPECT_NEAR(actual.left, expected.left, 1e-12);
  EXPECT_NEAR(actual.top, expected.top, 1e-12);
  EXPECT_NEAR(actual.right, expected.right, 1e-12);
  EXPECT_NEAR(actual.bottom, expected.bottom, 1e-12);
}

TEST(ProtectedSubjects, FollowThePrioritiesInSubjectOrder) {
  using Subjects = std::vector<ProtectedSubject>;
  // The result has its own fixed order: foreground detail is given first here but comes out last,
  // as the user's subject.
  EXPECT_EQ(protectedSubjects({P::foregroundDetail, P::moon, P::sun}),
            (Subjects{ProtectedSubject::sun, ProtectedSubject::moon, ProtectedSubject::user}));
  EXPECT_EQ(protectedSubjects({P::moon}), Subjects{ProtectedSubject::moon});
  // None of sun, moon and foreground detail: nothing to mark, the photo is not tappable.
  EXPECT_TRUE(protectedSubjects({P::skyAndClouds, P::silhouette, P::cityLights, P::starsAndMilkyWay,
                                 P::snowAndReflections})
                  .empty());
  EXPECT_STREQ(protectedSubjectLabelKey(ProtectedSubject::sun), "body_sun");
  EXPECT_STREQ(protectedSubjectLabelKey(ProtectedSubject::moon), "body_moon");
  EXPECT_STREQ(protectedSubjectLabelKey(ProtectedSubject::user), "adaptive_tl_priority_foreground");
}

TEST(FeedbackPhotoAspect, StoredSizeOrOneAndAHalf) {
  EXPECT_DOUBLE_EQ(feedbackPhotoAspect(600, 400), 1.5);
  EXPECT_DOUBLE_EQ(feedbackPhotoAspect(400, 600), 400.0 / 600);
  EXPECT_DOUBLE_EQ(feedbackPhotoAspect(std::nullopt, std::nullopt), 1.5);
  // A height of 0 cannot be divided by and falls back to 1.5, like a missing size.
  EXPECT_DOUBLE_EQ(feedbackPhotoAspect(640, 0), 1.5);
}

TEST(RegionForTap, CentredSixteenPercentMovedInsideThePhoto) {
  expectRegion(regionForTap({0.5, 0.5}), {0.42, 0.42, 0.58, 0.58});
  // Corners: the region touches the corner, always 0.16 × 0.16.
  expectRegion(regionForTap({0, 0}), {0, 0, 0.16, 0.16});
  expectRegion(regionForTap({1, 1}), {0.84, 0.84, 1, 1});
  // Each axis is moved on its own: the centre goes from 1 to 0.92 across and from 0.02 to 0.08
  // down, keeping the full size.
  expectRegion(regionForTap({1, 0.02}), {0.84, 0, 1, 0.16});
  // Just inside the edge limit on either side.
  expectRegion(regionForTap({0.08, 0.92}), {0, 0.84, 0.16, 1});
  expectRegion(regionForTap({0.09, 0.91}), {0.01, 0.83, 0.17, 0.99});
}

TEST(RegionForDrag, NeedsBothSidesAtLeastTheThreshold) {
  EXPECT_EQ(regionForDrag({0.2, 0.2}, {0.6, 0.21}), std::nullopt);  // nearly horizontal
  EXPECT_EQ(regionForDrag({0.2, 0.2}, {0.21, 0.6}), std::nullopt);  // nearly vertical
  // Dragging up and to the left gives the same region as the reverse, since the corners are put in
  // order.
  expectRegion(*regionForDrag({0.6, 0.7}, {0.2, 0.3}), {0.2, 0.3, 0.6, 0.7});
  // Sides of 0.02 and 0.03 pass while 0.01 above does not, so the threshold lies between 0.01 and
  // 0.02.
  expectRegion(*regionForDrag({0.5, 0.5}, {0.52, 0.53}), {0.5, 0.5, 0.52, 0.53});
}

TEST(PhotoPoint, ClampsBeyondThePhoto) {
  const PhotoPoint p = photoPoint(-30, 900, 520, 346);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 1);
  // 260 / 520 and 173 / 346 are both 0.5. The end point lies beyond the photo and is clamped to
  // its corner, so the drag still gives a region.
  expectRegion(*regionForDrag(photoPoint(260, 173, 520, 346), photoPoint(700, 500, 520, 346)), {0.5, 0.5, 1, 1});
}

}  // namespace
}  // namespace orvane::planning
