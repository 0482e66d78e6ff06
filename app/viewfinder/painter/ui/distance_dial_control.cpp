/*
 * Draws a distance as a dial and turns vertical drags into new distances. A press records the
 * pointer and the distance, and each move works from that pair, so snapping in earlier moves does
 * not build up.
 */
#include "viewfinder/painter/ui/distance_dial_control.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/theme.h"
#include "viewfinder/painter/distance_dial_painter.h"

namespace orvane::viewfinder {

DistanceDialControl::DistanceDialControl(double metres, std::function<void(double)> onChanged, QWidget* parent)
    : QWidget(parent), metres_(metres), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("distanceDialControl"));
  platform::ui::Theme::repaintOnChange(this);
}

// Does not call onChanged_; only a drag reports.
void DistanceDialControl::setMetres(double metres) {
  if (metres == metres_) return;
  metres_ = metres;
  update();
}

void DistanceDialControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DistanceDialPainter::inDisplayUnits(metres_).paint(painter, QSizeF(size()), platform::ui::Theme::of(this).colors());
}

void DistanceDialControl::mousePressEvent(QMouseEvent* event) {
  dragStartY_ = event->position().y();
  dragStartMetres_ = metres_;
}

void DistanceDialControl::mouseMoveEvent(QMouseEvent* event) {
  // The unit system is asked for anew on each move, as the drag calculation depends on it.
  const bool us = DistanceDialPainter::inDisplayUnits(metres_).usUnits();
  const double metres = distanceDialDragValue(dragStartMetres_, event->position().y() - dragStartY_, us);
  if (metres == metres_) return;
  setMetres(metres);
  if (onChanged_) onChanged_(metres);
}

}  // namespace orvane::viewfinder
