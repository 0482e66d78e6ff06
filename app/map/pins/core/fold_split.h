#pragma once

#include <optional>
#include <vector>

namespace orvane::map {

// A display feature as the window reports it: its kind and bounds in logical
// pixels.
struct DisplayFeature {
  enum class Kind { fold, hinge, cutout };
  Kind kind = Kind::fold;
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The window's size and display features (logical pixels).
struct ScreenMetrics {
  double width = 0;
  double height = 0;
  std::vector<DisplayFeature> features;
};

// Where a fold parts the screen into two panes: side by side (horizontal:
// the fold runs from `start` to `end` along x) or one above the other
// (vertical: along y).
struct FoldSplit {
  enum class Axis { horizontal, vertical };
  Axis axis = Axis::horizontal;
  double start = 0;
  double end = 0;
  friend bool operator==(const FoldSplit&, const FoldSplit&) = default;
};

// The first fold or hinge that is at least 0.9 of the height tall and less
// than a third of the width wide (horizontal), or at least 0.9 of the width
// wide and less than a third of the height tall (vertical); none without one.
std::optional<FoldSplit> findFoldSplit(const ScreenMetrics& metrics);

// Whether a page may open in the side pane: the screen has a fold, or is at
// least 720 logical pixels wide.
bool allowsSidePaneLayout(const ScreenMetrics& metrics);

}  // namespace orvane::map
