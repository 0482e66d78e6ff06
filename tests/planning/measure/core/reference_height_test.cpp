/*
 * Checks heights measured by comparing a line with a reference of known height in the same photo.
 * Without a vanishing point the height is the reference height times the ratio of the pixel
 * lengths. With one, near-vertical lines use the perspective ratio of their end rows instead, and
 * other lines stay with proportion. The range widens both lines' ends against each other, and a
 * separate verdict reports a reference too short to trust. The line set holds the reference and
 * the measured lines together, so the reference has to be in the set before any height is asked
 * for.
 */
#include "planning/measure/core/reference_height.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::planning {
namespace {

// A 1000 × 750 photo with a reference of 1.75 m from (0.5, 0.2) to
// (0.5, 0.6): 300 px.
struct ReferencePhoto {
  MeasureLineSet set;
  // The reference height is left at its default, which the tests below expect to be 1.75 m.
  ReferenceScale scale{.imageSize = PhotoPixelSize{1000, 750}};

  explicit ReferencePhoto(ImageFraction referenceStart = {0.5, 0.2}, ImageFraction referenceEnd = {0.5, 0.6}) {
    addMeasureLine(set, MeasureLineRole::reference, referenceStart, referenceEnd);
  }
  // Returns a copy, so a test can keep the line while it adds more lines to the set.
  MeasureLine add(ImageFraction start, ImageFraction end) {
    return addMeasureLine(set, MeasureLineRole::free, start, end);
  }
  // Dereferences without a check; this holds because the constructor puts a reference into the
  // set.
  const MeasureLine& reference() const { return *referenceLine(set); }
};

TEST(ReferenceHeightTest, ProportionToTheReferenceWithItsRange) {
  ReferencePhoto photo;
  const MeasureLine line = photo.add({0.2, 0.1}, {0.2, 0.9});
  // Only the rows differ: 0.8 × 750 = 600 px, twice the 300 px of the reference.
  EXPECT_DOUBLE_EQ(linePixelLength(line, {1000, 750}), 600);
  EXPECT_DOUBLE_EQ(*referencePixelLength(photo.set, photo.scale), 300);
  const double value = *lineHeight(photo.set, photo.scale, line);
  EXPECT_DOUBLE_EQ(value, 3.5);
  // s = 10 px: 1.75 × 590 / 310 to 1.75 × 610 / 290.
  const MeasuredValue range = lineHeightRange(photo.set, photo.scale, line, value, 300);
  EXPECT_DOUBLE_EQ(range.value, 3.5);
  EXPECT_NEAR(*range.low, 1.75 * 590 / 310, 1e-12);
  EXPECT_NEAR(*range.high, 1.75 * 610 / 290, 1e-12);
  EXPECT_DOUBLE_EQ(*lineHeight(photo.set, photo.scale, photo.reference()), 1.75);

  // A diagonal line counts both axes in pixels: 600 × 450 px is 750 px.
  EXPECT_DOUBLE_EQ(*lineHeight(photo.set, photo.scale, photo.add({0.1, 0.1}, {0.7, 0.7})), 1.75 * 750 / 300);
  photo.scale.referenceHeight = 0;
  EXPECT_EQ(lineHeight(photo.set, photo.scale, line), std::nullopt) << "no real length to scale by";
}

TEST(ReferenceHeightTest, NoHeightsWithoutImageSizeOrUsableReference) {
  ReferencePhoto unsized;
  unsized.scale.imageSize.reset();
  const MeasureLine line = unsized.add({0.2, 0.1}, {0.2, 0.9});
  EXPECT_EQ(lineHeight(unsized.set, unsized.scale, line), std::nullopt);
  EXPECT_EQ(lineHeight(unsized.set, unsized.scale, unsized.reference()), std::nullopt);

  // Both ends coincide, so the reference has no length to divide by.
  ReferencePhoto point({0.5, 0.5}, {0.5, 0.5});
  const MeasureLine other = point.add({0.2, 0.1}, {0.2, 0.9});
  EXPECT_EQ(referencePixelLength(point.set, point.scale), std::nullopt);
  EXPECT_EQ(lineHeight(point.set, point.scale, other), std::nullopt);
  EXPECT_EQ(lineHeight(point.set, point.scale, point.reference()), std::nullopt) << "not even the reference";

  MeasureLineSet noReference;
  const MeasureLine lone = addMeasureLine(noReference, MeasureLineRole::free, ImageFraction{0.2, 0.1},
                                          ImageFraction{0.2, 0.9});
  EXPECT_EQ(lineHeight(noReference, ReferenceScale{.imageSize = PhotoPixelSize{1000, 750}}, lone), std::nullopt);
  // A missing reference is not reported as too small; that verdict is kept for one that exists.
  EXPECT_FALSE(referenceTooSmall(noReference, ReferenceScale{.imageSize = PhotoPixelSize{1000, 750}}));
}

// The slope is compared in image fractions, as the function gets no image size. A point would pass
// 0 ≤ 0.36 × 0, so it needs a condition of its own to be refused.
TEST(ReferenceHeightTest, NearVerticalUpToThirtySixHundredthsOfTheRise) {
  struct Case {
    ImageFraction start, end;
    bool nearVertical;
  };
  const Case cases[] = {
      {{0, 0}, {0.036, 0.1}, true},  // 0.036 ≤ 0.36 × 0.1
      {{0, 0}, {0.0361, 0.1}, false},
      {{0.036, 0.1}, {0, 0}, true},  // either way round
      {{0.1, 0.5}, {0.6, 0.52}, false},
      {{0.3, 0.4}, {0.3, 0.4}, false},    // a point
      {{0.2, 0.4}, {0.8, 0.4}, false},
  };
  for (const Case& c : cases) {
    MeasureLine line;
    line.start = c.start;
    line.end = c.end;
    EXPECT_EQ(isNearVertical(line), c.nearVertical) << c.start.x << "," << c.start.y << " → " << c.end.x << "," << c.end.y;
  }
}

// The camera tilted up: upright lines meet at row −1 (one image height above
// the top). A line from 0.2 to 0.8 next to a reference from 0.6 to 0.8:
// (1/1.2 − 1/1.8) / (1/1.6 − 1/1.8) = 4 references, not the 3 of proportion.
TEST(ReferenceHeightTest, VanishingPointCorrectsUprightLines) {
  ReferencePhoto photo({0.5, 0.6}, {0.5, 0.8});
  // Rows are fractions of the image height and may lie outside 0 to 1. Each end counts as 1 / (row
  // − v), so row 0.2 gives 1/1.2 and row 0.8 gives 1/1.8.
  photo.scale.vanishingPoint = -1.0;
  const MeasureLine upright = photo.add({0.3, 0.8}, {0.3, 0.2});
  const double value = *lineHeight(photo.set, photo.scale, upright);
  EXPECT_NEAR(value, 7.0, 1e-12);
  // The line 0.005 shorter at each end and the reference 0.005 longer, and
  // the other way round.
  const MeasuredValue range = lineHeightRange(photo.set, photo.scale, upright, value, 150);
  EXPECT_NEAR(*range.low, 6.544208979145223, 1e-12);
  EXPECT_NEAR(*range.high, 7.5042736202808475, 1e-12);

  // A sloping line is measured by proportion, and so is its range.
  const MeasureLine sloping = photo.add({0.1, 0.5}, {0.6, 0.52});
  const double pixels = linePixelLength(sloping, {1000, 750});
  EXPECT_NEAR(*lineHeight(photo.set, photo.scale, sloping), 1.75 * pixels / 150, 1e-12);
  const MeasuredValue slopingRange = lineHeightRange(photo.set, photo.scale, sloping, 1.75 * pixels / 150, 150);
  EXPECT_NEAR(*slopingRange.low, 1.75 * (pixels - 10) / 160, 1e-12);
  EXPECT_NEAR(*slopingRange.high, 1.75 * (pixels + 10) / 140, 1e-12);

  // The vanishing point on the reference's foot: proportion again.
  for (const double v : {0.8, 0.8 + 5e-10}) {
    // Here 1 / (0.8 − v) is infinite or too large to use, so the result has to be 1.75 × 3 = 5.25
    // m.
    photo.scale.vanishingPoint = v;
    EXPECT_NEAR(*lineHeight(photo.set, photo.scale, upright), 1.75 * 450 / 150, 1e-9) << v;
  }
  // Just past the tolerance the perspective ratio applies again. The huge term of row 0.8 belongs
  // to both lines, so their ratio comes close to 1 and the height close to 1.75 m instead of 5.25
  // m.
  photo.scale.vanishingPoint = 0.8 + 2e-9;
  EXPECT_GT(std::abs(*lineHeight(photo.set, photo.scale, upright) - 1.75 * 3), 1) << "just off the foot";
}

// The arguments are the reference's two rows, the vanishing row and the line's two rows. At v =
// 1e9 the reference's difference of inverses is about 2e-19, too small to divide by.
TEST(ReferenceHeightTest, PerspectiveRatioNeedsDistinctRows) {
  EXPECT_NEAR(*perspectiveRatio(0.6, 0.8, -1, 0.2, 0.8), 4, 1e-12);
  EXPECT_NEAR(*perspectiveRatio(0.8, 0.6, -1, 0.8, 0.2), 4, 1e-12) << "order of the ends";
  EXPECT_NEAR(*perspectiveRatio(0.6, 0.8, 1e3, 0.2, 0.8), 3, 0.01) << "nearly parallel uprights";
  EXPECT_EQ(perspectiveRatio(0.6, 0.8, 1e9, 0.2, 0.8), std::nullopt) << "practically parallel";
  EXPECT_EQ(perspectiveRatio(0.6, 0.8, 0.2, 0.2, 0.8), std::nullopt) << "line end on v";
  EXPECT_EQ(perspectiveRatio(0.6, 0.6, -1, 0.2, 0.8), std::nullopt) << "reference without extent";
}

// The limit itself still counts as good: 37.5 px passes and 37 px does not.
TEST(ReferenceHeightTest, TinyReferenceMakesResultsPoor) {
  struct Case {
    double referenceRows;  // image fraction of 750 px
    bool tooSmall;
  };
  // 5 % of 750 px is 37.5 px.
  for (const Case c : {Case{30.0 / 750, true}, Case{37.0 / 750, true}, Case{37.5 / 750, false},
                       Case{38.0 / 750, false}, Case{0.4, false}}) {
    ReferencePhoto photo({0.5, 0}, {0.5, c.referenceRows});
    EXPECT_EQ(referenceTooSmall(photo.set, photo.scale), c.tooSmall) << c.referenceRows * 750;
    const ReferenceVerdict verdict = referenceVerdict(photo.set, photo.scale);
    EXPECT_EQ(verdict.quality, c.tooSmall ? MeasureQuality::poor : MeasureQuality::good);
    EXPECT_EQ(verdict.noteKey, c.tooSmall ? std::optional<std::string>("measure_reference_too_small") : std::nullopt);
  }
}

}  // namespace
}  // namespace orvane::planning
