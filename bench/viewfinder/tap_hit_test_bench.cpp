// One tap on a 1920 × 1080 viewfinder view holding 2,000 items: 700 peaks
// and 700 markers, each with its drawn label box (some of them turned), and
// 600 labelled models. The tap goes through every rule a tap can meet: the
// label boxes in drawing order, the nearest marker and the nearest peak by
// their projected points, and the labelled models by their placed names and
// depths. The taps walk a grid over the view, so some land on a label and
// most only scan. Goal: under 2 ms a tap.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "viewfinder/page/core/viewfinder_tap_rules.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace {

using namespace orvane;
using namespace orvane::viewfinder;

constexpr ViewportSize kViewport{1920, 1080};
constexpr int kPeaks = 700;
constexpr int kMarkers = 700;
constexpr int kModels = 600;

// The items of one view, spread from 300 m to 20 km ahead across the field
// of view, with the label boxes the painter would have drawn for them.
struct TapScene {
  ViewProjection projection;
  TapSceneFrame frame;
  std::vector<TapPeak> peaks;
  std::vector<TapMarker> markers;
  std::vector<LabelBox> boxes;
  std::vector<ModelLabelPlacement> modelLabels;
  std::vector<common::PlanePoint> modelPoints;
  std::vector<double> modelDepths;
  std::vector<common::PlanePoint> taps;
};

// A reproducible spread in [0, 1) for item `i` of kind `salt`.
double spread(int i, int salt) {
  const double x = std::sin(i * 12.9898 + salt * 78.233) * 43758.5453;
  return x - std::floor(x);
}

TapScene makeScene() {
  TapScene scene;
  ViewCameraPose pose;
  pose.z = 1700;
  pose.fieldOfView = 60 * M_PI / 180;
  scene.projection = buildViewProjection(pose, kViewport);
  scene.frame = {.originLatitude = 46.5, .originLongitude = 8.45, .metresPerDegreeLongitude = 76630};
  // A point ahead within the view's width, up to 1 km above the eye.
  const auto place = [](int i, int salt, double& east, double& north, double& up) {
    north = 300 + 19700 * spread(i, salt);
    east = (spread(i, salt + 1) * 2 - 1) * north * 0.95;
    up = 1700 + (spread(i, salt + 2) - 0.3) * 1000 * north / 20000;
  };
  const auto boxAt = [&](const std::string& id, double east, double north, double up, int i) {
    const std::optional<common::PlanePoint> at = projectWorldPoint(scene.projection, east, north, up);
    if (!at) return;
    const double width = 60 + 80 * spread(i, 9);
    // One label in five follows a slope.
    const double angle = i % 5 == 0 ? (spread(i, 10) - 0.5) : 0;
    scene.boxes.push_back({.id = id,
                           .origin = {at->x - width / 2, at->y - 40},
                           .width = width,
                           .height = 18,
                           .angle = angle,
                           .anchor = *at,
                           .anchorRadius = 8});
  };
  for (int i = 0; i < kPeaks; ++i) {
    TapPeak peak{.id = "p" + std::to_string(i), .name = "Peak " + std::to_string(i), .elevation = 2000.0 + i};
    place(i, 1, peak.east, peak.north, peak.up);
    peak.distance = std::hypot(peak.east, peak.north);
    boxAt("peak:" + peak.id, peak.east, peak.north, peak.up, i);
    scene.peaks.push_back(std::move(peak));
  }
  for (int i = 0; i < kMarkers; ++i) {
    TapMarker marker{.id = "m" + std::to_string(i), .name = "Marker " + std::to_string(i)};
    place(i, 20, marker.east, marker.north, marker.up);
    marker.latitude = 46.5 + marker.north / kSceneMetresPerDegreeLatitude;
    marker.longitude = 8.45 + marker.east / 76630;
    marker.drawnWithIcon = i % 2 == 0;
    boxAt("marker:" + *marker.id, marker.east, marker.north, marker.up, i + kPeaks);
    scene.markers.push_back(std::move(marker));
  }
  for (int i = 0; i < kModels; ++i) {
    double east = 0, north = 0, up = 0;
    place(i, 40, east, north, up);
    const std::optional<common::PlanePoint> at = projectWorldPoint(scene.projection, east, north, up);
    if (!at) continue;
    // Half the names run along their model's ground line.
    std::optional<common::PlanePoint> base;
    if (i % 2 == 0) base = projectWorldPoint(scene.projection, east + 20, north, up - 15);
    scene.modelPoints.push_back(*at);
    scene.modelLabels.push_back(modelLabelPlacement(*at, base, 70 + 60 * spread(i, 41), 16));
    scene.modelDepths.push_back(toCameraPoint(scene.projection, east, north, up).z);
  }
  // A 12 × 8 grid of taps over the view.
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 12; ++col) scene.taps.push_back({(col + 0.5) * 160, (row + 0.5) * 135});
  }
  return scene;
}

