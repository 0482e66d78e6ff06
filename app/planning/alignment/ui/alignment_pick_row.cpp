#include "planning/alignment/ui/alignment_pick_row.h"

#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

AlignmentPickRow::AlignmentPickRow(Content content, QWidget* parent)
    : QAbstractButton(parent), content_(std::move(content)) {
  setCursor(Qt::PointingHandCursor);
  setText(content_.title);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setMinimumHeight(sizeHint().height());
  Theme::repaintOnChange(this);
}

QSize AlignmentPickRow::sizeHint() const {
  const Theme& theme = Theme::of(this);
  const int lines = QFontMetrics(theme.font(1.0, 500)).height() +
                    (content_.subtitle.isEmpty() ? 0 : QFontMetrics(theme.font(0.85)).height() + 2);
  return {300, lines + 20};
}

void AlignmentPickRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Theme& theme = Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  if (underMouse() || isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.surfaceAlt);
    painter.drawRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), 12, 12);
  }
  double left = 16;
  const int size = content_.iconSize;
  if (!content_.icon.isEmpty()) {
    platform::ui::paintMaterialIcon(painter, QRectF(left, (height() - size) / 2.0, size, size),
                                    content_.icon.toStdString(), content_.iconColour, size);
    left += size + 14;
  }
  double right = width() - 16;
  if (content_.trailing) {
    const double used = content_.trailing(painter, QRectF(left, 0, right - left, height()));
    if (used > 0) right -= used + 10;
  }
  const QFont titleFont = theme.font(1.0, 500);
  const QFontMetrics titleMetrics(titleFont);
  const double titleHeight = titleMetrics.height();
  const QFont subtitleFont = theme.font(0.85);
  const double subtitleHeight = content_.subtitle.isEmpty() ? 0 : QFontMetrics(subtitleFont).height() + 2;
  const double top = (height() - titleHeight - subtitleHeight) / 2;
  painter.setFont(titleFont);
  painter.setPen(content_.titleColour.isValid() ? content_.titleColour : colors.text);
  painter.drawText(QRectF(left, top, right - left, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(content_.title, Qt::ElideRight, static_cast<int>(right - left)));
  if (!content_.subtitle.isEmpty()) {
    painter.setFont(subtitleFont);
    painter.setPen(colors.dimText);
    painter.drawText(QRectF(left, top + titleHeight + 2, right - left, subtitleHeight - 2),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(subtitleFont).elidedText(content_.subtitle, Qt::ElideRight,
                                                           static_cast<int>(right - left)));
  }
}

}  // namespace orvane::planning
