#pragma once

#include <QColor>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "geodata/elevation/dem_grid.h"

namespace orvane::geodata {

// The colours of `samples` points (2..512) along the sight line from A
// (heightA metres above sea level) to B (heightB): opaque green at the ends;
// inside red where the line touches or passes under the terrain, orange when
// barely clear, green from 50 m of clearance on. None when A and B coincide,
// the geometry fails, or the sampler lacks a height inside.
std::optional<std::vector<QColor>> lineOfSightColours(const common::GeoPoint& a, int samples, const DemGrid& sampler,
                                                      const common::GeoPoint& b, double heightA, double heightB);

}  // namespace orvane::geodata
