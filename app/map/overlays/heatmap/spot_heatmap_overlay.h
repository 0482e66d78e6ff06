#pragma once

#include <vector>

#include "map/overlays/heatmap/heatmap_overlay_view.h"
#include "map/overlays/heatmap/spot_heatmap_source.h"

namespace orvane::map {

class HomeMapController;

// The spot heat map over the home map: the result of the alignment finder's
// lookout search (SpotHeatmapSource), in the style the search chose. It lies
// above the popularity heat map.
class SpotHeatmapOverlay : public HeatmapOverlayView {
 public:
  static constexpr const char* kLayerKey = "home_map_spot_heatmap";
  static constexpr int kZ = -19;

  SpotHeatmapOverlay(MapOverlayStack& stack, HomeMapController& map, SpotHeatmapSource& source);

 protected:
  bool hasData() const override;
  QCoro::Task<Build> build(std::shared_ptr<bool> alive) override;

 private:
  SpotHeatmapSource& source_;
};

// The places to draw of a set: at most kMaxHeatPoints, the highest counts
// first when there are more.
std::vector<SpotHeatPoint> strongestSpotPoints(std::vector<SpotHeatPoint> points);

}  // namespace orvane::map
