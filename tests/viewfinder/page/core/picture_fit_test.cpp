/*
 * Follows a picture's view from its metadata, through a saved calibration, and back.
 * fitPictureFromMetadata turns focal length and compass direction into field of view and yaw;
 * pictureCalibrationOf stores a view as named numbers, which applyPictureCalibration and
 * restorePictureCalibration read again. Field of view and focal length are converted over the
 * frame width, so saving and reopening must use the same width. The last test covers the separate
 * choice of turning an image to suit its box.
 */
#include "viewfinder/page/core/picture_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;

// The reference for the expected views: a frame of width w behind a lens of f mm spans 2 atan(w /
// 2f). Its inverse, w / (2 tan(fov / 2)), is what the calibration stores as "focal".
double fovOf(double frameWidthMm, double focalMm) { return 2 * std::atan(frameWidthMm / (2 * focalMm)); }
double radians(double degrees) { return degrees * kPi / 180; }

// Whatever isn't passed stays empty, so a row shows exactly which metadata the fit had to work
// with.
common::PhotoMetadata lens(std::optional<double> focal35, std::optional<double> focal = std::nullopt,
                           std::optional<double> direction = std::nullopt) {
  common::PhotoMetadata metadata;
  metadata.focalLength35 = focal35;
  metadata.focalLength = focal;
  metadata.imageDirection = direction;
  return metadata;
}

TEST(FitPictureFromMetadata, FieldOfViewFromTheFocalLengthOnTheSimulatedFrame) {
  const PictureFrame landscape{.frameWidthMm = 24, .portrait = false};
  const PictureFrame portrait{.frameWidthMm = 36, .portrait = true};
  const PictureFrame apsC{.frameWidthMm = 24, .portrait = false, .sensorWidthMm = 23.5};
  // The 35 mm equivalent is used as it is; a real focal length is first scaled by 36 / sensor
  // width, so 35 mm on the 23.5 mm sensor counts as about 53.6 mm. A sensor width of 0 can't be
  // scaled by and gives no view. At 24 mm the widest view, 2 atan(2.25), belongs to a lens of 5.33
  // mm, which is why 5.4 passes unchanged and 5.2 is held.
  const struct {
    const char* name;
    common::PhotoMetadata metadata;
    PictureFrame frame;
    std::optional<double> fieldOfView;
  } cases[] = {
      // 50 x 24 / 24 = 50 mm: 2 atan(24 / 100), about 27.0 degrees.
      {"35 mm equivalent, landscape", lens(50), landscape, fovOf(24, 50)},
      {"35 mm equivalent, upright", lens(50), portrait, fovOf(36, 50)},
      {"the equivalent wins over the real focal", lens(50, 10), apsC, fovOf(24, 50)},
      {"real focal over the body's sensor", lens(std::nullopt, 35), apsC, fovOf(24, 35 * 36 / 23.5)},
      {"real focal on the full frame", lens(std::nullopt, 35), landscape, fovOf(24, 35)},
      {"no focal length", lens(std::nullopt), landscape, std::nullopt},
      {"a body without a sensor width", lens(std::nullopt, 35), {.frameWidthMm = 24, .sensorWidthMm = 0}, std::nullopt},
      // The narrowest view is a 3000 mm lens's, the widest 2 atan(2.25).
      {"just short of 3000 mm", lens(2999), landscape, fovOf(24, 2999)},
      {"beyond 3000 mm", lens(3001), landscape, fovOf(24, 3000)},
      {"just narrower than the widest", lens(5.4), landscape, fovOf(24, 5.4)},
      {"wider than the widest", lens(5.2), landscape, 2 * std::atan(2.25)},
  };
  for (const auto& c : cases) {
    const PictureViewFit fit = fitPictureFromMetadata(c.metadata, c.frame);
    ASSERT_EQ(fit.fieldOfView.has_value(), c.fieldOfView.has_value()) << c.name;
    if (c.fieldOfView) EXPECT_NEAR(*fit.fieldOfView, *c.fieldOfView, 1e-12) << c.name;
    // The pitch is set to level in every row, even where no field of view could be found.
    EXPECT_EQ(fit.pitch, 0.0) << c.name;
  }
  // A figure in degrees worked apart from fovOf, so a mistake shared by the helper and the code
  // would still show.
  EXPECT_NEAR(*fitPictureFromMetadata(lens(50), landscape).fieldOfView * 180 / kPi, 26.99, 0.01);
}

