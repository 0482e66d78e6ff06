/*
 * Finds a building's storeys by looking for horizontal edges that repeat at a regular spacing.
 * detectStoreys slides a column band across the subject's box, turns each band into a row profile
 * with rowEdgeProfile and keeps the one estimatePeriod scores highest. It then folds that profile
 * at its period to place the floor lines, and vanishingPointFromFloors derives the convergence
 * from the single lines in the same band. Profile indices count from the first analysed row, so an
 * offset must be added before they serve as image rows.
 */
#include "planning/measure/core/storey_estimate.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {
namespace {

int roundToInt(double v) { return static_cast<int>(std::round(v)); }

double sumOfSquares(const std::vector<double>& p) {
  double sum = 0;
  for (const double v : p) sum += v * v;
  return sum;
}

// ρ(k) with the profile's energy e.
double autocorrelation(const std::vector<double>& p, int k, double e) {
  const int n = static_cast<int>(p.size());
  double sum = 0;
  for (int i = 0; i < n - k; ++i) sum += p[i] * p[i + k];
  // Dividing by the number of pairs keeps long lags, which have fewer, comparable with short ones.
  // e is the mean square, so a perfect repeat scores about 1. The caller ensures e > 0 and k < n.
  return sum / ((n - k) * e);
}

}  // namespace

std::vector<double> rowEdgeProfile(const PhotoEdgeMap& map, int firstColumn, int lastColumn, int firstRow,
                                   int endRow) {
  const int n = std::max(0, endRow - firstRow);
  std::vector<double> profile(n, 0.0);
  const int c0 = std::max(firstColumn, 0);
  const int c1 = std::min(lastColumn, map.width - 1);
  for (int j = 0; j < n; ++j) {
    const int y = firstRow + j;
    if (y < 0 || y >= map.height) continue;
    for (int c = c0; c <= c1; ++c) {
      const std::size_t i = map.indexOf(c, y);
      // The strict comparison leaves out ties, and with them pixels without any gradient.
      if (map.absGx(i) < map.absGy(i)) profile[j] += map.absGy(i);
    }
  }
  if (n > 0) {
    double mean = 0;
    for (const double v : profile) mean += v;
    mean /= n;
    // Without this, an even level of edges would correlate at every lag and hide the repeating
    // part. Sums 0, 6, 0 become -2, 4, -2.
    for (double& v : profile) v -= mean;
  }
  return profile;
}

std::optional<PeriodEstimate> estimatePeriod(const std::vector<double>& profile) {
  const int n = static_cast<int>(profile.size());
  if (n < 32) return std::nullopt;
  // A profile of 100 rows is searched at lags 4 to 20.
  const int minLag = std::max(4, roundToInt(0.04 * n));
  const int maxLag = roundToInt(0.2 * n);
  if (minLag >= maxLag) return std::nullopt;
  const double e = sumOfSquares(profile) / n;
  if (!(e > 0)) return std::nullopt;
  int best = minLag;
  double bestRho = autocorrelation(profile, minLag, e);
  for (int k = minLag + 1; k <= maxLag; ++k) {
    const double rho = autocorrelation(profile, k, e);
    // The strict comparison keeps the shorter lag when two score the same.
    if (rho > bestRho) {
      bestRho = rho;
      best = k;
    }
  }
  if (bestRho < 0.3) return std::nullopt;
  // A pattern repeating every k rows also repeats every 2k and 3k; the best
  // lag may land on a multiple, so the shortest that repeats nearly as well
  // is the storey.
  int period = best;
  // The third is tried before the half so that the shortest fit wins: a best lag of 18 tries 6,
  // then 9. The score returned stays that of the best lag.
  for (const int divisor : {3, 2}) {
    const int shorter = best / divisor;
    if (shorter >= minLag && autocorrelation(profile, shorter, e) >= 0.8 * bestRho) {
      period = shorter;
      break;
    }
  }
  return PeriodEstimate{period, bestRho};
}

std::vector<int> findFloorLines(const PhotoEdgeMap& map, int firstColumn, int lastColumn, int firstRow, int endRow,
                                int period) {
  const std::vector<double> p = rowEdgeProfile(map, firstColumn, lastColumn, firstRow, endRow);
  const int n = static_cast<int>(p.size());
  std::vector<int> kept;
  if (n < 3) return kept;
  // The profile has zero mean, so this is 0.6 of its standard deviation.
  const double threshold = 0.6 * std::sqrt(sumOfSquares(p) / n);
  const int spacing = std::max(roundToInt(0.55 * period), 2);
  for (int i = 1; i <= n - 2; ++i) {
    if (p[i] < threshold || p[i] < p[i - 1] || p[i] < p[i + 1]) continue;
    if (!kept.empty() && i - kept.back() < spacing) {
      // The stronger row replaces the last one kept. It lies further down, so the rows stay in
      // ascending order and the gap to the one before only grows.
      if (p[i] > p[kept.back()]) kept.back() = i;
    } else {
      kept.push_back(i);
    }
  }
  for (int& row : kept) row += firstRow;
  return kept;
}

