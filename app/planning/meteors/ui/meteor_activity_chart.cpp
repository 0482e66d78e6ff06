/*
 * Hosts the activity chart painter in a widget of fixed height and passes pointer gestures on to
 * its owner. The widget works out no dates or values itself: the owner receives x and the width,
 * and can answer with a new painter through setPainter.
 */
#include "planning/meteors/ui/meteor_activity_chart.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/theme.h"

namespace orvane::planning {

MeteorActivityChart::MeteorActivityChart(MeteorActivityChartPainter painter, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)), callbacks_(std::move(callbacks)) {
  setObjectName("meteorActivityChart");
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

void MeteorActivityChart::setPainter(MeteorActivityChartPainter painter) {
  // Compared before the move, while the old painter is still there; an equal one causes no
  // repaint.
  const bool changed = painter.shouldRepaint(painter_);
  painter_ = std::move(painter);
  if (changed) update();
}

void MeteorActivityChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, size(), this);
}

void MeteorActivityChart::mousePressEvent(QMouseEvent* event) {
  if (callbacks_.onPointer) callbacks_.onPointer(event->position().x(), width());
}

void MeteorActivityChart::mouseMoveEvent(QMouseEvent* event) {
  // Qt keeps sending moves to the pressed widget, so a drag can report an x below 0 or beyond the
  // width.
  if ((event->buttons() & Qt::LeftButton) && callbacks_.onPointer) callbacks_.onPointer(event->position().x(), width());
}

void MeteorActivityChart::mouseReleaseEvent(QMouseEvent*) {
  if (callbacks_.onRelease) callbacks_.onRelease();
}

}  // namespace orvane::planning
