#pragma once

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace orvane::planning {

// Small pieces that the exposure tool pages lay out with.

// A horizontal rule 1 high in the divider colour with 12 above and below.
QWidget* buildToolDivider(QWidget* parent);
// An empty box `height` high.
QWidget* gap(int height, QWidget* parent);
// A word-wrapped text at `factor` × the base size in the dim colour.
QLabel* caption(const QString& text, QWidget* parent, double factor = 0.85);
// Deletes every item of `layout` (widgets later, as they may be mid-event).
void clearLayout(QVBoxLayout* layout);

}  // namespace orvane::planning
