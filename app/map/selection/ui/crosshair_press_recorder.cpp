/*
 * Supplies the crosshair press record with presses and the crosshair's box, both in global screen
 * coordinates so that they can be compared. The application-wide filter is installed only while
 * the widget is shown, and hiding or destroying it removes the filter and withdraws the box. The
 * filter just observes, so each event continues to its receiver.
 */
#include "map/selection/ui/crosshair_press_recorder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QTouchEvent>

#include "map/selection/crosshair_press_record.h"

namespace orvane::map {

CrosshairPressRecorder::CrosshairPressRecorder(QWidget* crosshair, QWidget* parent)
    : QWidget(parent), crosshair_(crosshair) {
  setObjectName(QStringLiteral("crosshair_press_recorder"));
  if (crosshair_ != nullptr) crosshair_->setParent(this);
}

CrosshairPressRecorder::~CrosshairPressRecorder() {
  // A widget deleted while shown does not get this class's hideEvent, so the same clean-up is
  // needed here.
  if (filtering_) qApp->removeEventFilter(this);
  setCrosshairBox(this, std::nullopt);
}

QSize CrosshairPressRecorder::sizeHint() const {
  return crosshair_ != nullptr ? crosshair_->sizeHint() : QSize();
}

bool CrosshairPressRecorder::eventFilter(QObject* watched, QEvent* event) {
  // Only the window's own presses count: each reaches the filter once, at
  // the window, before it is passed down to a child.
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow()) {
    const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
    recordPointerPress(global.x(), global.y());
  } else if (event->type() == QEvent::TouchBegin && watched->isWidgetType() &&
             static_cast<QWidget*>(watched)->isWindow()) {
    const auto* touch = static_cast<QTouchEvent*>(event);
    // A touch without points records nothing; with several, the first one counts.
    if (!touch->points().isEmpty()) {
      const QPointF global = touch->points().first().globalPosition();
      recordPointerPress(global.x(), global.y());
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CrosshairPressRecorder::recordBox() {
  // A resize or move before the widget is shown must not publish a box for a crosshair that is not
  // on the screen.
  if (!isVisible()) return;
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  setCrosshairBox(this, CrosshairBox{static_cast<double>(origin.x()), static_cast<double>(origin.y()),
                                     static_cast<double>(width()), static_cast<double>(height())});
}

void CrosshairPressRecorder::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (crosshair_ != nullptr) crosshair_->setGeometry(rect());
  recordBox();
}

void CrosshairPressRecorder::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  recordBox();
}

void CrosshairPressRecorder::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events can repeat, and the flag keeps each installation paired with one removal.
  if (!filtering_) {
    qApp->installEventFilter(this);
    filtering_ = true;
  }
  // Once the frame is laid out the box is where the crosshair is drawn.
  QTimer::singleShot(0, this, [this] { recordBox(); });
}

void CrosshairPressRecorder::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (filtering_) {
    qApp->removeEventFilter(this);
    filtering_ = false;
  }
  // Passing `this` names whose box is withdrawn, so a box set by another recorder is left alone.
  setCrosshairBox(this, std::nullopt);
}

}  // namespace orvane::map
