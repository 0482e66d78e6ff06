#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/engine/eclipse_labels.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/core/eclipse_shot_timeline.h"
#include "planning/eclipse_planner/exports/core/exposure_card_layout.h"

namespace orvane::planning {

// What the exports of the exposure table read: the eclipse, the displayed
// rows with their setting changes, the planned shots and the settings of
// the moment. The table page fills it when an export starts.
struct EclipseExportPlan {
  astro::EclipseFamily family = astro::EclipseFamily::solar;
  std::int64_t eclipseDateMs = 0;  // the eclipse's peak, UTC
  std::vector<EclipseExposureRow> rows;
  std::vector<RowChangeFlags> changes;
  std::vector<EclipseShot> shots;
  bool bracketsOn = false;
  int bracketShots = 5;
  double latitude = 0;
  double longitude = 0;
  // The card's title and gear line.
  std::string eclipseTypeLabel;
  double fNumber = 8;
  int iso = 100;
  double focalLengthMm = 50;
  std::optional<std::string> solarFilterLabel;  // solar eclipses only
};

// The eclipsed body's altitude at each row's time for the plan's place (the
// Sun for a solar eclipse, the Moon for a lunar one; normal refraction).
std::vector<double> bodyAltitudes(const EclipseExportPlan& plan);

}  // namespace orvane::planning