// What one tap picks by each rule.
struct TapPicks {
  std::optional<ViewfinderSelection> label;
  std::optional<ViewfinderSelection> marker;
  std::optional<ViewfinderSelection> peak;
  std::optional<std::size_t> model;
};

TapPicks resolveTap(const TapScene& scene, common::PlanePoint tap, std::vector<LabelledModelCandidate>& candidates) {
  TapPicks picks;
  picks.label = labelHitAt(TapLabelScene{.boxes = scene.boxes,
                                         .peaks = scene.peaks,
                                         .markers = scene.markers,
                                         .frame = scene.frame,
                                         .projection = scene.projection},
                           tap);
  picks.marker = nearestMarkerAt(scene.markers, scene.projection, kViewport, scene.frame.eyeOffset, tap);
  picks.peak = nearestPeakAt(scene.peaks, scene.projection, kViewport, scene.frame, tap);
  // The names' scores depend on the tap: every candidate is scored again.
  candidates.resize(scene.modelPoints.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    candidates[i] = {.point = scene.modelPoints[i],
                     .labelScore = modelLabelScore(scene.modelLabels[i], tap),
                     .depth = scene.modelDepths[i]};
  }
  picks.model = pickLabelledModel(candidates, tap, labelledModelPickRadius(kViewport));
  return picks;
}

void BM_TapHitTestOver2000LabelsAndModels(benchmark::State& state) {
  const TapScene scene = makeScene();
  std::vector<LabelledModelCandidate> candidates;
  // Items stand where the grid's taps land: some tap picks by every rule.
  double labels = 0, markers = 0, peaks = 0, models = 0;
  for (const common::PlanePoint tap : scene.taps) {
    const TapPicks picks = resolveTap(scene, tap, candidates);
    labels += picks.label.has_value();
    markers += picks.marker.has_value();
    peaks += picks.peak.has_value();
    models += picks.model.has_value();
  }
  const std::size_t items = scene.boxes.size() + scene.modelPoints.size();
  if (items < (kPeaks + kMarkers + kModels) * 9 / 10 || labels == 0 || markers == 0 || peaks == 0 || models == 0) {
    state.SkipWithError("the items or the taps do not cover the view");
    return;
  }
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(resolveTap(scene, scene.taps[next], candidates));
    next = (next + 1) % scene.taps.size();
  }
  state.counters["items"] = static_cast<double>(items);
  // The share of the grid's taps that each rule picks something for.
  const double taps = static_cast<double>(scene.taps.size());
  state.counters["label_picks"] = labels / taps;
  state.counters["marker_picks"] = markers / taps;
  state.counters["peak_picks"] = peaks / taps;
  state.counters["model_picks"] = models / taps;
}
BENCHMARK(BM_TapHitTestOver2000LabelsAndModels)->Unit(benchmark::kMicrosecond);

}  // namespace
