/*
 * Paints a tappable row with the subject's icon, a caption, the subject's name and a chevron, and
 * calls onTap_ when it is clicked. All of it is drawn in paintEvent without child widgets, so the
 * mouse events come straight to the row. Press and release work as a pair: the press is accepted
 * for the left button only, and the tap fires on release.
 */
#include "planning/exposure/framing/ui/framing_subject_row.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

FramingSubjectRow::FramingSubjectRow(const FramingSubject& subject, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), subject_(subject), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("framingSubjectRow"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

QSize FramingSubjectRow::sizeHint() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // With the fixed vertical policy this is the row's height. It grows with the name's text size: a
  // size of 16 gives 45.6, cut to 45.
  return {320, static_cast<int>(theme.textSize(1.15) * 1.6 + 20)};
}

void FramingSubjectRow::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(box, colors.surfaceAlt);
  painter.setPen(colors.border);
  painter.drawPath(box);

  const QRectF inner = QRectF(rect()).adjusted(12, 0, -12, 0);
  painter.setFont(platform::ui::materialIconFont(20));
  painter.setPen(colors.accent);
  painter.drawText(QRectF(inner.left(), inner.top(), 20, inner.height()), Qt::AlignCenter,
                   platform::ui::materialIcon(subject_.icon));
  painter.setFont(theme.font(0.85));
  painter.setPen(colors.dimText);
  // Starts 30 in: 20 for the icon and a gap of 10.
  painter.drawText(inner.adjusted(30, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Subject"));
  painter.setFont(platform::ui::materialIconFont(20));
  // Still uses the dim pen set for the caption; only the font has changed.
  painter.drawText(QRectF(inner.right() - 20, inner.top(), 20, inner.height()), Qt::AlignCenter,
                   platform::ui::materialIcon("chevron_right"));
  painter.setFont(theme.font(1.15, 600));
  painter.setPen(colors.text);
  // Right-aligned, ending 28 before the inner edge: 20 for the chevron and a gap of 8.
  painter.drawText(inner.adjusted(0, 0, -28, 0), Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(subject_.name));
}

// Taking the press makes the release come here, not to a scrolling parent.
void FramingSubjectRow::mousePressEvent(QMouseEvent* event) { event->setAccepted(event->button() == Qt::LeftButton); }

void FramingSubjectRow::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the row cancels the tap, and a row without a handler does nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace orvane::planning
