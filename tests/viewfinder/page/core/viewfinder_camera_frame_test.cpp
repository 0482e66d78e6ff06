/*
 * Checks the pure geometry that turns a page's camera body, viewport and modes into a frame, its
 * field of view and the values saved or published from them. The cases build on one another:
 * orientation picks the frame side, the side sets the narrowest view and the focal length, and a
 * turn of the frame refits the view so that the focal length survives. Lengths are in millimetres
 * and angles in radians unless a name or a division by kDeg says degrees. Case tables share one
 * loop body, and SCOPED_TRACE names the failing row.
 */
#include "viewfinder/page/core/viewfinder_camera_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDeg = kPi / 180;
// The two viewports swap the same sides, so moving from one to the other changes only the
// orientation. The taller one has a height 1.5 times its short side, a ratio that returns in the
// fisheye limit.
constexpr ViewportSize kLandscapeViewport{1200, 800};
constexpr ViewportSize kUprightViewport{800, 1200};
// Neither side equals 36 or 24, so a result shows at once whether it came from the given body or
// from the full-frame fallback.
constexpr FrameBodySides kApsC{23.5, 15.6};

// Leaves every other input at its default. The tests rely on the default rotation mode following
// the viewport and on the aerial and sky-only flags being off, and they set those fields
// afterwards when a case needs them.
ViewfinderFrameInputs pageWith(std::optional<FrameBodySides> body, ViewportSize viewport) {
  return {.cameraBody = body, .viewport = viewport};
}

