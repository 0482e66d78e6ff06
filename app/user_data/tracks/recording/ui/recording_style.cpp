/*
 * Shared drawing helpers for the recording views: colours with a set alpha, theme-based fonts,
 * centred icon glyphs and text cut to a number of lines. They keep no state of their own.
 */
#include "user_data/tracks/recording/ui/recording_style.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <QTextLayout>
#include <QWidget>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

QColor withOpacity(QColor color, double opacity) {
  // Replaces any alpha the colour already had; it does not multiply it.
  color.setAlphaF(static_cast<float>(opacity));
  return color;
}

QFont recordingFont(const QWidget* context, double pixelSize, int weight) {
  QFont font = platform::ui::Theme::of(context).font(1.0, weight);
  // Rounds to whole pixels, so 11.5 becomes 12, and stays at 1 or more because Qt rejects a pixel
  // size of zero or less.
  font.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
  return font;
}

void paintSymbol(QPainter& painter, const QRectF& box, const char* name, double pixelSize, const QColor& color) {
  // Saving the state lets callers keep their own font and pen across a symbol.
  painter.save();
  painter.setFont(platform::ui::materialIconFont(pixelSize));
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter, platform::ui::materialIcon(name));
  painter.restore();
}

QString elidedLines(const QString& text, const QFont& font, double width, int lines) {
  if (width <= 0 || lines <= 0) return {};
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList out;
  for (int index = 0; index < lines; ++index) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const bool last = index == lines - 1;
    const QString rest = text.mid(line.textStart());
    if (last && line.textStart() + line.textLength() < text.size()) {
      // The whole remaining text is passed, not just this line's part, which would fit the width
      // and so get no ellipsis.
      out << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
    } else {
      out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
  }
  layout.endLayout();
  return out.join(QLatin1Char('\n'));
}

}  // namespace orvane::user_data
