#pragma once

namespace orvane::map {

// The horizontal and vertical scale factors of a model being resized.
struct ScaleRatios {
  double width = 1;
  double height = 1;
  friend bool operator==(const ScaleRatios&, const ScaleRatios&) = default;
  // Whether either factor differs from 1 by more than 1e-8.
  bool changed() const;
};

// The ratios scaled by a gesture factor: a factor that is not finite or not
// above 0 leaves them as they are; it is clamped so that the width ratio
// stays within 0.01..100 (with `uniform` also the height ratio, the tighter
// bounds winning); without `uniform` only the width ratio is scaled.
ScaleRatios scaleRatios(const ScaleRatios& ratios, bool uniform, double factor);

}  // namespace orvane::map
