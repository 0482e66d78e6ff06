/*
 * Checks what the sky-drag status shows: how far the view centre has moved, which headline and
 * detail apply, how signed degrees are written and where the chip sits. The expected offsets come
 * from rotations built here by rotationBetween, so the maths under test is not checked against
 * itself. The tables of skyDragStatus inputs fix an order of precedence: a running search hides
 * everything else, and a failure comes before the preview of a found spot.
 */
#include "viewfinder/page/core/sky_drag_status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace orvane::viewfinder {
namespace {

using common::Matrix3;
using common::SkyDragTimeFailure;
using common::Vec3;

constexpr double kRad = std::numbers::pi / 180;

// The axes are x east, y north and z up, with azimuth clockwise from north: azimuth 90 at altitude
// 0 gives (1, 0, 0), up to rounding.
Vec3 unit(double azimuthDeg, double altitudeDeg) {
  const double az = azimuthDeg * kRad;
  const double alt = altitudeDeg * kRad;
  return {std::cos(alt) * std::sin(az), std::cos(alt) * std::cos(az), std::sin(alt)};
}

// The rotation that carries direction `from` onto `to` about their common
// perpendicular (Rodrigues), written out here rather than taken from the
// code under test.
Matrix3 rotationBetween(SkyDirection from, SkyDirection to) {
  const Vec3 a = unit(from.azimuth, from.altitude);
  const Vec3 b = unit(to.azimuth, to.altitude);
  // The cross product of the two unit vectors: its direction is the rotation axis and its length
  // the sine of the angle between them.
  Vec3 k{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double s = std::hypot(k[0], k[1], k[2]);
  const double c = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  // Parallel or opposite directions make s zero and leave no axis to normalise, so callers must
  // pass two directions that are neither.
  for (double& x : k) x /= s;
  const double t = 1 - c;
  // Nine entries, row by row, for a matrix that multiplies column vectors. Swapping the signs of
  // the s terms would turn the sky the other way.
  return {t * k[0] * k[0] + c,        t * k[0] * k[1] - s * k[2], t * k[0] * k[2] + s * k[1],
          t * k[0] * k[1] + s * k[2], t * k[1] * k[1] + c,        t * k[1] * k[2] - s * k[0],
          t * k[0] * k[2] - s * k[1], t * k[1] * k[2] + s * k[0], t * k[2] * k[2] + c};
}

const SkyDirection kCentre{100, 20};
// The centre moves by 112.34 - 100 = 12.34 in azimuth and 17 - 20 = -3 in altitude, the offset
// expected below.
const Matrix3 kDragged = rotationBetween(kCentre, {112.34, 17});

TEST(SkyDragStatus, OffsetOfTheViewCentre) {
  const std::optional<SkyDragOffset> offset = skyDragOffset(kCentre, kDragged);
  ASSERT_TRUE(offset);
  EXPECT_NEAR(offset->azimuth, 12.34, 1e-9);
  EXPECT_NEAR(offset->altitude, -3, 1e-9);
  EXPECT_EQ(formatSignedDegrees(offset->azimuth), "+12.3\u00b0");
  // The sign is the typographic minus U+2212, not the ASCII hyphen.
  EXPECT_EQ(formatSignedDegrees(offset->altitude), "\u22123.0\u00b0");

  // Plain subtraction would give 5 - 355 = -350 here.
  const std::optional<SkyDragOffset> acrossNorth =
      skyDragOffset(SkyDirection{355, 10}, rotationBetween({355, 10}, {5, 10}));
  ASSERT_TRUE(acrossNorth);
  EXPECT_NEAR(acrossNorth->azimuth, 10, 1e-9) << "across north the short way";
  // A view centre that sees no sky gives no offset, even though the sky has been dragged.
  EXPECT_EQ(skyDragOffset(std::nullopt, kDragged), std::nullopt);
}

TEST(SkyDragStatus, HeadlineInOrder) {
  const common::SkyDragTimeSpot spot{.spot = {46.51, 7.9}, .timeMicros = 1'750'000'000'000'000};
  // The rows pin the precedence: searching beats a target body and a failure, and a target body,
  // with its limb if there is one, replaces the offset. The last row carries a spot to show that
  // finding one leaves the headline alone. The two near-identity rows bracket the 1e-9 tolerance:
  // 5e-10 still counts as not dragged, 2e-9 as dragged.
  const struct {
    const char* name;
    SkyDragStatusInput input;
    SkyDragHeadline headline;
  } cases[] = {
      {"just switched on", {}, SkyDragHeadline::hint},
      {"searching wins", {.searching = true, .rotation = kDragged, .targetBody = SkyDragBody::sun,
                          .failure = SkyDragTimeFailure::noTerrain},
       SkyDragHeadline::searching},
      {"a rotation within 1e-9 of the identity", {.rotation = {1 + 5e-10, 0, 0, 0, 1, -5e-10, 0, 0, 1}},
       SkyDragHeadline::hint},
      {"dragged, centre off the sky", {.rotation = kDragged, .viewCentre = std::nullopt}, SkyDragHeadline::hint},
      {"dragged", {.rotation = kDragged, .viewCentre = kCentre}, SkyDragHeadline::offset},
      {"a rotation 2e-9 off the identity", {.rotation = {1, 2e-9, 0, 0, 1, 0, 0, 0, 1}, .viewCentre = kCentre},
       SkyDragHeadline::offset},
      {"sun, lower limb", {.rotation = kDragged, .targetBody = SkyDragBody::sun, .limb = SkyDragLimb::lowerLimb},
       SkyDragHeadline::sunLowerLimb},
      {"sun, centre", {.rotation = kDragged, .targetBody = SkyDragBody::sun, .limb = SkyDragLimb::centre},
       SkyDragHeadline::sunCentre},
      {"sun, upper limb", {.rotation = kDragged, .targetBody = SkyDragBody::sun, .limb = SkyDragLimb::upperLimb},
       SkyDragHeadline::sunUpperLimb},
      {"sun, no limb", {.rotation = kDragged, .targetBody = SkyDragBody::sun}, SkyDragHeadline::alignedSun},
      {"moon, lower limb",
       {.rotation = kDragged, .targetBody = SkyDragBody::moon, .limb = SkyDragLimb::lowerLimb},
       SkyDragHeadline::moonLowerLimb},
      {"moon, centre", {.rotation = kDragged, .targetBody = SkyDragBody::moon, .limb = SkyDragLimb::centre},
       SkyDragHeadline::moonCentre},
      {"moon, upper limb",
       {.rotation = kDragged, .targetBody = SkyDragBody::moon, .limb = SkyDragLimb::upperLimb},
       SkyDragHeadline::moonUpperLimb},
      {"moon, no limb", {.rotation = kDragged, .targetBody = SkyDragBody::moon, .spot = spot},
       SkyDragHeadline::alignedMoon},
  };
  for (const auto& c : cases) {
    const SkyDragStatus status = skyDragStatus(c.input);
    EXPECT_EQ(status.headline, c.headline) << c.name;
    // An offset is filled in exactly when the headline shows it, so the rows with a hint, a search
    // or an aligned body must leave it empty.
    EXPECT_EQ(status.offset.has_value(), c.headline == SkyDragHeadline::offset) << c.name;
  }
  // The same failure gives an error detail once no search is running, as the first row of the next
  // test shows.
  const SkyDragStatus searching = skyDragStatus({.searching = true, .failure = SkyDragTimeFailure::noTerrain});
  EXPECT_EQ(searching.detail, std::nullopt) << "no detail while searching";
  EXPECT_FALSE(searching.error);
}

TEST(SkyDragStatus, DetailFailureBeforeThePreview) {
  const common::GeoPoint camera{46.5, 7.9};
  const common::SkyDragTimeSpot spot{.spot = {46.51, 7.9}, .timeMicros = 1'750'000'000'000'000};
  const struct {
    const char* name;
    std::optional<SkyDragTimeFailure> failure;
    // Kept apart from the target body, which the loop below fixes to the Sun: the Moon row passes
    // only if the message is chosen by the body that failed.
    SkyDragBody failureBody;
    std::optional<common::SkyDragTimeSpot> spot;
    std::optional<common::GeoPoint> camera;
    // A preview needs both a spot and a camera position, since it reports the distance between
    // them; with either missing there is no detail, and that is not an error.
    std::optional<SkyDragDetail> detail;
    bool error;
  } cases[] = {
      {"no terrain, with a spot", SkyDragTimeFailure::noTerrain, SkyDragBody::sun, spot, camera,
       SkyDragDetail::noTerrain, true},
      {"the Sun never reaches", SkyDragTimeFailure::bodyNeverReaches, SkyDragBody::sun, std::nullopt, camera,
       SkyDragDetail::sunNeverReaches, true},
      {"the Moon never reaches", SkyDragTimeFailure::bodyNeverReaches, SkyDragBody::moon, std::nullopt, camera,
       SkyDragDetail::moonNeverReaches, true},
      {"no convergence", SkyDragTimeFailure::noConvergence, SkyDragBody::sun, std::nullopt, camera,
       SkyDragDetail::noGround, true},
      {"a spot", std::nullopt, SkyDragBody::sun, spot, camera, SkyDragDetail::preview, false},
      {"a spot, camera unknown", std::nullopt, SkyDragBody::sun, spot, std::nullopt, std::nullopt, false},
      {"nothing found yet", std::nullopt, SkyDragBody::sun, std::nullopt, camera, std::nullopt, false},
  };
  for (const auto& c : cases) {
    const SkyDragStatus status = skyDragStatus({.rotation = kDragged,
                                                .targetBody = SkyDragBody::sun,
                                                .spot = c.spot,
                                                .failure = c.failure,
                                                .failureBody = c.failureBody,
                                                .cameraPosition = c.camera});
    EXPECT_EQ(status.detail, c.detail) << c.name;
    EXPECT_EQ(status.error, c.error) << c.name;
  }
  const SkyDragStatus preview =
      skyDragStatus({.rotation = kDragged, .targetBody = SkyDragBody::sun, .spot = spot, .cameraPosition = camera});
  // The spot's time is passed on unchanged, in microseconds.
  EXPECT_EQ(preview.previewTimeMicros, spot.timeMicros);
  // 0.01° of latitude at 46.5° N is about 1112 m.
  EXPECT_NEAR(preview.previewDistanceMetres, 1112, 2);
}

TEST(SkyDragStatus, SignedDegreesText) {
  // The sign follows the value before rounding, so -0.04 keeps its minus although its digits round
  // to 0.0. Negative zero is not below zero and gets a plus.
  const struct {
    double value;
    const char* text;
  } cases[] = {{3.14, "+3.1\u00b0"},   {-7.46, "\u22127.5\u00b0"}, {0, "+0.0\u00b0"},
               {-0.0, "+0.0\u00b0"},   {12.36, "+12.4\u00b0"},     {-0.04, "\u22120.0\u00b0"}};
  for (const auto& c : cases) EXPECT_EQ(formatSignedDegrees(c.value), c.text) << c.value;
  // NaN compares false with everything, so it takes the plus branch. Only the first character is
  // checked, because the way NaN itself is printed can differ between platforms.
  EXPECT_EQ(formatSignedDegrees(std::numeric_limits<double>::quiet_NaN()).substr(0, 1), "+");
}

TEST(SkyDragStatus, ChipPlacement) {
  // The last number is the larger argument plus 12: 60 + 12 = 72 here and 34 + 12 = 46 below. The
  // second call has the larger value in the other place, so neither argument can be ignored.
  EXPECT_EQ(skyDragChipPlacement(60, 20), (SkyDragChipPlacement{16, 16, 72}));
  EXPECT_EQ(skyDragChipPlacement(0, 34), (SkyDragChipPlacement{16, 16, 46}));
}

}  // namespace
}  // namespace orvane::viewfinder
