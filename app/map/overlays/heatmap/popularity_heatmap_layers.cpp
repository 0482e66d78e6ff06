/*
 * Builds the shared switches on first use, so every caller gets the same object.
 */
#include "map/overlays/heatmap/popularity_heatmap_layers.h"

namespace orvane::map {

PopularityHeatmapLayers& PopularityHeatmapLayers::instance() {
  static PopularityHeatmapLayers layers;
  return layers;
}

}  // namespace orvane::map
