#pragma once

#include <optional>
#include <span>
#include <vector>

#include "planning/measure/core/photo_edge_map.h"

namespace orvane::planning {

// The subject's outline in image fractions (y downwards).
struct SubjectBox {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;  // the subject's foot
  // Row fraction where the converging vertical sides meet (may lie far
  // outside 0..1); none for parallel or untraceable sides.
  std::optional<double> vanishingRow;

  friend bool operator==(const SubjectBox&, const SubjectBox&) = default;
};

// One traced row of a silhouette: its first and last non-sky pixel.
struct SilhouetteRun {
  int y = 0;
  int left = 0;
  int right = 0;
};

// The subject by its silhouette against the sky when the photo has sky, else
// by its strongest vertical and horizontal edges; none when neither finds one.
// `baseRow` (image fraction) is the foot when the user has set it.
std::optional<SubjectBox> detectSubject(PhotoEdgeMap& map, std::optional<double> baseRow);

// Traces the first non-sky shape below the top of the photo downwards while
// it keeps sky beside it and does not widen suddenly.
std::optional<SubjectBox> detectSubjectBySilhouette(const PhotoEdgeMap& map, const std::vector<std::uint8_t>& mask,
                                                    std::optional<double> baseRow);

// The two strongest columns of vertical edges as the sides, and the strongest
// rows of horizontal edges between them as the top and the foot.
std::optional<SubjectBox> detectSubjectByProjection(const PhotoEdgeMap& map, std::optional<double> baseRow);

// Row fraction where straight lines fitted to the runs' left and right ends
// meet; none with too few rows, ragged sides, parallel sides, or sides that
// cross within the traced rows.
std::optional<double> verticalVanishingRow(const PhotoEdgeMap& map, std::span<const SilhouetteRun> runs);

// x = a + b·y fitted by least squares, with the RMS residual in pixels.
struct EdgeLineFit {
  double a = 0;
  double b = 0;
  double rms = 0;
};
std::optional<EdgeLineFit> fitEdgeLine(std::span<const double> ys, std::span<const double> xs);

// Index of the largest value among bins[from .. to − 1] (bounded to the
// bins), skipping indices within `radius` of `around`; the first of equal
// maxima; none when the largest value is not positive.
std::optional<int> strongestBin(std::span<const double> bins, int from, int to, std::optional<int> around = {},
                                int radius = 0);

}  // namespace orvane::planning
