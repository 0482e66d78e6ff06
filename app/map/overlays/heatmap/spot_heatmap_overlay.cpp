/*
 * Draws the published spot search result as one heat image. Each change of the source's points
 * calls rebuild; build then checks that the map answers, copies the set, projects its strongest
 * places and renders them. Unlike the popularity overlay it keeps no samples between runs, so
 * every completed run projects anew.
 */
#include "map/overlays/heatmap/spot_heatmap_overlay.h"

#include <algorithm>

#include "map/overlays/heatmap/heat_image.h"
#include "map/state/home_map_controller.h"
#include "map/state/map_layer_registry.h"

namespace orvane::map {

std::vector<SpotHeatPoint> strongestSpotPoints(std::vector<SpotHeatPoint> points) {
  if (points.size() > HeatmapOverlayView::kMaxHeatPoints) {
    // Stable, so places with equal counts keep the order of the search result when the list is
    // cut.
    std::stable_sort(points.begin(), points.end(),
                     [](const SpotHeatPoint& a, const SpotHeatPoint& b) { return a.count > b.count; });
    points.resize(HeatmapOverlayView::kMaxHeatPoints);
  }
  return points;
}

SpotHeatmapOverlay::SpotHeatmapOverlay(MapOverlayStack& stack, HomeMapController& map, SpotHeatmapSource& source)
    : HeatmapOverlayView(stack, map, kLayerKey, kZ), source_(source) {
  std::vector<platform::ListenerHandle> data;
  data.push_back(source_.points.addListener([this] { rebuild(); }));
  start(std::move(data));
}

// Nothing published and a published but empty set both count as no data.
bool SpotHeatmapOverlay::hasData() const {
  const std::optional<SpotHeatSet>& set = source_.points.value();
  return set && !set->points.empty();
}

QCoro::Task<HeatmapOverlayView::Build> SpotHeatmapOverlay::build(std::shared_ptr<bool> alive) {
  const QSizeF size = this->size();
  const double ratio = pixelRatio();
  if (!(size.width() > 0 && size.height() > 0)) co_return Build{false, std::nullopt};
  const common::PlanePoint origin = globalTopLeft();
  // A map that answers for the overlay's corner can place the points too.
  const std::optional<common::GeoPoint> probe = co_await map_.camera().latLngAtScreenPoint(origin);
  if (!*alive) co_return Build{false, std::nullopt};
  // The set may have been cleared during the wait, so it is checked again; the dereference below
  // depends on it.
  if (!probe || !hasData()) co_return Build{false, std::nullopt};

  // A copy, because a new search may replace the source's value while the places are being
  // projected.
  const SpotHeatSet set = *source_.points.value();
  // Counts of 3, 12 and 7 give 12, and each place is weighted against that. Starting at 1 keeps
  // the maximum positive.
  int maxCount = 1;
  for (const SpotHeatPoint& point : set.points) maxCount = std::max(maxCount, point.count);
  const std::vector<SpotHeatPoint> points = strongestSpotPoints(set.points);
  std::vector<common::GeoPoint> locations;
  for (const SpotHeatPoint& point : points) locations.push_back(point.location);
  const auto screen = co_await projectAll(std::move(locations));
  if (!*alive) co_return Build{false, std::nullopt};
  std::vector<HeatSample> samples;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Answers are matched to places by index, and those without a screen position are left out.
    if (screen[i]) samples.push_back({*screen[i], heatWeight(points[i].count, maxCount), set.style});
  }
  if (samples.empty()) co_return Build{true, std::nullopt};
  QImage image = co_await renderHeatImage(size, std::move(samples), ratio);
  co_return Build{true, std::move(image)};
}

namespace {

// Uses the process-wide source, the one showSpotHeatmap and clearSpotHeatmap write to.
[[maybe_unused]] const MapLayerRegistrar kRegistrar({
    .key = "spot_heatmap",
    .place = MapLayerPlace::overlayStack,
    .order = 30,
    .create = [](const MapLayerSetup& context) -> std::unique_ptr<MapLayer> {
      return std::make_unique<SpotHeatmapOverlay>(*context.stack, context.controller, SpotHeatmapSource::instance());
    },
});

}  // namespace

}  // namespace orvane::map
