#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

class QWidget;

namespace orvane::user_data {

// The fixed colours of the recording views (they keep their dark look
// whatever the theme).
namespace recording_colors {
inline const QColor kGreen{0x3D, 0xD6, 0x8C};
inline const QColor kRed{0xFF, 0x5C, 0x5C};
inline const QColor kAmber{0xF6, 0xA6, 0x2B};
inline const QColor kBlue{0x5B, 0x9D, 0xFF};
inline const QColor kGreyBlue{0x8B, 0x93, 0xA7};
inline const QColor kGrey{0x59, 0x61, 0x7A};
inline const QColor kNearWhite{0xEE, 0xF1, 0xF7};
inline const QColor kInk{0x0C, 0x11, 0x1E};
inline const QColor kPanel{0x1A, 0x21, 0x33};
inline const QColor kTile{0x15, 0x1B, 0x2B};
}  // namespace recording_colors

// `color` at `opacity` (0 .. 1).
QColor withOpacity(QColor color, double opacity);

// The views' font family at `pixelSize` with a CSS-style weight (100-900).
QFont recordingFont(const QWidget* context, double pixelSize, int weight);

// Draws the Material symbol `name` centred in `box` at `pixelSize`.
void paintSymbol(QPainter& painter, const QRectF& box, const char* name, double pixelSize, const QColor& color);

// `text` cut to at most `lines` lines of `width` under `font`, the last one
// ending in "…" when cut.
QString elidedLines(const QString& text, const QFont& font, double width, int lines);

}  // namespace orvane::user_data
