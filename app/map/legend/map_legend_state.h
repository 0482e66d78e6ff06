#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "map/legend/core/bow_windows.h"
#include "map/legend/legend_time_row.h"

namespace orvane::map {

// What the legend keeps between its rebuilds.
struct MapLegendState {
  // The day the bow windows were computed for: its samples, date and place.
  std::optional<std::vector<double>> bowSamples;
  base::DateTime bowDate;
  double bowLatitude = 0;
  double bowLongitude = 0;
  std::vector<BowWindow> rainbowWindows;
  std::vector<BowWindow> moonbowWindows;
  // The window each time row shows.
  std::shared_ptr<LegendTimeSelection> rainbowSelection = std::make_shared<LegendTimeSelection>();
  std::shared_ptr<LegendTimeSelection> moonbowSelection = std::make_shared<LegendTimeSelection>();
  // The place key of the sky-brightness lookup in flight, if any.
  std::optional<std::string> skyBrightnessKey;
  // Whether the map shows the rocket's 15-degree ring.
  bool rocketFifteenLine = false;
};

}  // namespace orvane::map
