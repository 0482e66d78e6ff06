#pragma once

#include <vector>

#include "common/geo/geo_point.h"
#include "weather/camera_cloud/core/cloud_band_scene.h"
#include "weather/camera_cloud/core/cloud_cover_grid.h"
#include "weather/camera_cloud/core/cloud_tile_raster.h"

namespace orvane::weather {

// The cover grid's value (percent) at a point, bilinear between its four
// nodes; NaN outside the grid or where a node is NaN. The longitude is read
// by whole turns near the grid's own, so a grid over the antimeridian works.
double coverGridValueAt(const CloudCoverGrid& grid, const GeoPoint& point);

// How a scene's band looks over a ground point: the cover from its cover
// grid, the colour of its lit-cloud grid's cell (faded by how much of the
// patch the camera sees) or, off that grid, the sunlit or scattered tint;
// clouds in the Zuzur's shadow (the Sun more than the band's dip plus 0.6°
// below the horizon) carry a shadow of half their cover.
CloudLayerSample sampleCloudScene(const CloudBandScene& scene, const GeoPoint& point);

// One sampler per scene, in drawing order (later ones above). The samplers
// refer to the scenes, which must outlive them.
std::vector<CloudLayerSampler> cloudSceneSamplers(const std::vector<CloudBandScene>& scenes);

}  // namespace orvane::weather
