/*
 * Shows a small copy of the frame with the visible region outlined, and turns presses and drags on
 * it into positions in the frame. setContent works out geometry_, on which visibility, size,
 * painting and pointer handling all depend; without it the widget is hidden and moveTo does
 * nothing.
 */
#include "camera/remote/ui/live_view_navigator.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::camera {

LiveViewNavigator::LiveViewNavigator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liveViewNavigator"));
  hide();
}

void LiveViewNavigator::setContent(const QImage& frame, double aspectRatio, double visibleFraction,
                                   std::optional<NormalisedPoint> centre,
                                   std::function<void(NormalisedPoint)> onMoveTo) {
  frame_ = frame;
  onMoveTo_ = std::move(onMoveTo);
  // A null frame gives no geometry, and navigatorGeometry may give none either; both cases hide
  // the widget.
  geometry_ = frame.isNull() ? std::nullopt : navigatorGeometry(aspectRatio, visibleFraction, centre);
  setVisible(geometry_.has_value());
  if (geometry_) setFixedSize(static_cast<int>(geometry_->width), static_cast<int>(std::ceil(geometry_->height)));
  update();
}

void LiveViewNavigator::paintEvent(QPaintEvent*) {
  if (!geometry_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0, 0, geometry_->width, geometry_->height);
  painter.setOpacity(0.54);
  painter.fillRect(box, Qt::black);
  painter.drawImage(box, frame_);
  painter.setPen(QPen(Qt::white, 1));
  // Half a pixel inwards, so the 1 px pen, which is centred on its path, stays inside the box.
  painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
  // Back to full opacity, so the region's outline stands out from the dimmed thumbnail.
  painter.setOpacity(1.0);
  painter.setPen(QPen(common::toQColor(common::currentPalette().accent), 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(geometry_->regionX, geometry_->regionY, geometry_->regionWidth, geometry_->regionHeight));
}

void LiveViewNavigator::moveTo(QPointF point) {
  // A drag can leave the widget while the button is held, so values may fall outside 0 to 1: with
  // a width of 96, x = 48 gives 0.5 and x = -24 gives -0.25.
  if (!onMoveTo_ || !geometry_) return;
  // Not clamped here: the receiver clamps.
  onMoveTo_({point.x() / geometry_->width, point.y() / geometry_->height});
}

void LiveViewNavigator::mousePressEvent(QMouseEvent* event) {
  moveTo(event->position());
  event->accept();
}

void LiveViewNavigator::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) moveTo(event->position());
  event->accept();
}

}  // namespace orvane::camera
