// Where the shared tool glyphs put their parts, how the condensing box fits a
// child, and the repaint rule of painted values.

#include "common/widgets/painters/core/small_glyph_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::common {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SmallGlyphGeometryTest, AlignmentRingSitsAtTheTopNearTheRightEdge) {
  const LandscapeGlyphRing ring = landscapeGlyphRing(20);
  EXPECT_DOUBLE_EQ(ring.box.width, 5.6);
  EXPECT_DOUBLE_EQ(ring.box.height, 5.6);
  EXPECT_DOUBLE_EQ(ring.borderWidth, 1.5);
  EXPECT_DOUBLE_EQ(20 - ring.box.right(), 3.6);
  EXPECT_DOUBLE_EQ(ring.box.y, 0);
}

TEST(SmallGlyphGeometryTest, CameraHeightGlyphPlacesThePinTopLeftAndTheHeightIconBottomRight) {
  const CameraHeightGlyphLayout layout = cameraHeightGlyphLayout(50);
  EXPECT_EQ(layout.pinBox, (PlaneRect{0, 2, 32.5, 46}));
  EXPECT_DOUBLE_EQ(layout.pinIconSize, 46);
  EXPECT_EQ(layout.heightIconBox, (PlaneRect{20, 20, 30, 30}));
}

TEST(SmallGlyphGeometryTest, CondensedFitSqueezesOnlyWhatDoesNotFit) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double naturalWidth, naturalHeight, maxWidth, maxHeight;
    CondensedFit expected;
  };
  const Case cases[] = {
      {130, 20, 100, 50, {100, 20, 100.0 / 130, 1}},  // too wide: squeezed sideways only
      {130, 20, 200, 50, {130, 20, 1, 1}},            // fits: unchanged
      {130, 20, 130, 20, {130, 20, 1, 1}},            // exactly fits
      {130, 20, 65, 10, {65, 10, 0.5, 0.5}},          // both directions on their own
      {130, 20, kInf, kInf, {130, 20, 1, 1}},         // unconstrained
      {0, 0, 100, 100, {0, 0, 1, 1}},                 // no child: zero size
      {40, 20, -5, 20, {0, 20, 0, 1}},                // no room at all
  };
  for (const Case& c : cases) {
    const CondensedFit fit = condensedFit(c.naturalWidth, c.naturalHeight, c.maxWidth, c.maxHeight);
    SCOPED_TRACE(testing::Message() << c.naturalWidth << "x" << c.naturalHeight << " in " << c.maxWidth << "x"
                                    << c.maxHeight);
    EXPECT_DOUBLE_EQ(fit.width, c.expected.width);
    EXPECT_DOUBLE_EQ(fit.height, c.expected.height);
    EXPECT_DOUBLE_EQ(fit.scaleX, c.expected.scaleX);
    EXPECT_DOUBLE_EQ(fit.scaleY, c.expected.scaleY);
  }
}

TEST(SmallGlyphGeometryTest, PaintedValueDiffersWhenChangedOrNotANumber) {
  EXPECT_FALSE(paintedValueDiffers(1.5, 1.5));
  EXPECT_TRUE(paintedValueDiffers(1.5, 1.25));
  EXPECT_TRUE(paintedValueDiffers(kNaN, kNaN));
  EXPECT_TRUE(paintedValueDiffers(1.5, kNaN));
  EXPECT_TRUE(paintedValueDiffers(kNaN, 1.5));
}

}  // namespace
}  // namespace orvane::common