TEST(FitPictureFromMetadata, YawFromTheImageDirectionTurnedIntoOneTurn) {
  // Directions outside 0..360 are brought into one turn before the change to radians: -90 becomes
  // 270, and -720 becomes 0. No direction gives no yaw, which is different from north.
  const struct {
    std::optional<double> direction;
    std::optional<double> yawDegrees;
  } cases[] = {
      {0, 0}, {123.45, 123.45}, {-90, 270}, {450, 90}, {-720, 0}, {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const PictureViewFit fit = fitPictureFromMetadata(lens(std::nullopt, std::nullopt, c.direction), PictureFrame{});
    ASSERT_EQ(fit.yaw.has_value(), c.yawDegrees.has_value());
    if (c.yawDegrees) EXPECT_NEAR(*fit.yaw, radians(*c.yawDegrees), 1e-12) << *c.direction;
  }
}

TEST(ApplyPictureCalibration, FocalYawAndAClampedPitch) {
  // A key that is missing leaves its part of the fit empty, so the caller's view can stand. The
  // pitch is held between -0.7 and π/2, and a focal of 0 or less counts as not saved. The yaw is
  // passed on unwrapped, as -0.5 shows.
  const struct {
    const char* name;
    PictureCalibration calibration;
    PictureViewFit expected;
  } cases[] = {
      {"all three", {{"focal", 50}, {"yaw", 1.25}, {"pitch", 0.3}}, {fovOf(24, 50), 1.25, 0.3}},
      {"pitch above the zenith", {{"pitch", 2.0}}, {std::nullopt, std::nullopt, kPi / 2}},
      {"pitch below the lowest", {{"pitch", -1.0}}, {std::nullopt, std::nullopt, -0.7}},
      {"focal 0 keeps the field of view", {{"focal", 0}, {"yaw", -0.5}}, {std::nullopt, -0.5, std::nullopt}},
      {"a negative focal", {{"focal", -35}}, {}},
      {"a place alone", {{"lat", 46.5}, {"lng", 7.9}, {"height", 12}}, {}},
      {"nothing saved", {}, {}},
  };
  for (const auto& c : cases) {
    const PictureViewFit fit = applyPictureCalibration(c.calibration, 24);
    ASSERT_EQ(fit.fieldOfView.has_value(), c.expected.fieldOfView.has_value()) << c.name;
    if (fit.fieldOfView) EXPECT_NEAR(*fit.fieldOfView, *c.expected.fieldOfView, 1e-12) << c.name;
    EXPECT_EQ(fit.yaw, c.expected.yaw) << c.name;
    EXPECT_EQ(fit.pitch, c.expected.pitch) << c.name;
  }
}

TEST(PictureCalibrationOf, StoresTheViewThatReopeningTheSamePictureRestores) {
  for (const double frameWidthMm : {24.0, 36.0}) {
    // These angles stay inside the lens limits on both frames, from about 6.9 mm (120° on 24) to
    // 687 mm (3° on 36). An angle beyond them would be clamped on reopening and could not come
    // back unchanged.
    for (const double fovDegrees : {3.0, 27.0, 60.0, 120.0}) {
      const PictureCalibrationView view{.place = {46.55, 7.98},
                                        .cameraHeight = 1.6,
                                        .yaw = 4.1,
                                        .pitch = -0.2,
                                        .fieldOfView = radians(fovDegrees),
                                        .frameWidthMm = frameWidthMm};
      const PictureCalibration saved = pictureCalibrationOf(view);
      EXPECT_NEAR(saved.at("focal"), frameWidthMm / (2 * std::tan(radians(fovDegrees) / 2)), 1e-9);
      // The width has to be the one used for saving: a focal stored over 36 mm and read over 24 mm
      // would give a narrower view.
      const PictureViewFit reopened = applyPictureCalibration(saved, frameWidthMm);
      EXPECT_NEAR(*reopened.fieldOfView, radians(fovDegrees), 1e-12) << frameWidthMm << " " << fovDegrees;
      EXPECT_EQ(reopened.yaw, 4.1);
      EXPECT_EQ(reopened.pitch, -0.2);
    }
  }
  const PictureCalibration saved = pictureCalibrationOf({.place = {46.55, 7.98}, .cameraHeight = 1.6,
                                                         .fieldOfView = fovOf(24, 50), .frameWidthMm = 24});
  EXPECT_NEAR(saved.at("focal"), 50, 1e-9);
  EXPECT_EQ(saved.at("lat"), 46.55);
  EXPECT_EQ(saved.at("lng"), 7.98);
  EXPECT_EQ(saved.at("height"), 1.6);
}

TEST(RestorePictureCalibration, PlaceOnlyWithBothCoordinatesAndTheHeightWhenSaved) {
  const PictureCalibrationRestore full =
      restorePictureCalibration({{"lat", 46.5}, {"lng", 7.9}, {"height", 12}, {"yaw", 0.4}}, 24);
  ASSERT_TRUE(full.place);
  EXPECT_EQ(full.place->latitude, 46.5);
  EXPECT_EQ(full.place->longitude, 7.9);
  EXPECT_EQ(full.cameraHeight, 12);
  EXPECT_EQ(full.view.yaw, 0.4);

  // A latitude without its longitude gives no place at all, yet the yaw beside it is still
  // restored.
  const PictureCalibrationRestore halfPlace = restorePictureCalibration({{"lat", 46.5}, {"yaw", 0.4}}, 24);
  EXPECT_FALSE(halfPlace.place);
  EXPECT_FALSE(halfPlace.cameraHeight);
  EXPECT_EQ(halfPlace.view.yaw, 0.4);
}

TEST(PictureFitTurn, AnImageIsTurnedOnlyWhenItAndItsBoxDisagreeInOrientation) {
  const struct {
    double iw, ih, bw, bh;
    int expected;
  } cases[] = {
      {1920, 1080, 1600, 900, 0},  {1080, 1920, 1600, 900, 1},
      {1920, 1080, 900, 1600, 1},  {1000, 1000, 900, 1600, 1},  // a square counts as landscape
      {1000, 1000, 1600, 1600, 0}, {1920, 1080, 1600, 0, 0},
      {0, 1080, 1600, 900, 0},     {1920, -1, 1600, 900, 0},
  };
  // Sizes that aren't positive give no turn. The row with 0 x 1080 shows it: by its sides alone it
  // would count as upright and be turned in a landscape box.
  for (const auto& c : cases) {
    EXPECT_EQ(pictureFitTurn(c.iw, c.ih, c.bw, c.bh), c.expected)
        << c.iw << "x" << c.ih << " in " << c.bw << "x" << c.bh;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
