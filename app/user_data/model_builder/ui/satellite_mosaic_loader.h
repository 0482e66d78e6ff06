#pragma once

#include <QImage>
#include <QPointF>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "geodata/imagery/core/satellite_imagery_source.h"
#include "geodata/imagery/terrain_imagery_sources.h"

namespace orvane::user_data {

// googleChina when the app serves Google imagery from its China host, else
// googleOfficial.
geodata::ViewfinderSatelliteSource defaultViewfinderSatelliteSource();

// A loaded 3 x 3 block of tiles around a place: the 768-pixel image, the
// place's pixel in it, the ground metres of a pixel and the level.
struct SatelliteMosaic {
  QImage image;
  QPointF location;
  double metresPerPixel = 0;
  int level = 0;
};

// Loads the mosaic at `level`, then at each lower level down to 15 while no
// usable one comes (the middle tile must come and pass the source's tile
// check). `lowerUsable` hears each level that gave none; `stillCurrent` is
// asked between requests and a load stops when it answers false. None when
// nothing usable came or the load was dropped.
QCoro::Task<std::optional<SatelliteMosaic>> loadSatelliteMosaic(geodata::ViewfinderSatelliteSource source,
                                                                common::GeoPoint location, int level,
                                                                std::function<bool()> stillCurrent,
                                                                std::function<void(int level)> lowerUsable = {});

}  // namespace orvane::user_data
