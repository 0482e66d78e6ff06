#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

namespace orvane::viewfinder {

// A label's text broken into at most a few lines of a width, with a line
// height equal to the font's pixel size.
struct LabelTextBlock {
  QFont font;
  QStringList lines;
  double width = 0;
  double height = 0;
  double lineHeight = 0;
};

// Breaks `text` at word boundaries (inside a word where it must) into lines
// at most `maxWidth` wide; past `maxLines` the rest is dropped, or, with
// `ellipsis`, the last line ends in "…".
LabelTextBlock layoutLabelText(const QString& text, const QFont& font, double maxWidth, int maxLines, bool ellipsis);

// Paints the block with its top-left corner at `topLeft`.
void paintLabelText(QPainter& painter, const LabelTextBlock& block, QPointF topLeft, const QColor& colour);

// The label font: `pixelSize` px at `weight`.
QFont labelFont(double pixelSize, int weight);

}  // namespace orvane::viewfinder
