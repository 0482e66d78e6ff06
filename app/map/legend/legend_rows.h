#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/legend/legend_row.h"
#include "map/legend/map_legend_state.h"

namespace orvane::map {

// The rows of the map legend for what the map shows now, in the fixed order
// of their groups (camera height, aurora, camera clouds, rainbow and moonbow,
// sight line, depth of field, light pollution, visible infrared, satellites,
// aircraft corridors, aircraft, aircraft source, aircraft details, station
// transits, rockets), duplicates removed. Starts the sky-brightness lookup
// the light-pollution row needs; its answer comes back through the location
// service, which the legend watches.
std::vector<LegendRow> buildLegendRows(QWidget* context, const std::shared_ptr<MapLegendState>& state);

// The light-pollution row's text and swatch: the Bortle class of the
// planning place's sky brightness on its layer colour, or the unknown text in
// the dim colour while the brightness is not known or its lookup runs or failed.
struct BortleLegendEntry {
  QString text;
  QColor colour;
};
BortleLegendEntry bortleLegendEntry(QWidget* context);

// The place the legend's sky rows are for: the planning place, else the
// active pin (the selected pin, else the camera pin, else the scene pin).
std::optional<common::GeoPoint> legendPlace();

}  // namespace orvane::map
