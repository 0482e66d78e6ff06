#pragma once

#include <QWidget>
#include <vector>

#include "map/legend/legend_row.h"
#include "map/legend/map_legend_state.h"
#include "map/legend/ports.h"

namespace orvane::map {

// The satellite, aircraft corridor, aircraft, aircraft source, aircraft
// detail, station transit and rocket groups, from what the aerospace
// layers show now (nothing without them).
void aerospaceLegendRows(std::vector<LegendRow>& rows, QWidget* context, const MapLegendState& state);

// The same from a given state (the rows' tests).
void aerospaceLegendRows(std::vector<LegendRow>& rows, QWidget* context, const LegendAerospaceState& aerospace,
                         bool rocketFifteenLine);

}  // namespace orvane::map
