/*
 * Draws one centred line of text that shortens with an ellipsis to whatever width the widget is
 * given. Measuring and painting both take their font from noteFont, so the height asked for fits
 * the line drawn.
 */
#include "map/selection/ui/markers/compact_note_line.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

CompactNoteLine::CompactNoteLine(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setObjectName("compact_note_line");
}

QFont CompactNoteLine::noteFont() const {
  QFont font = Theme::of(this).font(1.0);
  font.setPixelSize(11);
  return font;
}

QSize CompactNoteLine::sizeHint() const {
  const QFontMetrics metrics(noteFont());
  // A long text asks for at most 400 pixels, so it cannot widen the sheet; a text 520 wide asks
  // for 400 and is cut when painted.
  return {std::min(metrics.horizontalAdvance(text_), 400), std::max(0, metrics.height() + 4)};
}

void CompactNoteLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(noteFont());
  painter.setPen(Theme::of(this).colors().dimText);
  const QFontMetrics metrics(painter.font());
  const QString shown = metrics.elidedText(text_, Qt::ElideRight, width());
  // The line sits at the top, which leaves the 4 extra pixels of the height below it.
  painter.drawText(QRect(0, 0, width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop, shown);
}

}  // namespace orvane::map
