/*
 * Chooses a label position on each draw path that keeps clear of other labels and other corridors'
 * bands. A first pass measures the paths and puts the labels at their anchors; a second goes
 * through them in order and moves those that stand too close, by scoring candidate positions. The
 * label list is the shared working state: while one label is judged, earlier ones are settled and
 * later ones still stand at their anchors.
 */
#include "aerospace/corridors/core/corridor_label_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "aerospace/corridors/core/corridor_geodesy.h"

namespace orvane::aerospace {
namespace {

// The label search samples about this many segment midpoints per corridor.
constexpr double kSampledSegments = 64;
// Offsets along the corridor (km) tried last, in this order.
constexpr double kOffsetsKm[] = {-0.5, 0.5, -1, 1, -2, 2, -3, 3, -5, 5};
// Equals the largest offset above; a longer offset added there would be skipped unless this grows
// too.
constexpr double kMaxOffsetKm = 5;

double distanceBetween(const CorridorSection& a, const CorridorSection& b) {
  return corridorDistanceKm(a.latitude, a.longitude, b.latitude, b.longitude);
}

// The score a label keeps, and an offset candidate's before its penalty.
double stayScore(const CorridorLabelClearance& c) {
  // The caps stop extra distance from counting: 3 km to a label and 0.2 km to a band score 2 + 0.1
  // = 2.1, and the most possible is 2.25.
  return std::min(c.toLabel, kCorridorLabelSpacingKm) + 0.5 * std::min(c.toBand, 0.5);
}

// Improves corridor i's label, which stands too close to another corridor.
void moveLabel(std::size_t i, const CorridorLabelClearance& clearance, double anchor,
               const std::vector<CorridorPathMeasure>& measures, std::vector<std::optional<CorridorSection>>& labels) {
  const CorridorPathMeasure& measure = measures[i];
  // The caller has made sure that this label exists. It is copied because labels[i] is overwritten
  // below, while moves are measured from the starting place.
  const CorridorSection initial = *labels[i];
  double best = stayScore(clearance);

  if (clearance.toBand < kCorridorLabelBandClearanceKm) {
    std::vector<double> candidates = measure.runMidpoints;
    const std::size_t count = measure.segments.size();
    // With 200 segments the step is ceil(200 / 64) = 4, which gives 50 midpoints.
    const auto step = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(count / kSampledSegments)));
    for (std::size_t s = 0; s < count; s += step) {
      candidates.push_back(measure.segments[s].start + measure.segments[s].length / 2);
    }
    for (const double along : candidates) {
      const std::optional<CorridorSection> candidate = pointAlongCorridor(measure, along);
      if (!candidate) continue;
      const CorridorLabelClearance c = labelClearance(i, *candidate, measures, labels);
      if (c.toBand < kCorridorLabelBandClearanceKm) continue;
      // A label 1 km from another and 0.1 km from a band starts at 1.05; a candidate 3 km away
      // with 1 km and 0.5 km scores 1 + 1 - 0.003 = 1.997 and wins.
      const double score = std::min(c.toLabel, kCorridorLabelSpacingKm) + 2 * std::min(c.toBand, 1.0) -
                           0.001 * distanceBetween(*candidate, initial);
      if (score > best) {
        labels[i] = *candidate;
        best = score;
      }
    }
  }

  // A first run of 6 km gives a reach of 1.5 km, so only the offsets of 0.5 and 1 km are tried.
  const double reach = std::min(measure.firstRunLength / 4, kMaxOffsetKm);
  for (const double offset : kOffsetsKm) {
    if (std::abs(offset) > reach) continue;
    const std::optional<CorridorSection> candidate = pointAlongCorridor(measure, anchor + offset);
    if (!candidate) continue;
    const double score = stayScore(labelClearance(i, *candidate, measures, labels)) - 0.001 * std::abs(offset);
    // `best` carries over from the band search, so an offset must also beat a position found
    // there. On equal scores the one tried first stays.
    if (score > best) {
      labels[i] = *candidate;
      best = score;
    }
  }
}

}  // namespace

CorridorLabelClearance labelClearance(std::size_t index, const CorridorSection& label,
                                      const std::vector<CorridorPathMeasure>& measures,
                                      const std::vector<std::optional<CorridorSection>>& labels) {
  CorridorLabelClearance clearance{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  for (std::size_t j = 0; j < labels.size() && j < measures.size(); ++j) {
    // The label's own corridor is left out, so changing labels[i] during a search does not affect
    // its later clearances.
    if (j == index || !labels[j]) continue;
    clearance.toLabel = std::min(clearance.toLabel, distanceBetween(label, *labels[j]));
    clearance.toBand =
        std::min(clearance.toBand, distanceToCorridorBand(measures[j], {label.latitude, label.longitude}));
  }
  return clearance;
}

std::vector<std::optional<CorridorSection>> placeCorridorLabels(const std::vector<CorridorDrawPath>& drawPaths,
                                                                const std::optional<common::GeoPoint>& observer) {
  std::vector<CorridorPathMeasure> measures;
  std::vector<double> anchors;
  std::vector<std::optional<CorridorSection>> labels;
  for (const CorridorDrawPath& path : drawPaths) {
    measures.push_back(measureCorridorPath(path));
    anchors.push_back(corridorAnchorDistance(measures.back(), observer));
    labels.push_back(pointAlongCorridor(measures.back(), anchors.back()));
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!labels[i]) continue;
    const CorridorLabelClearance clearance = labelClearance(i, *labels[i], measures, labels);
    if (clearance.toLabel >= kCorridorLabelSpacingKm && clearance.toBand >= kCorridorLabelBandClearanceKm) continue;
    moveLabel(i, clearance, anchors[i], measures, labels);
  }
  return labels;
}

std::vector<std::optional<CorridorSection>> placeCorridorLabels(const CorridorLabelRequest& request) {
  return placeCorridorLabels(request.drawPaths, request.observer);
}

}  // namespace orvane::aerospace
