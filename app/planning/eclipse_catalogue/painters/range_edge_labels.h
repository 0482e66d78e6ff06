#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace orvane::planning {

// The two edge labels of a time range drawn across a bar of `size`, each
// vertically centred in the height, in weight 600 at `fontSize` pixels:
// `startLabel` ends 4 left of `startFraction` × width (never left of 0) and
// `endLabel` begins 4 right of `endFraction` × width (moved left to stay
// inside the width). A label is drawn only with its fraction.
void paintRangeEdgeLabels(QPainter& painter, QSizeF size, const QColor& textColor,
                          std::optional<double> startFraction, const std::optional<QString>& startLabel,
                          std::optional<double> endFraction, const std::optional<QString>& endLabel,
                          double fontSize);

}  // namespace orvane::planning
