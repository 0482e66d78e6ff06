/*
 * Looks for a fold that splits the window into two panes and decides from it, or from the width
 * alone, whether a side pane is allowed.
 */
#include "map/pins/core/fold_split.h"

namespace orvane::map {

std::optional<FoldSplit> findFoldSplit(const ScreenMetrics& metrics) {
  const double w = metrics.width;
  const double h = metrics.height;
  for (const DisplayFeature& feature : metrics.features) {
    if (feature.kind == DisplayFeature::Kind::cutout) continue;
    // A fold reported with zero width still passes; its start and end are then equal.
    if (feature.height >= 0.9 * h && feature.width < w / 3) {
      return FoldSplit{FoldSplit::Axis::horizontal, feature.left, feature.left + feature.width};
    }
    if (feature.width >= 0.9 * w && feature.height < h / 3) {
      return FoldSplit{FoldSplit::Axis::vertical, feature.top, feature.top + feature.height};
    }
  }
  return std::nullopt;
}

bool allowsSidePaneLayout(const ScreenMetrics& metrics) {
  return findFoldSplit(metrics).has_value() || metrics.width >= 720;
}

}  // namespace orvane::map
