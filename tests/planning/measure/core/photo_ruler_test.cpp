/*
 * Checks how real lengths are measured on a photo from the distance to the subject, the focal
 * length and the sensor size. The focal choice supplies a focal length and the sensor extent along
 * the image height; with these a pixel offset becomes an angle. The row of the subject's foot then
 * gives the camera tilt, and the tilt turns the end rows of a vertical line into elevations whose
 * tangents, times the distance, give its length. Each stage is tested alone before the stages are
 * combined, and a missing or non-positive input has to give no result instead of a number.
 */
#include "planning/measure/core/photo_ruler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace orvane::planning {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

MeasureLine lineBetween(ImageFraction start, ImageFraction end) {
  MeasureLine line;
  line.start = start;
  line.end = end;
  return line;
}

// A landscape 6000 × 4000 photo at 50 mm on the default 36 × 24 mm sensor.
PhotoRuler landscapeRuler() {
  // The foot on row 0.75 is 1000 px below the centre. One pixel covers 24 / 4000 = 0.006 mm, so
  // the foot lies 6 mm off the axis and its tangent is 6 / 50 = 0.12, the number that recurs in
  // the tests below.
  PhotoRuler ruler;
  ruler.pixelWidth = 6000;
  ruler.pixelHeight = 4000;
  ruler.typedFocalLength = 50;
  ruler.distance = 100;
  ruler.baseRow = 0.75;
  return ruler;
}

// The order is typed, then 35 mm equivalent, then the photo's own, and a value of zero or less
// counts as absent. The sensor extent must match the chosen focal length: a 35 mm equivalent goes
// with the 36 × 24 frame, the other two with the camera's own sensor. Portrait photos take the
// longer side, because the extent is the one along the image height.
TEST(PhotoRulerTest, FocalChoiceTakesTheFirstFocalLengthThatApplies) {
  struct Case {
    std::string what;
    std::optional<double> typed, photo35, photo;
    int width, height;
    std::optional<PhotoFocalChoice> expected;
  };
  // The selected camera: an APS-C sensor of 23.5 × 15.6 mm.
  const Case cases[] = {
      {"typed, landscape", 35.0, 50.0, 24.0, 6000, 4000, PhotoFocalChoice{35, 15.6}},
      {"typed, portrait", 35.0, 50.0, 24.0, 4000, 6000, PhotoFocalChoice{35, 23.5}},
      {"typed 0 falls through", 0.0, 50.0, 24.0, 6000, 4000, PhotoFocalChoice{50, 24}},
      {"35 mm, landscape", std::nullopt, 50.0, 24.0, 6000, 4000, PhotoFocalChoice{50, 24}},
      {"35 mm, portrait", std::nullopt, 50.0, 24.0, 4000, 6000, PhotoFocalChoice{50, 36}},
      {"35 mm, square is landscape", std::nullopt, 50.0, std::nullopt, 5000, 5000, PhotoFocalChoice{50, 24}},
      {"photo's own", std::nullopt, std::nullopt, 24.0, 6000, 4000, PhotoFocalChoice{24, 15.6}},
      {"photo's own, portrait", std::nullopt, -1.0, 24.0, 4000, 6000, PhotoFocalChoice{24, 23.5}},
      {"none", std::nullopt, std::nullopt, std::nullopt, 6000, 4000, std::nullopt},
  };
  for (const Case& c : cases) {
    PhotoRuler ruler;
    ruler.sensorWidth = 23.5;
    ruler.sensorHeight = 15.6;
    ruler.pixelWidth = c.width;
    ruler.pixelHeight = c.height;
    ruler.typedFocalLength = c.typed;
    ruler.photoFocalLength35 = c.photo35;
    ruler.photoFocalLength = c.photo;
    const auto choice = photoFocalChoice(ruler);
    ASSERT_EQ(choice.has_value(), c.expected.has_value()) << c.what;
    // Both are empty here, since the assertion above has compared them, so there is nothing to
    // dereference.
    if (!choice) continue;
    EXPECT_DOUBLE_EQ(choice->focalLength, c.expected->focalLength) << c.what;
    EXPECT_DOUBLE_EQ(choice->sensorExtent, c.expected->sensorExtent) << c.what;
  }
  PhotoRuler unknownSize;
  unknownSize.photoFocalLength35 = 50;
  EXPECT_FALSE(isPortraitPhoto(unknownSize));
  EXPECT_DOUBLE_EQ(photoFocalChoice(unknownSize)->sensorExtent, 24) << "landscape until the size is known";
}