// A level frame measures its short side and an upright one its long side, while the long side
// stays the same in both. The order of the body's sides must not matter: 15.6 × 23.5 gives the
// same 15.6 level and 23.5 upright as 23.5 × 15.6.
TEST(ViewfinderCameraFrame, TheFrameSideFollowsTheBodyAndItsOrientation) {
  struct Case {
    const char* name;
    std::optional<FrameBodySides> body;
    ViewportSize viewport;
    double side;
    double longSide;
  };
  const Case cases[] = {
      {"no body, level", std::nullopt, kLandscapeViewport, 24, 36},
      {"no body, upright", std::nullopt, kUprightViewport, 36, 36},
      {"APS-C, level", kApsC, kLandscapeViewport, 15.6, 23.5},
      {"APS-C, upright", kApsC, kUprightViewport, 23.5, 23.5},
      {"APS-C given upright, level", FrameBodySides{15.6, 23.5}, kLandscapeViewport, 15.6, 23.5},
      {"APS-C given upright, upright", FrameBodySides{15.6, 23.5}, kUprightViewport, 23.5, 23.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ViewfinderFrameInputs page = pageWith(c.body, c.viewport);
    EXPECT_DOUBLE_EQ(frameWidthMm(page), c.side);
    EXPECT_DOUBLE_EQ(frameLongSideMm(page), c.longSide);
  }
}

// A plain minimum or maximum built on a comparison can drop a NaN depending on which argument
// holds it, since comparisons with NaN are false. Both positions are therefore tried, for the
// short and the long side and in both orientations.
TEST(ViewfinderCameraFrame, ANaNSideGivesNaNWhicheverSideItIs) {
  for (const FrameBodySides body : {FrameBodySides{kNaN, 24}, FrameBodySides{36, kNaN}}) {
    SCOPED_TRACE(body.widthMm);
    EXPECT_TRUE(std::isnan(bodyShortSideMm(body)));
    EXPECT_TRUE(std::isnan(bodyLongSideMm(body)));
    EXPECT_TRUE(std::isnan(frameWidthMm(pageWith(body, kLandscapeViewport))));
    EXPECT_TRUE(std::isnan(frameWidthMm(pageWith(body, kUprightViewport))));
  }
  // An absent body is different from a NaN one: it becomes 36 × 24 instead of spreading through
  // the results.
  EXPECT_EQ(cameraBodyOrFullFrame(std::nullopt), (FrameBodySides{36, 24}));
}

TEST(ViewfinderCameraFrame, AerialFramesIgnoreTheBody) {
  // The empty body and the APS-C one must give the same 24 and 36, so a body leaking into the
  // aerial frame would show up as 15.6 or 23.5.
  for (const std::optional<FrameBodySides>& body : {std::optional<FrameBodySides>{}, std::optional{kApsC}}) {
    for (const ViewportSize viewport : {kLandscapeViewport, kUprightViewport}) {
      ViewfinderFrameInputs page = pageWith(body, viewport);
      page.aerialMode = true;
      // The rotation mode is set against the expected answer, here and in the second half, so the
      // test fails if the aerial frame listens to it rather than to aerialPortrait.
      page.rotationMode = ViewfinderRotationMode::portrait;
      EXPECT_FALSE(framePortraitRule(page));
      EXPECT_EQ(frameWidthMm(page), 24);
      EXPECT_EQ(frameLongSideMm(page), 36);
      page.aerialPortrait = true;
      page.rotationMode = ViewfinderRotationMode::landscape;
      EXPECT_TRUE(framePortraitRule(page));
      EXPECT_EQ(frameWidthMm(page), 36);
      EXPECT_EQ(frameLongSideMm(page), 36);
    }
  }
}

// Even portrait mode on a tall viewport leaves the frame level here. Unlike the aerial frame, this
// one still uses the body, hence 15.6 and 23.5 rather than 24 and 36.
TEST(ViewfinderCameraFrame, TheSkyOnlyPageNeverStandsUpright) {
  for (const ViewfinderRotationMode mode :
       {ViewfinderRotationMode::autoRotate, ViewfinderRotationMode::portrait, ViewfinderRotationMode::landscape}) {
    ViewfinderFrameInputs page = pageWith(kApsC, kUprightViewport);
    page.skyOnly = true;
    page.rotationMode = mode;
    EXPECT_FALSE(framePortraitRule(page));
    EXPECT_DOUBLE_EQ(frameWidthMm(page), 15.6);
    EXPECT_DOUBLE_EQ(frameLongSideMm(page), 23.5);
  }
}

TEST(ViewfinderCameraFrame, TheRotationModeDecidesTheUprightFrame) {
  struct Case {
    ViewfinderRotationMode mode;
    ViewportSize viewport;
    bool upright;
  };
  // Automatic rotation counts a viewport as upright when its height is at least its width. So 800
  // × 800 and even 0 × 0 are upright, and one pixel less height makes the frame level. The two
  // fixed modes are paired with the viewport that contradicts them.
  const Case cases[] = {
      {ViewfinderRotationMode::autoRotate, {800, 800}, true},
      {ViewfinderRotationMode::autoRotate, {800, 799}, false},
      {ViewfinderRotationMode::autoRotate, {800, 801}, true},
      {ViewfinderRotationMode::autoRotate, {0, 0}, true},
      {ViewfinderRotationMode::portrait, kLandscapeViewport, true},
      {ViewfinderRotationMode::landscape, kUprightViewport, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.viewport.width << "x"
                                    << c.viewport.height);
    ViewfinderFrameInputs page = pageWith(std::nullopt, c.viewport);
    page.rotationMode = c.mode;
    EXPECT_EQ(isUprightByRotationMode(c.mode, c.viewport), c.upright);
    // With no aerial or sky-only flag set, the full page rule must agree with the bare rotation
    // rule, and the frame side must follow from it.
    EXPECT_EQ(framePortraitRule(page), c.upright);
    EXPECT_EQ(frameWidthMm(page), c.upright ? 36 : 24);
  }
}

// The limit is the view of a 3000 mm lens: 2·atan(side / 6000). A 24 mm side gives 2·atan(0.004),
// about 0.458 degrees, and a 36 mm side gives 2·atan(0.006).
TEST(ViewfinderCameraFrame, TheViewNeverNarrowsPastAThreeMetreLens) {
  EXPECT_NEAR(minFieldOfView(24) / kDeg, 0.458, 5e-4);
  EXPECT_NEAR(minFieldOfView(36), 2 * std::atan(0.006), 1e-15);
}

TEST(ViewfinderCameraFrame, EachProjectionHasItsWidestView) {
  // 2.3051 is 2·atan(2.25), so the half tangent of the widest rectilinear view is 2.25. The refit
  // test below relies on that number.
  EXPECT_NEAR(maxFieldOfView(ViewfinderProjection::rectilinear, kLandscapeViewport), 2.3051, 1e-4);
  EXPECT_NEAR(maxFieldOfView(ViewfinderProjection::rectilinear, kLandscapeViewport) / kDeg, 132.08, 5e-3);
  EXPECT_EQ(maxFieldOfView(ViewfinderProjection::sphere360, kUprightViewport), kPi);
  // The fisheye limit is (π + 0.12) / 0.96 times the height over the shorter side. That factor is
  // 1 for 1200 × 800, 1.5 for 800 × 1200 and 800 for a viewport one pixel wide.
  EXPECT_NEAR(maxFieldOfView(ViewfinderProjection::fisheye, kLandscapeViewport), (kPi + 0.12) / 0.96, 1e-12);
  EXPECT_NEAR(maxFieldOfView(ViewfinderProjection::fisheye, kUprightViewport), 1.5 * (kPi + 0.12) / 0.96, 1e-12);
  // Without a height or a shorter side the ratio has no usable value, so the limit falls back to a
  // half turn instead of becoming zero or NaN.
  EXPECT_EQ(maxFieldOfView(ViewfinderProjection::fisheye, {0, 0}), kPi);
  EXPECT_EQ(maxFieldOfView(ViewfinderProjection::fisheye, {800, 0}), kPi);
  EXPECT_NEAR(maxFieldOfView(ViewfinderProjection::fisheye, {1, 800}), 800 * (kPi + 0.12) / 0.96, 1e-9);
}

TEST(ViewfinderCameraFrame, TheViewIsHeldBetweenBothEndsOfEachProjection) {
  const ViewfinderFrameInputs page = pageWith(std::nullopt, kLandscapeViewport);  // 24 mm side
  const double lowest = minFieldOfView(24);
  const double eps = 1e-9;
  for (const ViewfinderProjection projection :
       {ViewfinderProjection::rectilinear, ViewfinderProjection::fisheye, ViewfinderProjection::sphere360}) {
    SCOPED_TRACE(static_cast<int>(projection));
    const double highest = maxFieldOfView(projection, page.viewport);
    // Values just inside a limit must come back bit for bit, and values just outside must land
    // exactly on it, which is why these checks use exact equality.
    EXPECT_EQ(clampFieldOfView(lowest - eps, page, projection), lowest);
    EXPECT_EQ(clampFieldOfView(lowest + eps, page, projection), lowest + eps);
    EXPECT_EQ(clampFieldOfView(0, page, projection), lowest);
    EXPECT_EQ(clampFieldOfView(highest - eps, page, projection), highest - eps);
    EXPECT_EQ(clampFieldOfView(highest + eps, page, projection), highest);
    // Ten radians is beyond the widest view of all three projections on this viewport, the largest
    // being the fisheye's at about 3.4.
    EXPECT_EQ(clampFieldOfView(10, page, projection), highest);
    // NaN passes through the clamp, so callers must deal with it themselves; it isn't replaced by
    // either limit.
    EXPECT_TRUE(std::isnan(clampFieldOfView(kNaN, page, projection)));
  }
  // The minimum follows the frame side of the page's orientation.
  const ViewfinderFrameInputs upright = pageWith(std::nullopt, kUprightViewport);
  // The narrowest level view is 2·atan(0.004), below the upright minimum of 2·atan(0.006), so the
  // same angle is raised once the frame stands up.
  EXPECT_EQ(clampFieldOfView(lowest, upright, ViewfinderProjection::rectilinear), minFieldOfView(36));
}

TEST(ViewfinderCameraFrame, OnlyTheRectilinearViewHasAFocalLength) {
  // The focal length is side / (2·tan(fov / 2)): tan(0.6911 / 2) is about 0.36, so 36 / 0.72 gives
  // 50. With a half tangent of 0.5 it equals the side itself.
  EXPECT_NEAR(viewFocalLengthMm(ViewfinderProjection::rectilinear, 0.6911, 36), 50, 0.01);
  EXPECT_NEAR(viewFocalLengthMm(ViewfinderProjection::rectilinear, 2 * std::atan(0.5), 24), 24, 1e-12);
  // The other two projections report a fixed 14, whatever the angle or the side.
  EXPECT_EQ(viewFocalLengthMm(ViewfinderProjection::fisheye, 0.6911, 36), 14);
  EXPECT_EQ(viewFocalLengthMm(ViewfinderProjection::sphere360, 0.6911, 36), 14);
  EXPECT_NEAR(frameFieldOfView(36, frameFocalLengthMm(36, 0.8)), 0.8, 1e-15);
}

TEST(ViewfinderCameraFrame, TurningTheFrameKeepsTheFocalLength) {
  // Half of 39.6 degrees has a tangent of 0.36, so the 24 mm side sees it through 12 / 0.36 =
  // 33.33 mm. On the 36 mm side the same lens gives a half tangent of 18 / 33.33 = 0.54, or about
  // 56.7 degrees.
  const double level = 39.6 * kDeg;
  const FrameRefit upright =
      refitFrameToOrientation(pageWith(std::nullopt, kUprightViewport), ViewfinderProjection::rectilinear, level, false);
  ASSERT_TRUE(upright.fieldOfView.has_value());
  EXPECT_EQ(upright.lastUpright, true);
  EXPECT_NEAR(frameFocalLengthMm(24, level), 33.33, 0.01);
  EXPECT_NEAR(frameFocalLengthMm(36, *upright.fieldOfView), frameFocalLengthMm(24, level), 1e-9);
  EXPECT_NEAR(*upright.fieldOfView / kDeg, 56.7, 0.05);

  // Turning back starts from the refitted view, with the last orientation now upright, and must
  // return to the first angle. A loss here would make the view drift with repeated turns.
  const FrameRefit back = refitFrameToOrientation(pageWith(std::nullopt, kLandscapeViewport),
                                                  ViewfinderProjection::rectilinear, *upright.fieldOfView, true);
  EXPECT_EQ(back.lastUpright, false);
  ASSERT_TRUE(back.fieldOfView.has_value());
  EXPECT_NEAR(*back.fieldOfView, level, 1e-12);

  // A body other than the full frame turns between its own sides.
  const FrameRefit apsC = refitFrameToOrientation(pageWith(kApsC, kUprightViewport), ViewfinderProjection::rectilinear,
                                                  frameFieldOfView(15.6, 35), false);
  ASSERT_TRUE(apsC.fieldOfView.has_value());
  EXPECT_NEAR(frameFocalLengthMm(23.5, *apsC.fieldOfView), 35, 1e-9);
}

TEST(ViewfinderCameraFrame, ATurnPastTheWidestViewIsClamped) {
  const double widest = maxFieldOfView(ViewfinderProjection::rectilinear, kUprightViewport);
  const FrameRefit refit = refitFrameToOrientation(pageWith(std::nullopt, kUprightViewport),
                                                   ViewfinderProjection::rectilinear, widest, false);
  // Turning upright multiplies the half tangent by 36 / 24, from 2.25 to 3.375, which is past the
  // limit. The clamp wins, so this is a turn that does not keep its focal length.
  EXPECT_EQ(refit.fieldOfView, widest);
  // The other way the widest view narrows, free of the limit.
  const FrameRefit level = refitFrameToOrientation(pageWith(std::nullopt, kLandscapeViewport),
                                                   ViewfinderProjection::rectilinear, widest, true);
  ASSERT_TRUE(level.fieldOfView.has_value());
  // Going level multiplies it by 24 / 36 instead: 2.25 becomes 1.5, well inside the limit.
  EXPECT_NEAR(*level.fieldOfView, 2 * std::atan(1.5), 1e-12);
  // The narrowest level view turned upright is the narrowest upright one.
  const FrameRefit narrow = refitFrameToOrientation(pageWith(std::nullopt, kUprightViewport),
                                                    ViewfinderProjection::rectilinear, minFieldOfView(24), false);
  ASSERT_TRUE(narrow.fieldOfView.has_value());
  // Both minimums stand for the same focal length, so 0.004 × 1.5 lands on 0.006 and the lower
  // clamp changes nothing.
  EXPECT_NEAR(*narrow.fieldOfView, minFieldOfView(36), 1e-15);
}

TEST(ViewfinderCameraFrame, OnlyATurnOfARectilinearFullPageRefits) {
  const double fov = 0.6911;
  struct Case {
    const char* name;
    ViewfinderFrameInputs page;
    ViewfinderProjection projection;
    // The orientation remembered from the previous call; empty means that none has been recorded
    // yet.
    std::optional<bool> last;
    FrameRefit expected;
  };
  ViewfinderFrameInputs skyOnly = pageWith(std::nullopt, kUprightViewport);
  skyOnly.skyOnly = true;
  ViewfinderFrameInputs aerial = pageWith(std::nullopt, kUprightViewport);
  aerial.aerialMode = true;
  aerial.aerialPortrait = true;
  ViewfinderFrameInputs portraitMode = pageWith(std::nullopt, kLandscapeViewport);
  portraitMode.rotationMode = ViewfinderRotationMode::portrait;
  // An expected result without a fieldOfView means the caller keeps its view. Recording and
  // refitting are separate: a fisheye turn still records the new orientation, while sky-only and
  // aerial pages return an empty record. The next normal page then starts as a first change and
  // does not refit against a stale orientation.
  const Case cases[] = {
      {"first change only records", pageWith(std::nullopt, kUprightViewport), ViewfinderProjection::rectilinear,
       std::nullopt, {.lastUpright = true}},
      {"unchanged", pageWith(std::nullopt, kUprightViewport), ViewfinderProjection::rectilinear, true,
       {.lastUpright = true}},
      {"fisheye turn", pageWith(std::nullopt, kUprightViewport), ViewfinderProjection::fisheye, false,
       {.lastUpright = true}},
      {"sphere turn", pageWith(std::nullopt, kLandscapeViewport), ViewfinderProjection::sphere360, true,
       {.lastUpright = false}},
      {"sky-only forgets", skyOnly, ViewfinderProjection::rectilinear, false, {}},
      {"aerial forgets", aerial, ViewfinderProjection::rectilinear, false, {}},
      {"portrait mode on a wide viewport stays upright", portraitMode, ViewfinderProjection::rectilinear, true,
       {.lastUpright = true}},
      {"a NaN body records but keeps the view", pageWith(FrameBodySides{kNaN, 24}, kUprightViewport),
       ViewfinderProjection::rectilinear, false, {.lastUpright = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refitFrameToOrientation(c.page, c.projection, fov, c.last), c.expected);
  }
}

TEST(ViewfinderCameraFrame, StreetViewZoomOfThePageView) {
  struct Case {
    const char* name;
    double vertical;
    double scale;
    ViewportSize viewport;
    double zoom;
  };
  const double ninety = kPi / 2;
  // The zoom is 1 − log2(tan(h / 2)), where tan(h / 2) is the vertical half tangent times the
  // scale and the aspect. A width of 9600 over 600 gives 16, so 1 − 4 = −3. A half tangent of
  // 1/512 would give 10 and is held at 8.
  const Case cases[] = {
      {"square, 90 degrees", ninety, 1, {600, 600}, 1},
      {"no height counts as square", ninety, 1, {600, 0}, 1},
      // tan(h/2) = tan(v/2) × 2: the zoom drops by one.
      {"twice as wide", ninety, 1, {1200, 600}, 0},
      {"the scale widens like the aspect", ninety, 2, {600, 600}, 0},
      // Both ends of the zoom's range, reached and passed.
      {"tan 16 reaches -3", ninety, 1, {9600, 600}, -3},
      {"tan 15 stays above -3", ninety, 1, {9000, 600}, 1 - std::log2(15.0)},
      {"wider clamps at -3", 2 * std::atan(2.25), 1, {4800, 600}, -3},
      {"tan 1/128 reaches 8", 2 * std::atan(1.0 / 128), 1, {600, 600}, 8},
      {"tan 1/64 stays below 8", 2 * std::atan(1.0 / 64), 1, {600, 600}, 7},
      {"narrower clamps at 8", 2 * std::atan(1.0 / 512), 1, {600, 600}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(streetViewZoomForFov(c.vertical, c.scale, c.viewport), c.zoom, 1e-9);
  }
}

TEST(ViewfinderCameraFrame, PublishingThePoseSavesAndSharesByTheMode) {
  const ViewfinderCameraPose rectilinear{.yaw = kPi / 2, .pitch = -0.1, .fieldOfView = 0.6911};
  ViewfinderCameraPose fisheye = rectilinear;
  fisheye.projection = ViewfinderProjection::fisheye;
  ViewfinderCameraPose sphere = rectilinear;
  sphere.projection = ViewfinderProjection::sphere360;
  const double pitchDeg = -0.1 * 180 / kPi;
  // About 50 mm, worked out here from the formula rather than by calling the production function,
  // so the two can disagree.
  const double focal = 36 / (2 * std::tan(0.6911 / 2));
  struct Case {
    const char* name;
    LensSyncInputs page;
    bool saved;
    bool published;
    std::optional<double> focal;
  };
  // Sky-only pages and running panorama renders neither save nor publish. A plain fisheye page
  // saves only; it publishes once panorama or aerial mode is on. The focal length is present just
  // for a rectilinear view outside panorama mode, and a missing one must stay empty rather than
  // become a number.
  const Case cases[] = {
      {"rectilinear", {.pose = rectilinear, .frameWidthMm = 36}, true, true, focal},
      {"sky-only page", {.pose = rectilinear, .frameWidthMm = 36, .skyOnly = true}, false, false, std::nullopt},
      {"panorama rendering", {.pose = rectilinear, .frameWidthMm = 36, .panoramaRenderRunning = true}, false, false,
       std::nullopt},
      {"rectilinear panorama", {.pose = rectilinear, .frameWidthMm = 36, .panoramaMode = true}, true, true,
       std::nullopt},
      {"rectilinear aerial", {.pose = rectilinear, .frameWidthMm = 36, .aerialMode = true}, true, true, focal},
      {"fisheye", {.pose = fisheye, .frameWidthMm = 36}, true, false, std::nullopt},
      {"fisheye panorama", {.pose = fisheye, .frameWidthMm = 36, .panoramaMode = true}, true, true, std::nullopt},
      {"fisheye aerial", {.pose = fisheye, .frameWidthMm = 36, .aerialMode = true}, true, true, std::nullopt},
      {"sphere", {.pose = sphere, .frameWidthMm = 36}, true, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LensSync sync = lensSyncOf(c.page);
    // The presence checks are assertions because the lines after them dereference the optionals.
    ASSERT_EQ(sync.save.has_value(), c.saved);
    if (c.saved) {
      EXPECT_EQ(*sync.save, (LensSave{.projection = c.page.pose.projection, .projectionChosen = false,
                                      .fieldOfView = 0.6911, .yaw = kPi / 2, .pitch = -0.1, .frameWidthMm = 36}));
    }
    ASSERT_EQ(sync.publish.has_value(), c.published);
    if (!c.published) continue;
    // The pose holds radians and the published values are degrees, so a yaw of π / 2 becomes 90,
    // while the saved copy above stays in radians.
    EXPECT_DOUBLE_EQ(sync.publish->directionDeg, 90);
    EXPECT_DOUBLE_EQ(sync.publish->pitchDeg, pitchDeg);
    ASSERT_EQ(sync.publish->focalLengthMm.has_value(), c.focal.has_value());
    if (c.focal) EXPECT_DOUBLE_EQ(*sync.publish->focalLengthMm, *c.focal);
  }
}

TEST(ViewfinderCameraFrame, ThePublishedFocalLengthIsTheFrameSidesAndTheChoiceIsPassedOn) {
  // The values differ from the table's: a half tangent of 0.5 on a 24 mm side gives 24 mm, where a
  // fixed 36 would give 36. The choice flag is true here and false in all the rows above.
  const LensSync sync = lensSyncOf({.pose = {.fieldOfView = 2 * std::atan(0.5)}, .frameWidthMm = 24,
                                    .projectionChosen = true});
  ASSERT_TRUE(sync.save && sync.publish && sync.publish->focalLengthMm);
  EXPECT_TRUE(sync.save->projectionChosen);
  EXPECT_EQ(sync.save->frameWidthMm, 24);
  EXPECT_NEAR(*sync.publish->focalLengthMm, 24, 1e-12);
}

}  // namespace
}  // namespace orvane::viewfinder
