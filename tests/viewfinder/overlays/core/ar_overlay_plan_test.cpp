/*
 * Decides which drawing steps an overlay paint runs, in what order and in which stage. The flags
 * are looked at first: they can narrow the paint to a single drawing, otherwise the full list is
 * built from the item switches, the Sun and Moon mode and the altitudes of both bodies. The tests
 * compare whole step lists where order matters, and look up single steps where only the stage or
 * the relative position does. Small visibility rules for the bows and the disc diameters are
 * checked on their own.
 */
#include "viewfinder/overlays/core/ar_overlay_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::viewfinder {
namespace {

using S = ArOverlayStep;

// Drops the stages, so a plan can be compared with a plain list of steps in order.
std::vector<ArOverlayStep> stepsOf(const std::vector<PlannedArOverlayStep>& plan) {
  std::vector<ArOverlayStep> steps;
  for (const PlannedArOverlayStep& planned : plan) steps.push_back(planned.step);
  return steps;
}

// Switches on the ordinary items but leaves constellation art, the pole guide, scene items and the
// realistic Moon at their defaults. With the Sun at 10° the rainbow can appear and the moonbow
// cannot, although both are switched on.
ArOverlayInputs everythingOn(CelestialBodyMode bodies) {
  ArOverlayInputs in;
  in.grid = in.directionLabels = in.rainbow = in.moonbow = in.lightPollution = in.terrain = true;
  in.clouds = in.aurora = in.zodiacalLight = in.milkyWay = in.stars = true;
  in.planets = in.comets = in.stations = in.rockets = in.airplanes = in.meteors = true;
  in.bodies = bodies;
  in.sunAltitude = 10;
  return in;
}

TEST(ArOverlayPlan, TheFlagsSelectASingleDrawing) {
  ArOverlayInputs in = everythingOn(CelestialBodyMode::circle);
  in.constellationArt = true;
  in.poleGuide = true;
  in.sceneItemsPresent = true;
  // The first case sets two flags at once and shows that constellation art wins over zodiacal
  // light. The last two differ only in fullDrawing: without it, scene items only comes down to the
  // peak labels.
  struct Case {
    ArOverlayFlags flags;
    std::vector<ArOverlayStep> steps;
  };
  const Case cases[] = {
      {{.constellationArtOnly = true, .zodiacalLightOnly = true}, {S::constellationArtFull}},
      {{.zodiacalLightOnly = true}, {S::zodiacalLightOnly}},
      {{.fullDrawing = false, .sceneItemsOnly = true}, {S::peakLabelsOnly}},
      {{.fullDrawing = true, .sceneItemsOnly = true}, {S::sceneItems, S::poleGuide}},
  };
  for (const Case& c : cases) EXPECT_EQ(stepsOf(planArOverlayPaint(c.flags, in)), c.steps);
  // A selected drawing whose item is off draws nothing.
  in.constellationArt = in.zodiacalLight = in.poleGuide = in.sceneItemsPresent = false;
  // The same flags as above now give an empty plan rather than falling back to the full drawing.
  EXPECT_TRUE(planArOverlayPaint({.constellationArtOnly = true}, in).empty());
  EXPECT_TRUE(planArOverlayPaint({.zodiacalLightOnly = true}, in).empty());
  EXPECT_TRUE(planArOverlayPaint({.sceneItemsOnly = true}, in).empty());
}

TEST(ArOverlayPlan, TheFullDrawingRunsEveryLayerInOrder) {
  ArOverlayInputs in = everythingOn(CelestialBodyMode::circle);
  // Sun at −10° with the Moon at 20° and 80 % lit meets the moonbow's conditions and rules the
  // rainbow out, so the list below has the one and not the other.
  in.sunAltitude = -10;
  in.moonAltitude = 20;
  in.moonIlluminatedPercent = 80;
  // Each refresh step stands right before the layer it is named for, and skyglow before light
  // pollution. Planets and comets appear twice, in one pass before the Sun and Moon circles and in
  // one after them.
  const std::vector<ArOverlayStep> expected = {
      S::sunPathSamples, S::corePathSamples, S::grid, S::directionLabels, S::moonbow, S::refreshSkyglow,
      S::lightPollution, S::terrain, S::refreshSkyWeather, S::clouds, S::refreshAurora, S::aurora,
      S::zodiacalLight, S::milkyWay, S::stars, S::peakLabels, S::sunDayPath, S::moonPath, S::corePath,
      S::planetsFirstPass, S::cometsFirstPass, S::sunCircle, S::moonCircle, S::planetsSecondPass,
      S::cometsSecondPass, S::refreshSatellites, S::satellites, S::refreshRockets, S::rockets,
      S::startAircraftFeed, S::aircraft, S::meteorRadiants, S::coreLabel, S::textPainter};
  EXPECT_EQ(stepsOf(planArOverlayPaint({}, in)), expected);

  // Everything off leaves the path samples, the peak labels, the Sun and
  // Moon in their default circle mode and the text painter.
  ArOverlayInputs none;
  EXPECT_EQ(stepsOf(planArOverlayPaint({}, none)),
            (std::vector<ArOverlayStep>{S::sunPathSamples, S::corePathSamples, S::peakLabels, S::sunDayPath,
                                        S::moonPath, S::sunCircle, S::moonCircle, S::textPainter}));
}

TEST(ArOverlayPlan, TheSunAndMoonModesPickTheirDrawingsAndStages) {
  // A step that is not in the plan is recorded as a failure. The finish stage returned then only
  // avoids reading past the end; the test has failed already, even where finish is the expected
  // stage.
  const auto stageOf = [](const std::vector<PlannedArOverlayStep>& plan, ArOverlayStep step) {
    const auto found = std::find_if(plan.begin(), plan.end(), [&](const auto& p) { return p.step == step; });
    EXPECT_NE(found, plan.end());
    return found == plan.end() ? ArOverlayStage::finish : found->stage;
  };
  ArOverlayInputs in = everythingOn(CelestialBodyMode::circle);
  in.realisticMoon = true;
  auto plan = planArOverlayPaint({}, in);
  EXPECT_EQ(stageOf(plan, S::sunCircle), ArOverlayStage::layers);
  // In circle mode the realistic Moon has a stage of its own, while in the image modes below it
  // shares the stage of the body images.
  EXPECT_EQ(stageOf(plan, S::realisticMoon), ArOverlayStage::realisticMoonInCircleMode);
  EXPECT_EQ(stageOf(plan, S::planetsSecondPass), ArOverlayStage::finish);

  // Both image modes must give the same plan here: pictures of the Sun and Moon in place of the
  // circles.
  for (const CelestialBodyMode mode : {CelestialBodyMode::image, CelestialBodyMode::realImage}) {
    in = everythingOn(mode);
    plan = planArOverlayPaint({}, in);
    EXPECT_EQ(stageOf(plan, S::sunImage), ArOverlayStage::bodyImages);
    EXPECT_EQ(stageOf(plan, S::moonPicture), ArOverlayStage::bodyImages);
    EXPECT_EQ(std::count_if(plan.begin(), plan.end(), [](const auto& p) { return p.step == S::sunCircle; }), 0);
    in.realisticMoon = true;
    plan = planArOverlayPaint({}, in);
    EXPECT_EQ(stageOf(plan, S::realisticMoon), ArOverlayStage::bodyImages);
  }

  // With the Sun and Moon off, comets and planets have their plain pass
  // after the aircraft, and no Sun or Moon path is drawn.
  in = everythingOn(CelestialBodyMode::off);
  const std::vector<ArOverlayStep> steps = stepsOf(planArOverlayPaint({}, in));
  // Gives the position of a step, or the length of the list if it is absent. The two checks that
  // compare with the size therefore say that the step is not planned.
  const auto at = [&](ArOverlayStep step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
  EXPECT_EQ(at(S::sunDayPath), static_cast<long>(steps.size()));
  EXPECT_EQ(at(S::planetsFirstPass), static_cast<long>(steps.size()));
  EXPECT_LT(at(S::aircraft), at(S::cometsPlain));
  // The plain pass draws the comets first and the planets directly after, whereas the passes
  // around the circles start with the planets.
  EXPECT_EQ(at(S::cometsPlain) + 1, at(S::planetsPlain));
  EXPECT_LT(at(S::planetsPlain), at(S::meteorRadiants));
}

TEST(ArOverlayPlan, BowsNeedTheirLight) {
  EXPECT_TRUE(rainbowVisible(0));
  EXPECT_FALSE(rainbowVisible(-0.1));
  struct Case {
    double moonAltitude, percent, sunAltitude;
    bool visible;
  };
  // The first case sits on the limits: Moon at 0° and 50 % lit still count, and the Sun must be
  // below −6°, so −6.01° passes. Each of the others breaks one condition only: the Moon's
  // altitude, its lit part, then the Sun at exactly −6°.
  const Case cases[] = {
      {0, 50, -6.01, true}, {-0.1, 50, -10, false}, {10, 49, -10, false}, {10, 50, -6, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(moonbowVisible(c.moonAltitude, c.percent, c.sunAltitude), c.visible)
        << c.moonAltitude << " " << c.percent << " " << c.sunAltitude;
  }
  // The rainbow item with the Sun down draws nothing.
  ArOverlayInputs in;
  in.rainbow = true;
  in.sunAltitude = -1;
  const auto steps = stepsOf(planArOverlayPaint({}, in));
  EXPECT_EQ(std::count(steps.begin(), steps.end(), S::rainbow), 0);
  // A Sun exactly on the horizon still counts as up, the same limit as in rainbowVisible.
  in.sunAltitude = 0;
  const auto lit = stepsOf(planArOverlayPaint({}, in));
  EXPECT_EQ(std::count(lit.begin(), lit.end(), S::rainbow), 1);
}

TEST(ArOverlayPlan, DiscDiametersFallBackWhileUnknown) {
  // A distance of zero or less counts as unknown and gives the fixed 0.52°. A real one gives the
  // angle of the Moon's disc: a radius of 1737.4 km at 384400 km is 0.5179° across.
  EXPECT_DOUBLE_EQ(arMoonDiameter(0), 0.52);
  EXPECT_DOUBLE_EQ(arMoonDiameter(-5), 0.52);
  EXPECT_NEAR(arMoonDiameter(384400), 0.5179, 1e-4);
  EXPECT_DOUBLE_EQ(arSunDiameter(0), 0.533);
  // The argument is the angular radius, so 0.27° doubles to 0.54°.
  EXPECT_DOUBLE_EQ(arSunDiameter(0.27), 0.54);
}

}  // namespace
}  // namespace orvane::viewfinder
