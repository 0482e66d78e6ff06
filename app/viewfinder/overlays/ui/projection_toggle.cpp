/*
 * Draws a two-part switch by hand and reports taps on it. Painting and hit testing both take their
 * geometry from segmentRect, so what is drawn and what is tapped stay in step. The toggle does not
 * change its own state: a tap just calls the callback, and fisheye_ keeps the value given at
 * construction.
 */
#include "viewfinder/overlays/ui/projection_toggle.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {

ProjectionToggle::ProjectionToggle(bool fisheye, std::function<void(bool)> onSelected, QWidget* parent)
    : QWidget(parent), fisheye_(fisheye), onSelected_(std::move(onSelected)) {
  setObjectName("projectionToggle");
  const l10n::cards::Messages cards(*common::appLocalizationsOf(parent ? parent : this));
  rectilinearLabel_ = QString::fromStdString(cards.labelProjectionRectilinear());
  fisheyeLabel_ = QString::fromStdString(cards.textFisheye());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  platform::ui::Theme::repaintOnChange(this);
}

QRectF ProjectionToggle::segmentRect(bool fisheye) const {
  // A toggle 300 px wide gives 150 px segments starting at x = 0 and x = 150.
  const double half = width() / 2.0;
  return QRectF(fisheye ? half : 0, 0, half, height());
}

QSize ProjectionToggle::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(1, 600));
  const double widest = std::max(metrics.horizontalAdvance(rectilinearLabel_), metrics.horizontalAdvance(fisheyeLabel_));
  // The segments are equally wide, so the longer label sets both: at 70 px it asks for 2 * (70 +
  // 32) = 204 px.
  return QSize(static_cast<int>(std::ceil(2 * (widest + 32))), kHeight);
}

void ProjectionToggle::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1 px border on whole pixels, keeping it sharp and inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(box, kRadius, kRadius);
  painter.setClipPath(outline);
  painter.setFont(theme.font(1, 600));
  for (const bool segment : {false, true}) {
    const bool selected = segment == fisheye_;
    const QRectF area = segmentRect(segment);
    painter.fillRect(area, selected ? colors.accent : colors.surfaceAlt);
    painter.setPen(selected ? colors.background : colors.dimText);
    painter.drawText(area, Qt::AlignCenter, label(segment));
  }
  // The clip rounds off the square segment fills; it must be lifted before the border, or it would
  // cut away the outer half of the line.
  painter.setClipping(false);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
  painter.drawLine(QPointF(width() / 2.0, 0.5), QPointF(width() / 2.0, height() - 0.5));
}

void ProjectionToggle::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed even when the pointer has left it, so
  // dragging off the toggle cancels the tap.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (onSelected_) onSelected_(segmentRect(true).contains(event->position()));
}

}  // namespace orvane::viewfinder
