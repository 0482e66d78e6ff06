/*
 * Checks the rules for turning the view towards a pinned scene and for the controls around it. An
 * offset to the scene becomes an aim direction, the aim becomes a shortest turn, and the size of
 * that turn helps to choose how it is carried out. The same pin drives the in-view check, whose
 * three-way answer feeds the sky drag toggle. The fullscreen timer and the camera height reading
 * are separate rules. All are given their state and time as arguments, so no view or clock is
 * needed.
 */
#include "viewfinder/page/core/aim_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;

double radians(double degrees) { return degrees * kPi / 180; }

TEST(AimRules, AimAtTheScenePin) {
  // An input holds whether a scene is pinned, whether it is loaded, its offset as east, north and
  // up in metres, and the eye's height. Up is measured from the same level as the eye, so 92 - 2
  // gives the 90 m in the first row. Distance to the eye is horizontal only: the 0.3 m row is 3 m
  // higher and still does nothing. The last two columns, in radians, count only for an aim.
  const struct {
    const char* name;
    AimAtSceneInput input;
    AimAtSceneAction action;
    double yaw;
    double pitch;
  } cases[] = {
      {"90 m higher, 100 m north", {true, true, SceneTargetOffset{0, 100, 92}, 2}, AimAtSceneAction::aim, 0,
       std::atan2(90.0, 100.0)},
      {"due east, level", {true, true, SceneTargetOffset{50, 0, 2}, 2}, AimAtSceneAction::aim, kPi / 2, 0},
      {"far below is limited", {true, true, SceneTargetOffset{-10, -10, -500}, 2}, AimAtSceneAction::aim,
       -3 * kPi / 4, -0.7},
      {"0.3 m from the eye", {true, true, SceneTargetOffset{0.3, 0, 5}, 2}, AimAtSceneAction::nothing, 0, 0},
      {"just under 0.5 m", {true, true, SceneTargetOffset{0.3, 0.399, 5}, 2}, AimAtSceneAction::nothing, 0, 0},
      {"no scene loaded", {true, false, SceneTargetOffset{0, 100, 92}, 2}, AimAtSceneAction::nothing, 0, 0},
      {"no scene pin", {false, true, std::nullopt, 2}, AimAtSceneAction::notPinned, 0, 0},
      {"no target point found", {true, true, std::nullopt, 2}, AimAtSceneAction::notPinned, 0, 0},
  };
  for (const auto& c : cases) {
    const AimAtSceneResult result = aimAtScene(c.input);
    EXPECT_EQ(result.action, c.action) << c.name;
    // Without an aim there is no direction to compare.
    if (result.action != AimAtSceneAction::aim) continue;
    // The target's offset is kept in single precision.
    EXPECT_NEAR(result.direction.yaw, c.yaw, 1e-6) << c.name;
    EXPECT_NEAR(result.direction.pitch, c.pitch, 1e-6) << c.name;
  }
  // atan2(90, 100) is about 0.733, more than the 0.7 that limits looking down, so that limit
  // doesn't apply upwards.
  EXPECT_NEAR(aimDirectionTo({0, 100, 92}, 2)->pitch, 0.733, 5e-4);
  EXPECT_TRUE(aimDirectionTo({0.3, 0.4, 0}, 0).has_value()) << "0.5 m exactly aims";
}

TEST(AimRules, ScenePinDirectionInDegrees) {
  // 100 m west and 102 - 2 = 100 m up give azimuth 270 and altitude 45.
  const std::optional<SkyDirection> west = scenePinDirection({-100, 0, 102}, 2);
  ASSERT_TRUE(west);
  EXPECT_NEAR(west->azimuth, 270, 1e-4);
  EXPECT_NEAR(west->altitude, 45, 1e-4);
  // 1000 m down over 100 m gives atan(-10), about -84.29°. This function reports where the pin is,
  // so the downward limit of the aim must not be applied to it.
  EXPECT_NEAR(scenePinDirection({-1e-9, 100, -998}, 2)->altitude, -84.29, 0.01) << "not clamped";
  // About 0.28 m away horizontally, too near for a direction.
  EXPECT_EQ(scenePinDirection({0.2, 0.2, 0}, 0), std::nullopt);
}

