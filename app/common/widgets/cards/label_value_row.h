#pragma once

#include <QMargins>
#include <QString>

class QWidget;

namespace orvane::common::inline widgets {

// The label (dim, 0.85 × `sizeFactor` of the base size) at the left and the
// value (weight 600, `sizeFactor` of the base size, right-aligned) at the
// right, 12 apart, inside `padding`. The value wraps; the label keeps its
// width.
QWidget* buildLabelValueRow(const QString& label, const QString& value, QMargins padding = {},
                            double sizeFactor = 1.0, QWidget* parent = nullptr);

}  // namespace orvane::common::widgets
