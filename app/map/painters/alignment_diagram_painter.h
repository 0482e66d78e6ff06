#pragma once

#include <QColor>
#include <QSizeF>
#include <optional>

#include "map/painters/core/alignment_diagram_layout.h"

class QPainter;

namespace orvane::map {

// The alignment finder's side-view sketch: evening sky over dark ground, a
// person with a camera on the left, a pointed landmark on the right, the
// target over its top, the dashed sight line and the altitude-limit arc or
// the tolerance frame.
struct AlignmentDiagramPainter {
  bool limitApplies = false;
  std::optional<AlignmentTarget> target{};  // none before an event is chosen
  double discOffset = 0;                    // disc radii; negative: above the landmark top
  double altitudeLimit = 90;                // degrees
  std::optional<AlignmentTolerances> tolerances{};
  QColor accentColour;  // palette accent
  QColor figureColour;  // palette text
  QColor lineColour;    // palette dimText

  // A painter in the current palette's colours.
  static AlignmentDiagramPainter withPaletteColours(bool limitApplies, std::optional<AlignmentTarget> target,
                                                    double discOffset, double altitudeLimit,
                                                    std::optional<AlignmentTolerances> tolerances);

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const AlignmentDiagramPainter& old) const { return !(*this == old); }
  bool operator==(const AlignmentDiagramPainter&) const = default;
};

}  // namespace orvane::map