TEST(AimRules, TurnTakesTheShortWayRound) {
  const struct {
    const char* name;
    double fromYawDeg;
    double toYawDeg;
    double turnDeg;
  } cases[] = {
      {"350 to 10 turns right", 350, 10, 20},
      {"10 to 350 turns left", 10, 350, -20},
      {"half a turn is +180", 0, 180, 180},
      {"minus half a turn is +180 too", 180, 0, 180},
      {"small", 30, 31, 1},
  };
  for (const auto& c : cases) {
    // The turn is target minus start. Yaw is brought into the half-open range above -180° up to
    // and including +180°: 10 - 350 = -340 becomes 20, and 0 - 180 = -180 becomes 180. Pitch is a
    // plain difference, -0.2 - 0.1 = -0.3.
    const AimDirection turn = aimTurn({radians(c.fromYawDeg), 0.1}, {radians(c.toYawDeg), -0.2});
    EXPECT_NEAR(turn.yaw, radians(c.turnDeg), 1e-12) << c.name;
    EXPECT_NEAR(turn.pitch, -0.3, 1e-12) << c.name;
  }
}

TEST(AimRules, HowAnAimIsCarriedOut) {
  const AimDirection big{0.3, 0};
  // Just below the 0.0005 rad threshold on both axes. Either axis reaching it, in either
  // direction, is enough to animate.
  const AimDirection settled{0.00049, -0.00049};
  // The three flags are street view, flat picture and calibrating. Calibrating lifts the picture's
  // hold on its framing, so the same turn is animated then.
  const struct {
    const char* name;
    AimRouteInput input;
    AimRoute route;
  } cases[] = {
      {"street view turns itself", {true, false, false, big}, AimRoute::turnBackgroundView},
      {"flat picture keeps its framing", {false, true, false, big}, AimRoute::keepPictureFraming},
      {"flat picture while calibrating animates", {false, true, true, big}, AimRoute::animate},
      {"already aimed publishes the pose", {false, false, false, settled}, AimRoute::publishPose},
      {"yaw at the threshold animates", {false, false, false, {0.0005, 0}}, AimRoute::animate},
      {"pitch at the threshold animates", {false, false, false, {0, -0.0005}}, AimRoute::animate},
  };
  for (const auto& c : cases) EXPECT_EQ(aimRoute(c.input), c.route) << c.name;
}

