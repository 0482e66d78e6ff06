#pragma once

#include <QWidget>
#include <functional>
#include <vector>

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
// For every provider but windy: the styles (raster, amap), the Kakao map
// types, or the map-type rows of google, mapbox and apple; anchor
// "map_layers.tile_sources".
QWidget* buildMapTypeSection(QWidget* parent, const std::function<void()>& closeSheet);
// The weather layers of the windy provider, anchor "map_layers.windy".
QWidget* buildWindyWeatherLayerSection(QWidget* parent);
// The overlay and aerospace switches, anchors "map_layers.overlays" and
// "map_layers.aerospace" with their rows.
QWidget* buildOverlaySections(QWidget* parent, const std::function<void()>& closeSheet);

// Everything the sections show.
std::vector<platform::Listenable*> layersSheetSources();

}  // namespace orvane::map