TEST(PhotoRulerTest, PixelAngleNeedsPositiveInputs) {
  // 1000 px × 24 mm / 4000 px is 6 mm on the sensor, and 6 / 50 = 0.12. The angle is in degrees
  // and keeps the sign of the offset.
  EXPECT_NEAR(*pixelAngle(50, 4000, 1000, 24), std::atan(0.12) / kDegree, 1e-12);
  EXPECT_NEAR(*pixelAngle(50, 4000, -1000, 24), -std::atan(0.12) / kDegree, 1e-12);
  EXPECT_EQ(pixelAngle(0, 4000, 10, 24), std::nullopt);
  EXPECT_EQ(pixelAngle(50, 0, 10, 24), std::nullopt);
  EXPECT_EQ(pixelAngle(50, 4000, 10, 0), std::nullopt);
}

TEST(PhotoRulerTest, TiltFollowsTheBaseGuide) {
  PhotoRuler centred = landscapeRuler();
  // With the foot on the centre row its pixel angle is zero, so the tilt is just the foot's
  // elevation as seen from the camera.
  centred.baseRow = 0.5;
  centred.distance = 200;
  // atan((0.87 × 200² / 12 742 000 − 1.6) / 200): looking slightly down.
  EXPECT_NEAR(*photoCameraTilt(centred), -0.4575740981888899, 1e-12);
  // The foot a quarter of the frame below the centre, 100 m away: the camera
  // looks up by atan(0.12) − atan(1.5993 / 100).
  EXPECT_NEAR(*photoCameraTilt(landscapeRuler()), 5.926510261064114, 1e-12);
  PhotoRuler lower = landscapeRuler();
  // The drop adds to the eye height of 1.6 m, which gives the 5.0 in the expected value.
  lower.groundDrop = 3.4;  // the subject's ground 3.4 m below the camera's
  EXPECT_NEAR(*photoCameraTilt(lower),
              std::atan((0.87 * 1e4 / 12'742'000 - 5.0) / 100) / kDegree + std::atan(0.12) / kDegree, 1e-12);

  for (const double distance : {0.0, -5.0}) {
    PhotoRuler ruler = landscapeRuler();
    ruler.distance = distance;
    EXPECT_EQ(photoCameraTilt(ruler), std::nullopt) << distance;
    EXPECT_EQ(photoLineLength(ruler, lineBetween({0.5, 0.75}, {0.5, 0.25})), std::nullopt) << distance;
  }
  PhotoRuler noFocal = landscapeRuler();
  // The typed value is the only focal length this ruler has, so removing it leaves nothing to fall
  // back to.
  noFocal.typedFocalLength.reset();
  EXPECT_EQ(photoCameraTilt(noFocal), std::nullopt);
  EXPECT_EQ(photoLineLength(noFocal, lineBetween({0.5, 0.75}, {0.5, 0.25})), std::nullopt);
  PhotoRuler noSize = landscapeRuler();
  noSize.pixelHeight.reset();
  EXPECT_EQ(photoCameraTilt(noSize), std::nullopt);
  EXPECT_EQ(photoLineLength(noSize, lineBetween({0.5, 0.75}, {0.5, 0.25})), std::nullopt);
}

