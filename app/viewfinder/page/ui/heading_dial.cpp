/*
 * Draws a round compass-like dial and turns pointer positions on it into a heading. A left press
 * starts a drag, and both the press and the moves after it go through pointAt, which stores the
 * new heading, asks for a repaint and reports it. The release ends the drag and reports the stored
 * heading once more. Painting reads that same stored value, so the needle, the number and the
 * callbacks agree.
 */
#include "viewfinder/page/ui/heading_dial.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/theme.h"
#include "viewfinder/page/core/aerial_dial_rules.h"
#include "viewfinder/page/core/aerial_text_rules.h"

namespace orvane::viewfinder {

HeadingDial::HeadingDial(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("headingDial"));
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  platform::ui::Theme::repaintOnChange(this);
}

void HeadingDial::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  const QPointF centre(width() / 2.0, height() / 2.0);
  // Two pixels of margin keep the outline inside the widget: at 220 by 220 the radius is 108.
  const double radius = std::min(width(), height()) / 2.0 - 2;
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(platform::ui::withAlpha(colors.surface, 0.92));
  painter.drawEllipse(centre, radius, radius);

  // Ticks every 10°, longer every 30° and at the quarter turns.
  for (int degrees = 0; degrees < 360; degrees += 10) {
    const double a = degrees * std::numbers::pi / 180;
    const bool quarter = degrees % 90 == 0;
    // For example, 90° gets 16, 60° gets 11 and 50° gets 6.
    const double length = quarter ? 16 : degrees % 30 == 0 ? 11 : 6;
    // Screen y grows downwards, hence the minus: 0° gives (0, -1), straight up, and 90° gives (1,
    // 0), to the right.
    const QPointF direction(std::sin(a), -std::cos(a));
    painter.setPen(QPen(platform::ui::withAlpha(colors.text, quarter ? 0.9 : 0.5), quarter ? 2.5 : 1.2));
    painter.drawLine(centre + direction * (radius - 4), centre + direction * (radius - 4 - length));
  }
  painter.setFont(theme.font(0.7, 600));
  painter.setPen(colors.dimText);
  for (int degrees = 30; degrees < 360; degrees += 30) {
    // The quarter turns carry only their heavier ticks, no number.
    if (degrees % 90 == 0) continue;
    const double a = degrees * std::numbers::pi / 180;
    const QPointF at = centre + QPointF(std::sin(a), -std::cos(a)) * (radius - 28);
    painter.drawText(QRectF(at.x() - 16, at.y() - 8, 32, 16), Qt::AlignCenter, QString::number(degrees));
  }

  // The needle towards the heading.
  const double a = params_.headingDeg * std::numbers::pi / 180;
  const QPointF tip = centre + QPointF(std::sin(a), -std::cos(a)) * (radius - 22);
  painter.setPen(QPen(colors.accent, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre, tip);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.accent);
  painter.drawEllipse(tip, 7, 7);
  // Painted after the needle, so that this disc covers its inner end and the number stays
  // readable.
  painter.setBrush(platform::ui::withAlpha(colors.background, 0.9));
  painter.drawEllipse(centre, 34, 34);
  painter.setFont(theme.font(1.3, 800));
  painter.setPen(colors.text);
  painter.drawText(QRectF(centre.x() - 34, centre.y() - 17, 68, 34), Qt::AlignCenter,
                   QString::fromStdString(formatAngleDeg(params_.headingDeg)));
}

void HeadingDial::pointAt(QPointF position) {
  const QPointF offset = position - QPointF(width() / 2.0, height() / 2.0);
  const std::optional<double> heading = headingAtOffset(offset.x(), offset.y());
  // An offset that yields no heading leaves the needle where it was, and an unchanged heading
  // causes neither a repaint nor a report.
  if (!heading || *heading == params_.headingDeg) return;
  // Stored before the callback runs, so a listener that reads headingDeg() already gets the new
  // value.
  params_.headingDeg = *heading;
  update();
  if (params_.onChanged) params_.onChanged(*heading);
}

void HeadingDial::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  pointAt(event->position());
  event->accept();
}

void HeadingDial::mouseMoveEvent(QMouseEvent* event) {
  // Moves count only after a left press; a drag with another button does nothing.
  if (!pressed_) return;
  pointAt(event->position());
  event->accept();
}

void HeadingDial::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return;
  pressed_ = false;
  event->accept();
  // The release position is not evaluated: the heading of the last press or move is reported, even
  // if the drag changed nothing.
  if (params_.onChangeEnd) params_.onChangeEnd(params_.headingDeg);
}

}  // namespace orvane::viewfinder
