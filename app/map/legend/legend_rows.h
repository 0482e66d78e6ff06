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

class MapLayerRegistry;

// The rows of the map legend for what the map shows now: the legend groups
// of the registered layers (MapLayerRegistration::legendRows) in their order,
// duplicates removed.
std::vector<LegendRow> buildLegendRows(QWidget* context, const std::shared_ptr<MapLegendState>& state,
                                       const MapLayerRegistry& registry);

// The legend groups of the map's own layers, each appending nothing while
// what it explains is not shown: an unusual camera height with its reset, the
// sight line's clearance and distance, the depth-of-field circles, the light
// pollution's Bortle class (starting the sky-brightness lookup it needs; its
// answer comes back through the location service, which the legend watches)
// and the visible-infrared layer with its radiance scale.
void cameraHeightRows(std::vector<LegendRow>& rows, QWidget* context);
void sightLineRows(std::vector<LegendRow>& rows, QWidget* context);
void dofRows(std::vector<LegendRow>& rows, QWidget* context);
void lightPollutionRows(std::vector<LegendRow>& rows, QWidget* context, const std::shared_ptr<MapLegendState>& state);
void visibleInfraredLegendRows(std::vector<LegendRow>& rows, QWidget* context);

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
