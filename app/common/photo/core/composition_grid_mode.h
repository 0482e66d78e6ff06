#pragma once

namespace orvane::common::inline photo {

// The composition guide drawn over a camera view, in picker order; the
// stored overlay preference keeps a member's position, so the order stays.
enum class CompositionGridMode {
  none,
  second,
  third,
  fourth,
  sixth,
  goldenRatio,
  diagonal,
  triangle,
  reverseTriangle,
  thirdDiagonal,
  fourthDiagonal,
  fourBySix,
  grids,
  oneByOne,
};

}  // namespace orvane::common::inline photo
