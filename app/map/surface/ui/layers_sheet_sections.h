#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "map/surface/core/windy_layers.h"

namespace orvane::platform {
class Listenable;
}

namespace orvane::map {

// The sections of the layers sheet, each built from the current choices and
// switches; the sheet builds them again when any of layersSheetSources()
// notifies. `closeSheet` closes the sheet (a row that opens something else
// first closes it).
// The provider row, anchor "map_layers.providers".
QWidget* buildMapProvidersSection(QWidget* parent);
// For every provider but windy, anchor "map_layers.tile_sources": the Kakao
// map types, the Google map types with the substitute styles, or the raster
// styles.
QWidget* buildMapTypeSection(QWidget* parent);
// The weather layers of the windy provider, anchor "map_layers.windy": the
// forecast model, the overlay groups and, for wind and temperature, the
// altitude level.
QWidget* buildWindyWeatherLayerSection(QWidget* parent);
// The text of a weather-map label in the context's language.
QString windyLabelText(const QWidget* context, const WindyLabel& label);
// "Surface", a pressure with its height ("850 hPa ≈ 1.5 km"), or a height
// alone, in the display units.
QString windyLevelLabel(const QWidget* context, const WindyLevel& level);
// The overlay and aerospace switches, anchors "map_layers.overlays" and
// "map_layers.aerospace" with their rows.
QWidget* buildOverlaySections(QWidget* parent, const std::function<void()>& closeSheet);

// Everything the sections show.
std::vector<platform::Listenable*> layersSheetSources();

}  // namespace orvane::map
