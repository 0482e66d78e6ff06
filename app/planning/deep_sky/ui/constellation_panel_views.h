#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/state/core/port_registry.h"
#include "planning/deep_sky/core/constellation_target.h"
#include "planning/deep_sky/core/sky_target_ranking.h"
#include "planning/deep_sky/core/sky_target_ref.h"

namespace orvane::planning {

// What the expanded row of a constellation shows: where it stands (right
// ascension in degrees, declination), its best sample, its reference, title
// and aliases.
struct ConstellationFactsInput {
  double raDegrees = 0;
  double declination = 0;
  TargetTimeSample best;
  SkyTargetRef target;
  std::string title;
  std::vector<std::string> aliases;
};

// The views of the constellations panel that the sky-target cards provide:
// the figure icon that leads a row, the header card of the selected
// constellation, the facts of an expanded row and the year-visibility card.
// Optional: while a member is empty the panel leaves that view out (a row
// then leads with the constellations' hexagon).
struct ConstellationPanelViews {
  std::function<QWidget*(const std::string& abbreviation, QWidget* parent)> figureIcon{};
  std::function<QWidget*(const ConstellationTarget& target, bool showTitle, QWidget* parent)> header{};
  std::function<QWidget*(const ConstellationFactsInput& facts, QWidget* parent)> facts{};
  std::function<QWidget*(const SkyTargetRef& target, const std::string& title, const std::vector<std::string>& aliases,
                         QWidget* parent)>
      yearVisibilityCard{};
  // The artwork thumbnail the ephemeris page hands the panel as the leading
  // picture of its rows.
  std::function<QWidget*(const std::string& abbreviation, QWidget* parent)> artThumbnail{};
};

inline common::Port<ConstellationPanelViews> constellationPanelViewsPort{"planning/deep_sky/ConstellationPanelViews",
                                                                         common::PortNeed::optional};

}  // namespace orvane::planning
