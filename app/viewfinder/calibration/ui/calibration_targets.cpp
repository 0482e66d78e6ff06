/*
 * Gathers the sky data for the planning time and place and turns it into the list of calibration
 * targets. It first waits for the star catalogue, then updates the shared sky positions, then
 * copies Sun, Moon, planets and stars into one input for the list function. Star data and star
 * directions are paired by index, so both must come from the catalogue in its own order.
 */
#include "viewfinder/calibration/ui/calibration_targets.h"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <memory>
#include <string>

#include "common/context/planning_context.h"
#include "common/format/body_names.h"
#include "common/sky/sky_appearance.h"
#include "common/widgets/controls/view_format_context.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "platform/core/log.h"

namespace orvane::viewfinder {

// Created on the first call and kept until the process ends; callers share the one instance by
// reference.
CalibrationSkyPositions& calibrationSkyPositions() {
  static CalibrationSkyPositions positions;
  return positions;
}

void computeCalibrationSkyPositions(const base::DateTime& instant, double latitude, double longitude) {
  std::vector<CalibrationStarInput> stars;
  // A catalogue that is not loaded leaves the vector empty, and the update still runs for the
  // planets.
  if (const std::shared_ptr<const std::vector<map::CatalogStar>> loaded = map::loadedSkyStars()) {
    stars.reserve(loaded->size());
    for (const map::CatalogStar& star : *loaded) {
      stars.push_back({.raHours = star.rightAscension, .decDeg = star.declination});
    }
  }
  calibrationSkyPositions().update(instant, latitude, longitude, stars);
}

QCoro::Task<std::vector<CalibrationTarget>> buildCalibrationTargets(const QWidget* context) {
  // The widget may be destroyed while the catalogue loads; the guarded pointer shows that after
  // the wait.
  const QPointer<const QWidget> view(context);
  try {
    co_await map::ensureSkyCatalogueLoaded();
  } catch (const std::exception& error) {
    // The error stops here, so the Sun, the Moon and the planets can still be offered.
    platform::logLine(std::string("[calibration] the star catalogue did not load, offering no stars: ") + error.what());
  }
  if (!view) co_return {};
  const common::SkyBodyPositions& sky = common::PlanningContext::instance().skyBodyPositions();
  // Uses the time and place held by the sky-body positions, so planets and stars match the Sun and
  // Moon numbers read below.
  computeCalibrationSkyPositions(sky.time(), sky.latitude(), sky.longitude());

  CalibrationSkyInputs inputs;
  inputs.sun = {.azimuth = sky.numbers().sunAzimuth, .altitude = sky.numbers().sunAltitude};
  inputs.moon = {.azimuth = sky.numbers().moonAzimuth, .altitude = sky.numbers().moonAltitude};
  const CalibrationSkyPositions& positions = calibrationSkyPositions();
  inputs.planets = positions.planets();
  // Copies the whole catalogue without filtering: skipping a star here would shift the indices
  // against the directions.
  if (const std::shared_ptr<const std::vector<map::CatalogStar>> loaded = map::loadedSkyStars()) {
    inputs.stars.reserve(loaded->size());
    for (const map::CatalogStar& star : *loaded) {
      inputs.stars.push_back({.name = star.name, .magnitude = star.magnitude, .colourIndex = star.colourIndex});
    }
    inputs.starDirections = positions.stars();
  }
  const common::FormatContext format = common::viewFormatContext(view);
  const CalibrationTargetLook look{
      .bodyName = [format](const std::string& english) { return common::localizedBodyName(format, english); },
      // No sky-text messages with star names are provided in this application.
      .starName = [](const std::string& english) { return english; },
      .starColour = [](double colourIndex) { return common::starColorFromBV(colourIndex).value; },
  };
  co_return calibrationTargetList(inputs, look);
}

}  // namespace orvane::viewfinder
