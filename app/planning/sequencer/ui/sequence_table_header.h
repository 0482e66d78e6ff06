#pragma once

#include <QWidget>

namespace orvane::planning {

// The header row of a Sun or Moon sequence table: time (4 parts of the width),
// azimuth and altitude (3 parts each, right-aligned) in the dim text colour at
// 0.72 × the base size, 4 px of padding below. Reads its texts from the
// messages above `parent`.
QWidget* buildSequenceTableHeader(QWidget* parent);

// The fixed height of one step row of that table, logical pixels: 1.7 times
// the line height of the rows' time text ("00:00") at 0.85 × the base size of
// the theme `context` shows.
double sequenceRowHeight(const QWidget* context);

}  // namespace orvane::planning
