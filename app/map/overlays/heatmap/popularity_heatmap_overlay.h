#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map/overlays/heatmap/heatmap_overlay_view.h"
#include "map/overlays/heatmap/popularity_tile_cache.h"

namespace orvane::map {

class HomeMapController;

class PopularityHeatmapLayers;

// The popularity heat map over the home map: popular landmarks (red) and
// camera locations (blue) of the cloud backend in the visible area, switched
// by PopularityHeatmapLayers. Each rebuild is traced as the span
// "home_map_heatmap_idle_rebuild" and logged. Projection is skipped when
// nothing it depends on changed since the last rebuild.
class PopularityHeatmapOverlay : public HeatmapOverlayView {
 public:
  static constexpr const char* kLayerKey = "home_map_popularity_heatmap";
  static constexpr int kZ = -20;

  PopularityHeatmapOverlay(MapOverlayStack& stack, HomeMapController& map, PopularityHeatmapLayers& layers,
                           platform::HttpClient client = {});

  const std::optional<std::string>& lastSignature() const { return lastSignature_; }

 protected:
  bool hasData() const override;
  QCoro::Task<Build> build(std::shared_ptr<bool> alive) override;
  void rebuildStarted() override;
  void rebuildFinished(bool ready, bool hasImage, std::int64_t elapsedMs, bool applied) override;

 private:
  PopularityHeatmapLayers& layers_;
  PopularityTileCache tileCache_;
  std::optional<std::string> lastSignature_;
  std::vector<HeatSample> lastSamples_;
  struct Trace;
  std::shared_ptr<Trace> trace_;
};

// The popular places to draw of a loaded set: the maxima of each kind over
// all of them (at least 1), and at most kMaxHeatPoints places, the most
// popular first when there are more.
struct PopularityHeatInput {
  std::vector<HeatPoint> points;
  int maxLandmark = 1;
  int maxCamera = 1;
};
PopularityHeatInput popularityHeatInput(std::vector<HeatPoint> points);

}  // namespace orvane::map
