#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace orvane::map {

// The text metrics that the selection panels and the sheet action bars share,
// relative to the theme's body text size B of `context`.

// A value: 0.85 x B, weight 600 (700 when emphasised), tabular figures.
QFont selectionValueFont(const QWidget* context, bool emphasised = false);
QColor selectionValueColor(const QWidget* context);
// A caption: 0.85 x 0.82 x B, weight 500, in the dimmed colour.
QFont selectionCaptionFont(const QWidget* context);
QColor selectionCaptionColor(const QWidget* context);
// One laid-out caption line ("Hg"), at least 24.
int selectionCaptionLineHeight(const QWidget* context);
// A caption line + 16 + 2 + one value line + 2: the height of an action bar
// button and the least height of a selection panel.
int selectionRowHeight(const QWidget* context);

// `font` with tabular (monospaced) figures.
QFont withTabularFigures(QFont font);

}  // namespace orvane::map
