/*
 * Decides what one paint of the AR overlay does without drawing anything: flags and inputs become
 * an ordered list of steps, each tagged with the stage it runs in. Special flags return a short
 * plan early; otherwise the list grows from the sky layers through the Sun and Moon to the
 * finishing items. The small helpers supply the visibility rules and disc sizes.
 */
#include "viewfinder/overlays/core/ar_overlay_plan.h"

#include <cmath>

namespace orvane::viewfinder {
namespace {

constexpr double kMoonRadiusKm = 1737.4;
constexpr double kMoonDiameterWithoutDistance = 0.52;
constexpr double kDefaultSunSemiDiameter = 0.2665;

}  // namespace

bool rainbowVisible(double sunAltitude) { return sunAltitude >= 0; }

bool moonbowVisible(double moonAltitude, double moonIlluminatedPercent, double sunAltitude) {
  // Exactly 50 percent lit is enough, but the Sun at exactly −6° is still too high.
  return moonAltitude >= 0 && moonIlluminatedPercent >= 50 && sunAltitude < -6;
}

double arMoonDiameter(double distanceKm) {
  // Written as a negated comparison so that NaN also takes the default.
  if (!(distanceKm > 0)) return kMoonDiameterWithoutDistance;
  // At 384400 km this gives about 0.518°.
  return 2 * std::atan(kMoonRadiusKm / distanceKm) * 180 / M_PI;
}

double arSunDiameter(double semiDiameter) {
  return 2 * (semiDiameter > 0 ? semiDiameter : kDefaultSunSemiDiameter);
}

std::vector<PlannedArOverlayStep> planArOverlayPaint(const ArOverlayFlags& flags, const ArOverlayInputs& in) {
  using S = ArOverlayStep;
  std::vector<PlannedArOverlayStep> plan;
  ArOverlayStage stage = ArOverlayStage::layers;
  // The stage is captured by reference, so a step gets whatever stage is set when it is added;
  // stage must be changed before the steps that belong to it.
  const auto add = [&](ArOverlayStep step) { plan.push_back({step, stage}); };
  const auto addIf = [&](bool on, ArOverlayStep step) {
    if (on) add(step);
  };

  // The single drawings that a flag selects run in the first stage.
  if (flags.constellationArtOnly) {
    addIf(in.constellationArt, S::constellationArtFull);
    return plan;
  }
  if (flags.zodiacalLightOnly) {
    addIf(in.zodiacalLight, S::zodiacalLightOnly);
    return plan;
  }
  if (!flags.fullDrawing) {
    add(S::peakLabelsOnly);
    return plan;
  }
  if (flags.sceneItemsOnly) {
    addIf(in.sceneItemsPresent, S::sceneItems);
    addIf(in.poleGuide, S::poleGuide);
    return plan;
  }

  // With default flags and inputs the full plan has eight steps: the two path samples, peak
  // labels, Sun day path, Moon path, Sun circle, Moon circle and the text painter.
  add(S::sunPathSamples);
  add(S::corePathSamples);
  addIf(in.grid, S::grid);
  addIf(in.directionLabels, S::directionLabels);
  addIf(in.rainbow && rainbowVisible(in.sunAltitude), S::rainbow);
  addIf(in.moonbow && moonbowVisible(in.moonAltitude, in.moonIlluminatedPercent, in.sunAltitude), S::moonbow);
  // Light pollution and terrain share a single skyglow refresh, which has to precede both.
  if (in.lightPollution || in.terrain) {
    add(S::refreshSkyglow);
    addIf(in.lightPollution, S::lightPollution);
    addIf(in.terrain, S::terrain);
  }
  if (in.clouds) {
    add(S::refreshSkyWeather);
    add(S::clouds);
  }
  if (in.aurora) {
    add(S::refreshAurora);
    add(S::aurora);
  }
  const bool celestialOn = in.bodies != CelestialBodyMode::off;
  addIf(in.zodiacalLight, S::zodiacalLight);
  addIf(in.milkyWay, S::milkyWay);
  addIf(in.stars || in.constellations || in.constellationArt, S::stars);
  add(S::peakLabels);
  if (celestialOn) {
    add(S::sunDayPath);
    add(S::moonPath);
  }
  addIf(in.milkyWay, S::corePath);
  if (celestialOn) {
    addIf(in.planets, S::planetsFirstPass);
    addIf(in.comets, S::cometsFirstPass);
  }
  if (in.bodies == CelestialBodyMode::circle) {
    add(S::sunCircle);
    if (in.realisticMoon) {
      // Only the textured Moon gets this stage in circle mode; the plain Moon circle stays with
      // the layers.
      stage = ArOverlayStage::realisticMoonInCircleMode;
      add(S::realisticMoon);
    } else {
      add(S::moonCircle);
    }
  }
  if (in.bodies == CelestialBodyMode::image || in.bodies == CelestialBodyMode::realImage) {
    stage = ArOverlayStage::bodyImages;
    add(S::sunImage);
    add(in.realisticMoon ? S::realisticMoon : S::moonPicture);
  }

  stage = ArOverlayStage::finish;
  if (celestialOn) {
    addIf(in.planets, S::planetsSecondPass);
    addIf(in.comets, S::cometsSecondPass);
  }
  if (in.stations) {
    add(S::refreshSatellites);
    add(S::satellites);
  }
  if (in.rockets) {
    add(S::refreshRockets);
    add(S::rockets);
  }
  if (in.airplanes) {
    add(S::startAircraftFeed);
    add(S::aircraft);
  }
  // With the bodies off neither planet or comet pass above was added, so they are drawn once here,
  // comets first.
  if (!celestialOn) {
    addIf(in.comets, S::cometsPlain);
    addIf(in.planets, S::planetsPlain);
  }
  addIf(in.meteors, S::meteorRadiants);
  addIf(in.milkyWay, S::coreLabel);
  add(S::textPainter);
  return plan;
}

}  // namespace orvane::viewfinder
