#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QStaticText>
#include <QString>
#include <cstddef>

namespace orvane::map {

// A laid-out hour label of the pin sky overlay.
struct PathLabel {
  QStaticText text;
  QFont font;
  QColor colour;
  QSizeF size;
};

// The process's cache of laid-out hour labels, keyed by text, font size and
// colour, so that a frame reuses the layouts of the last one. It holds at
// most 128: the miss that finds it full empties it first. UI thread.
const PathLabel& pathLabel(const QString& text, double fontSize, const QColor& colour);
std::size_t pathLabelCacheSize();
void clearPathLabelCacheForTesting();

}  // namespace orvane::map