TEST(AimRules, ScenePinInTheShrunkViewport) {
  // With a margin of 8 px that still counts as inside, the pin is in view for x from 8 to 392 and
  // y from 8 to 292.
  const ViewportSize view{400, 300};
  const SkyDirection known{10, 5};
  // The answer has three states. An unknown direction gives no answer, even if a projected point
  // is there; a known direction without a point means behind the camera and gives false.
  const struct {
    const char* name;
    std::optional<SkyDirection> direction;
    std::optional<common::PlanePoint> projected;
    std::optional<bool> inView;
  } cases[] = {
      {"direction unknown", std::nullopt, common::PlanePoint{200, 150}, std::nullopt},
      {"behind the camera", known, std::nullopt, false},
      {"centre", known, common::PlanePoint{200, 150}, true},
      {"8 px from the left", known, common::PlanePoint{8, 150}, true},
      {"7.9 px from the left", known, common::PlanePoint{7.9, 150}, false},
      {"8 px from the bottom", known, common::PlanePoint{200, 292}, true},
      {"7 px from the bottom", known, common::PlanePoint{200, 293}, false},
      {"7 px from the right", known, common::PlanePoint{393, 150}, false},
      {"7 px from the top", known, common::PlanePoint{200, 7}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(isScenePinInView(c.direction, c.projected, view), c.inView) << c.name;
}

TEST(AimRules, SkyDragControl) {
  EXPECT_TRUE(isSkyDragPossible({.skyOnly = false, .syntheticBackground = true, .aerialOn = false}));
  // One blocking condition is enough; fields not named in these three calls keep their defaults.
  EXPECT_FALSE(isSkyDragPossible({.skyOnly = true}));
  EXPECT_FALSE(isSkyDragPossible({.syntheticBackground = false}));
  EXPECT_FALSE(isSkyDragPossible({.aerialOn = true}));
  // An input holds whether dragging is on, whether it is possible, whether there is a scene, and
  // whether its pin is in view. They are tested in that order: a running drag can be ended even
  // where a new one could not start, and an impossible one is refused before the scene is asked
  // for. Aiming first needs a definite "not in view"; an unknown state starts without it.
  const struct {
    const char* name;
    SkyDragToggleInput input;
    SkyDragToggle result;
  } cases[] = {
      {"on ends it", {true, false, false, std::nullopt}, {SkyDragToggleAction::end, false}},
      {"street view", {false, false, true, true}, {SkyDragToggleAction::unavailable, false}},
      {"no scene pin", {false, true, false, std::nullopt}, {SkyDragToggleAction::needsScene, false}},
      {"pin in view", {false, true, true, true}, {SkyDragToggleAction::start, false}},
      {"pin out of view aims first", {false, true, true, false}, {SkyDragToggleAction::start, true}},
      {"pin direction unknown", {false, true, true, std::nullopt}, {SkyDragToggleAction::start, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(skyDragToggle(c.input), c.result) << c.name;
}

TEST(AimRules, FullscreenChromeHidesTwoSecondsAfterTheLastShowing) {
  // The caller passes the time in ms. show and advance return true only when the visible state
  // changes, so the caller can redraw on true alone.
  FullscreenChromeTimer chrome;
  EXPECT_FALSE(chrome.shown());
  EXPECT_TRUE(chrome.show(1000)) << "it was hidden";
  EXPECT_FALSE(chrome.advance(2999));
  EXPECT_FALSE(chrome.show(2500)) << "already shown: the wait restarts";
  // 2500 + 2000: the wait runs from the latest show, not from the first.
  EXPECT_EQ(chrome.hideAtMs(), 4500);
  EXPECT_FALSE(chrome.advance(3000)) << "the first wait no longer counts";
  EXPECT_FALSE(chrome.advance(4499));
  // The deadline itself already hides the chrome.
  EXPECT_TRUE(chrome.advance(4500));
  EXPECT_FALSE(chrome.shown());
  EXPECT_FALSE(chrome.advance(9000)) << "hides once";
  // The second argument replaces the usual 2000 ms wait.
  EXPECT_TRUE(chrome.show(9000, 500));
  EXPECT_EQ(chrome.hideAtMs(), 9500);
}

TEST(AimRules, CameraHeightSheetAndItsSurfaceReading) {
  EXPECT_TRUE(canOpenCameraHeightSheet(true, false));
  EXPECT_FALSE(canOpenCameraHeightSheet(false, false));
  EXPECT_FALSE(canOpenCameraHeightSheet(true, true)) << "once";

  const common::GeoPoint camera{46.5, 7.9};
  // Inputs are the matching background, usable 3D tiles, the reading's place and the camera's
  // place. Latitude and longitude may each differ by a tiny amount, as 0.9e-7° passes and 2e-7°
  // does not; 1e-7° of latitude is about 1 cm. A larger move makes the reading stale.
  const struct {
    const char* name;
    SurfaceReadingInput input;
    bool applies;
  } cases[] = {
      {"same place", {true, true, camera, camera}, true},
      {"0.5e-7 north", {true, true, common::GeoPoint{46.50000005, 7.9}, camera}, true},
      {"0.9e-7 west", {true, true, common::GeoPoint{46.5, 7.89999991}, camera}, true},
      {"2e-7 north", {true, true, common::GeoPoint{46.5000002, 7.9}, camera}, false},
      {"2e-7 east", {true, true, common::GeoPoint{46.5, 7.9000002}, camera}, false},
      {"no reading yet", {true, true, std::nullopt, camera}, false},
      {"another background", {false, true, camera, camera}, false},
      {"3D tiles not usable", {true, false, camera, camera}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(surfaceReadingApplies(c.input), c.applies) << c.name;
}

}  // namespace
}  // namespace orvane::viewfinder