std::optional<double> vanishingPointFromFloors(const PhotoEdgeMap& map, int firstColumn, int lastColumn, int topRow,
                                               int bottomRow, int period) {
  const std::vector<int> rows = findFloorLines(map, firstColumn, lastColumn, topRow, bottomRow, period);
  if (rows.size() < 4) return std::nullopt;
  std::vector<double> meetings;
  for (std::size_t i = 0; i + 2 < rows.size(); ++i) {
    const double a = rows[i];
    const double b = rows[i + 1];
    const double c = rows[i + 2];
    const double t = a + c - 2 * b;
    // Rows are whole numbers, so this drops just the evenly spaced triples, such as 100, 120, 140,
    // whose t is 0 and would divide by zero.
    if (std::abs(t) < 0.35) continue;
    // Equally spaced floors in perspective: 1 / (row − v) grows evenly.
    const double v = (2 * a * c - a * b - b * c) / t;
    // Rows 120, 124, 130 give t = 2 and v = 200 / 2 = 100. A meeting point within a period of the
    // box, or inside it, cannot belong to the floors seen there and is discarded.
    if (v <= topRow - period || v >= bottomRow + period) meetings.push_back(v);
  }
  const double triples = static_cast<double>(rows.size() - 2);
  // At least two triples and half of all must agree that there is a convergence: six floor lines
  // make four triples, so two are enough.
  if (meetings.size() < 2 || static_cast<double>(meetings.size()) < triples / 2) return std::nullopt;
  std::sort(meetings.begin(), meetings.end());
  const std::size_t m = meetings.size();
  const double median = m % 2 == 1 ? meetings[m / 2] : (meetings[m / 2 - 1] + meetings[m / 2]) / 2;
  // A point over 40 image heights away means the floors are parallel for all practical purposes.
  if (std::abs(median - (topRow + bottomRow) / 2.0) > 40.0 * map.height) return std::nullopt;
  return median / map.height;
}

std::optional<StoreyEstimate> detectStoreys(const PhotoEdgeMap& map, const SubjectBox& region) {
  const int w = map.width;
  const int h = map.height;
  if (w <= 0 || h <= 0) return std::nullopt;
  const int top = std::clamp(roundToInt(region.top * h), 0, h - 1);
  const int bottom = std::clamp(roundToInt(region.bottom * h), 0, h - 1);
  const int left = std::clamp(roundToInt(region.left * w), 0, w - 1);
  const int right = std::clamp(roundToInt(region.right * w), 0, w - 1);
  if (bottom - top < 40 || right - left < 16) return std::nullopt;
  // The roof line and the foot are strong edges that do not repeat.
  const int trim = roundToInt(0.15 * (bottom - top));
  const int a = top + trim;
  const int b = bottom - trim;
  if (b - a < 32) return std::nullopt;

  const int bandWidth = std::max(8, (right - left) / 6);
  // Half a band per step makes the bands overlap, so a row of windows cut by one band can fall
  // whole into the next.
  const int step = bandWidth / 2;
  std::optional<PeriodEstimate> best;
  std::vector<double> bestProfile;
  int bestStart = 0;
  for (int c = left; c + bandWidth <= right; c += step) {
    std::vector<double> profile = rowEdgeProfile(map, c, c + bandWidth, a, b);
    const std::optional<PeriodEstimate> estimate = estimatePeriod(profile);
    if (estimate && (!best || estimate->score > best->score)) {
      best = estimate;
      // The profile and its start column are kept along with the estimate, as the phase search
      // below needs all three from the same band.
      bestProfile = std::move(profile);
      bestStart = c;
    }
  }
  if (!best) return std::nullopt;

  const int k = best->period;
  const int f = static_cast<int>(bestProfile.size());
  int phase = 0;
  double phaseMean = 0;
  for (int j = 0; j < k; ++j) {
    double sum = 0;
    int count = 0;
    for (int i = j; i < f; i += k, ++count) sum += bestProfile[i];
    // Averaging every k-th row makes the floor lines stand out at one phase. A mean is needed
    // because early phases can hold one row more: with k = 20 and f = 105, phase 0 has six rows
    // and phase 10 five.
    const double mean = count > 0 ? sum / count : 0;
    if (j == 0 || mean > phaseMean) {
      phase = j;
      phaseMean = mean;
    }
  }
  // The storey shown is the one nearest the middle of the analysed rows.
  phase += k * roundToInt(static_cast<double>(f / 2 - phase) / k);
  while (phase < 0) phase += k;
  while (phase + k >= f) phase -= k;
  // Here phase + k is below f, so both floor lines lie within the analysed rows. With f = 280, k =
  // 40 and phase 10, the shift is 3 periods and the storey runs from 130 to 170.
  if (phase < 0) return std::nullopt;

  const int bandEnd = bestStart + bandWidth;
  StoreyEstimate estimate;
  estimate.storeyTop = static_cast<double>(a + phase) / h;
  estimate.storeyBottom = static_cast<double>(a + phase + k) / h;
  estimate.centerX = (bestStart + bandEnd) / 2.0 / w;
  // The count uses the whole box, not the trimmed rows: 400 rows at a period of 40 make 10
  // storeys.
  estimate.storeyCount = static_cast<double>(bottom - top) / k;
  estimate.vanishingPoint = vanishingPointFromFloors(map, bestStart, bandEnd, top, bottom, k);
  return estimate;
}

}  // namespace orvane::planning