TEST(PhotoRulerTest, VerticalLineLengthAndRangeInBothDirections) {
  const PhotoRuler ruler = landscapeRuler();
  // The order in which the ends were drawn must not change the length or its sign.
  for (const bool upwards : {true, false}) {
    const ImageFraction foot{0.5, 0.75};
    const ImageFraction top{0.5, 0.25};
    const auto length = photoLineLength(ruler, upwards ? lineBetween(foot, top) : lineBetween(top, foot));
    ASSERT_TRUE(length) << upwards;
    // 100 × (tan(5.9265° + atan 0.12) − tan(5.9265° − atan 0.12)) and the
    // same with the ends 20 px nearer and farther apart.
    EXPECT_NEAR(length->value, 24.262389347039665, 1e-9) << upwards;
    // On the axis one pixel is 0.006 / 50 × 100 m = 0.012 m. The margin of 0.485 m therefore
    // stands for about 40 px, which is 20 px at each end.
    EXPECT_NEAR(*length->low, 23.776995429767585, 1e-9) << upwards;
    EXPECT_NEAR(*length->high, 24.747792303364545, 1e-9) << upwards;
  }
}

// A building 25 m high at the given distance, photographed by a camera tilted
// by `tilt` degrees whose eye is 1.6 m above the ground: where the pinhole
// puts its foot and its top, the ruler measures 25 m.
TEST(PhotoRulerTest, PinholeImageOfABuildingMeasuresItsHeight) {
  struct Case {
    double tilt;
    double distance;
  };
  for (const Case c : {Case{8, 120}, Case{-3, 400}, Case{0, 60}}) {
    PhotoRuler ruler = landscapeRuler();
    ruler.distance = c.distance;
    // Pixels per unit of tangent: 50 / 0.006 ≈ 8333. This forward projection is written out here
    // so that the ruler is checked against the camera model and not against its own formula.
    const double pixelsPerTangent = 50.0 / (24.0 / 4000);
    const double foot = 0.87 * c.distance * c.distance / 12'742'000 - 1.6;  // below the eye, m
    // Rows grow downwards while elevations grow upwards, hence the subtraction from the centre row
    // 0.5.
    const auto rowOf = [&](double aboveEye) {
      const double elevation = std::atan(aboveEye / c.distance) - c.tilt * kDegree;
      return 0.5 - std::tan(elevation) * pixelsPerTangent / 4000;
    };
    ruler.baseRow = rowOf(foot);
    // The tilt has to be recovered first, because the height below is computed from it; a wrong
    // tilt would make the height failure misleading.
    ASSERT_NEAR(*photoCameraTilt(ruler), c.tilt, 1e-9) << c.tilt;
    const auto height = photoLineLength(ruler, lineBetween({0.5, ruler.baseRow}, {0.5, rowOf(foot + 25)}));
    ASSERT_TRUE(height) << c.tilt;
    EXPECT_NEAR(height->value, 25, 1e-9) << c.tilt;
    EXPECT_LT(*height->low, height->value) << c.tilt;
    EXPECT_GT(*height->high, height->value) << c.tilt;
  }
}

TEST(PhotoRulerTest, HorizontalLineUsesTheCentreScaleWhateverTheTilt) {
  for (const double baseRow : {0.5, 0.75, 0.95, 0.2}) {
    PhotoRuler ruler = landscapeRuler();
    ruler.baseRow = baseRow;
    const auto width = photoLineLength(ruler, lineBetween({0.7, 0.4}, {0.2, 0.4}));
    ASSERT_TRUE(width) << baseRow;
    // 3000 px × 100 m × 24 mm / (50 mm × 4000 px).
    EXPECT_NEAR(width->value, 36.0, 1e-9) << baseRow;
  }
  // The last argument is the tilt: −12° leaves the horizontal length at 36 m.
  EXPECT_NEAR(*photoSegmentLength({0.2, 0.4}, {0.7, 0.4}, 100, 50, 6000, 4000, 24, -12), 36.0, 1e-9);
  EXPECT_EQ(photoSegmentLength({0.2, 0.4}, {0.7, 0.4}, 0, 50, 6000, 4000, 24, 0), std::nullopt);
  EXPECT_EQ(photoSegmentLength({0.2, 0.4}, {0.7, 0.4}, 100, 0, 6000, 4000, 24, 0), std::nullopt);
}

}  // namespace
}  // namespace orvane::planning
