/*
 * Decides how finely a far sector is sampled and how its rings are grouped into bands. planFarBand
 * tries each column count, uses farBandRowCount to find the ring growth that fits the vertex
 * limit, and keeps the pair with the finest worst spacing before laying out the rings.
 * splitFarBands then works on such a list of rings alone.
 */
#include "viewfinder/scene/core/far_band_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "viewfinder/scene/core/terrain_vertex_arrays.h"

namespace orvane::viewfinder {
namespace {

constexpr int kFewestColumns = 24;
constexpr int kMostColumns = 256;
constexpr int kColumnStep = 4;
constexpr double kMostGrowth = 0.2;
constexpr int kGrowthBisections = 40;
// A column count must beat the best so far by more than this (m) to win.
constexpr double kTieMargin = 0.000001;
constexpr double kBandRatio = 1.4;
// √1.4: a last band shorter than this ratio is too thin to stand alone.
constexpr double kThinBandRatio = 1.1832159566199232;

}  // namespace

int farBandRowCount(double near, double far, double spacing, double growth) {
  if (growth <= 0) return static_cast<int>(std::ceil((far - near) / spacing)) + 1;
  // Up to this distance the fixed step is the larger one. From 1000 to 4000 m with spacing 100 and
  // growth 0.05 it is 2000 m: 11 rings up to there, about 14.2 growing steps beyond, 27 after
  // rounding up and adding one.
  const double overtake = spacing / growth;
  double n = 1;
  if (near < overtake) n = (std::min(far, overtake) - near) / spacing + 1;
  if (far > overtake) n += std::log(far / std::max(near, overtake)) / std::log(1 + growth);
  return static_cast<int>(std::ceil(n)) + 1;
}

FarBandPlan planFarBand(double halfAngle, double gridSpacing, double far, double near) {
  const double s = std::max(gridSpacing, 1.0);
  FarBandPlan plan;
  double best = std::numeric_limits<double>::infinity();
  for (int k = kFewestColumns; k <= kMostColumns; k += kColumnStep) {
    const int rowLimit = kMaxTerrainMeshVertices / k;
    double growth = 0;
    if (farBandRowCount(near, far, s, 0) > rowLimit) {
      double low = 0, high = kMostGrowth;
      for (int step = 0; step < kGrowthBisections; ++step) {
        const double middle = (low + high) / 2;
        (farBandRowCount(near, far, s, middle) <= rowLimit ? high : low) = middle;
      }
      // `high` is the smallest growth found to fit; `low` may still give too many rows. If no
      // tried growth fits, it stays at 0.2.
      growth = high;
    }
    const double columnSpacing = halfAngle * 2 * far / (k - 1);
    const double coarsest = std::max(std::max(columnSpacing, s), std::max(far * growth, s));
    if (coarsest < best - kTieMargin) {
      best = coarsest;
      plan.columnCount = k;
      plan.growth = growth;
    }
  }
  double distance = near;
  plan.ringDistances.push_back(near);
  while (distance < far) {
    distance += std::max(distance * plan.growth, s);
    // The last ring is pulled back to `far`, so the last gap can be shorter than the step.
    plan.ringDistances.push_back(std::min(distance, far));
  }
  return plan;
}

std::vector<std::pair<int, int>> splitFarBands(const std::vector<double>& ringDistances) {
  std::vector<std::pair<int, int>> bands;
  const int rings = static_cast<int>(ringDistances.size());
  if (rings < 2) return bands;
  int first = 0;
  for (int j = 1; j < rings; ++j) {
    if (ringDistances[j] >= kBandRatio * ringDistances[first] || j == rings - 1) {
      bands.emplace_back(first, j);
      first = j;
    }
  }
  // Rings at 1000, 1500, 2250 and 2400 m first give (0, 1), (1, 2) and (2, 3); the last stretches
  // less than 1.18 times, so the result is (0, 1) and (1, 3).
  if (bands.size() >= 2) {
    const auto [start, end] = bands.back();
    if (ringDistances[end] < kThinBandRatio * ringDistances[start]) {
      bands.pop_back();
      bands.back().second = end;
    }
  }
  return bands;
}

}  // namespace orvane::viewfinder
