/*
 * Turns loaded popular places into weighted screen samples and has them drawn as one image. A flip
 * of either switch calls rebuild, and build then goes through four waits: the view's corners, the
 * places in the visible cells, their screen positions and the image. lastSignature_ and
 * lastSamples_ carry the third result from one run to the next. Each wait that is followed by
 * member access is first followed by a check of the alive flag.
 */
#include "map/overlays/heatmap/popularity_heatmap_overlay.h"

#include <algorithm>

#include "map/overlays/heatmap/heat_image.h"
#include "map/overlays/heatmap/popularity_heatmap_layers.h"
#include "map/state/home_map_controller.h"
#include "map/state/map_layer_registry.h"
#include "platform/core/log.h"
#include "platform/services/performance_timeline.h"

namespace orvane::map {

// Complete only here: the header's shared_ptr accepts the incomplete type, because the deleter is
// fixed where make_shared runs.
struct PopularityHeatmapOverlay::Trace {
  platform::services::TimelineTask task{"home_map_heatmap_idle_rebuild"};
};

// Takes the maxima before the cut. Landmarks of 40 and 100 with a camera location of 30 give
// maxLandmark 100 and maxCamera 30.
PopularityHeatInput popularityHeatInput(std::vector<HeatPoint> points) {
  PopularityHeatInput input;
  for (const HeatPoint& point : points) {
    int& max = point.kind == HeatKind::landmark ? input.maxLandmark : input.maxCamera;
    max = std::max(max, point.weight);
  }
  if (points.size() > HeatmapOverlayView::kMaxHeatPoints) {
    // Stable, so places of equal weight keep their load order and the same load is cut the same
    // way. At or under the limit the load order stays untouched.
    std::stable_sort(points.begin(), points.end(),
                     [](const HeatPoint& a, const HeatPoint& b) { return a.weight > b.weight; });
    points.resize(HeatmapOverlayView::kMaxHeatPoints);
  }
  input.points = std::move(points);
  return input;
}

PopularityHeatmapOverlay::PopularityHeatmapOverlay(MapOverlayStack& stack, HomeMapController& map,
                                                   PopularityHeatmapLayers& layers, platform::HttpClient client)
    : HeatmapOverlayView(stack, map, kLayerKey, kZ), layers_(layers), tileCache_(client) {
  std::vector<platform::ListenerHandle> data;
  data.push_back(layers_.landmarks.addListener([this] { rebuild(); }));
  data.push_back(layers_.cameraLocations.addListener([this] { rebuild(); }));
  start(std::move(data));
}

bool PopularityHeatmapOverlay::hasData() const { return layers_.anyOn(); }

void PopularityHeatmapOverlay::rebuildStarted() { trace_ = std::make_shared<Trace>(); }

void PopularityHeatmapOverlay::rebuildFinished(bool ready, bool hasImage, std::int64_t elapsedMs, bool applied) {
  // The reset after finish makes sure a span is finished once. Runs that were not applied still
  // end their span but are not logged.
  if (trace_) {
    trace_->task.finish({{"ready", ready}, {"hasImage", hasImage}, {"elapsedMs", elapsedMs}});
    trace_.reset();
  }
  if (applied) {
    platform::logLine("[heatmap] idle rebuild " + std::to_string(elapsedMs) +
                      " ms image=" + (hasImage ? "true" : "false"));
  }
}

// A false first field means the run could not be completed: no size, no corners, or the flag
// cleared. True without an image means it was completed and there is nothing to draw.
QCoro::Task<HeatmapOverlayView::Build> PopularityHeatmapOverlay::build(std::shared_ptr<bool> alive) {
  const QSizeF size = this->size();
  const double ratio = pixelRatio();
  // Negated so that a NaN size is turned away along with zero and negative ones.
  if (!(size.width() > 0 && size.height() > 0)) co_return Build{false, std::nullopt};

  const std::optional<ViewportCorners> corners =
      co_await resolveViewport(map_, size.width(), size.height(), globalTopLeft());
  if (!*alive) co_return Build{false, std::nullopt};
  if (!corners) co_return Build{false, std::nullopt};

  // Read once, so that the load and the signature agree even if a switch flips while the cells are
  // loading.
  const bool cameraLocationsOn = layers_.cameraLocations.value();
  const bool landmarksOn = layers_.landmarks.value();
  std::vector<HeatPoint> loaded = co_await tileCache_.loadVisible(corners->box, cameraLocationsOn, landmarksOn);
  if (!*alive) co_return Build{false, std::nullopt};
  if (loaded.empty()) co_return Build{true, std::nullopt};

  const PopularityHeatInput input = popularityHeatInput(std::move(loaded));
  const std::string signature = heatSignature(size.width(), size.height(), ratio, corners->corners, input.points,
                                              cameraLocationsOn, landmarksOn);
  std::vector<HeatSample> samples;
  // lastSignature_ is empty before the first projection and equals no text then, so the first run
  // projects.
  if (signature == lastSignature_) {
    samples = lastSamples_;
  } else {
    std::vector<common::GeoPoint> locations;
    for (const HeatPoint& point : input.points) locations.push_back(point.location);
    const auto screen = co_await projectAll(std::move(locations));
    if (!*alive) co_return Build{false, std::nullopt};
    for (std::size_t i = 0; i < input.points.size(); ++i) {
      // Screen answers are matched to places by index; a place the map could not put on the screen
      // is left out.
      if (!screen[i]) continue;
      const HeatPoint& point = input.points[i];
      const bool landmark = point.kind == HeatKind::landmark;
      // Each kind is measured against its own maximum: a camera location of 30 with maxCamera 30
      // counts as the strongest of its kind, even beside a landmark of 500.
      samples.push_back({*screen[i], heatWeight(point.weight, landmark ? input.maxLandmark : input.maxCamera),
                         landmark ? landmarkHeatStyle : cameraHeatStyle});
    }
    // Stored together, so the signature describes these samples. An empty result is stored too,
    // and samples are copied because the originals are moved into the renderer.
    lastSignature_ = signature;
    lastSamples_ = samples;
  }
  if (samples.empty()) co_return Build{true, std::nullopt};
  // No alive check is needed after this wait, as only locals are used from here on.
  QImage image = co_await renderHeatImage(size, std::move(samples), ratio);
  co_return Build{true, std::move(image)};
}

namespace {

// Nothing reads this object; it exists for what its constructor does with the entry. The overlay
// is made without a client argument and so takes the default one.
[[maybe_unused]] const MapLayerRegistrar kRegistrar({
    .key = "popularity_heatmap",
    .place = MapLayerPlace::overlayStack,
    .order = 20,
    .create = [](const MapLayerSetup& context) -> std::unique_ptr<MapLayer> {
      return std::make_unique<PopularityHeatmapOverlay>(*context.stack, context.controller,
                                                        PopularityHeatmapLayers::instance());
    },
});

}  // namespace

}  // namespace orvane::map
