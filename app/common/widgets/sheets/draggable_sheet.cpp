/*
 * Turns vertical pointer movement into a clamped share of the window's height. A mouse move hands
 * the distance since the previous event to dragBy, which updates fraction_ and calls
 * updateGeometry so that a holding layout asks sizeHint for the new height. Reaching the minimum
 * through dragBy sets closed_, after which both dragBy and jumpTo do nothing.
 */
#include "common/widgets/sheets/draggable_sheet.h"

#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace orvane::common::inline widgets {

double draggedSheetFraction(double fraction, double dragDown, double height, const DraggableSheetExtent& extent) {
  // A height of 0 would divide by zero, so the drag is ignored then. Otherwise 100 pixels down on
  // a height of 1000 takes 0.5 to 0.4.
  if (height <= 0) return std::clamp(fraction, extent.min, extent.max);
  return std::clamp(fraction - dragDown / height, extent.min, extent.max);
}

DraggableSheet::DraggableSheet(QWidget* content, DraggableSheetExtent extent, std::function<void()> onClosed,
                               QWidget* parent)
    : QWidget(parent), content_(content), extent_(extent), onClosed_(std::move(onClosed)),
      fraction_(std::clamp(extent.initial, extent.min, extent.max)) {
  setObjectName(QStringLiteral("draggableSheet"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (content != nullptr) layout->addWidget(content);
}

double DraggableSheet::screenHeight() const {
  const QWidget* top = window();
  // A sheet that is its own window works the full height back from its own: 300 pixels at 0.5 give
  // 600. The floor of 0.01 keeps the divisor above zero.
  return top != nullptr && top != this ? top->height() : height() / std::max(fraction_, 0.01);
}

void DraggableSheet::dragBy(double dragDown) {
  if (closed_) return;
  fraction_ = draggedSheetFraction(fraction_, dragDown, screenHeight(), extent_);
  updateGeometry();
  if (fraction_ <= extent_.min) {
    // Set before the callback, so a drag arriving from inside it cannot call it twice.
    closed_ = true;
    if (onClosed_) onClosed_();
  }
}

void DraggableSheet::jumpTo(double fraction) {
  if (closed_) return;
  fraction_ = std::clamp(fraction, extent_.min, extent_.max);
  updateGeometry();
}

QSize DraggableSheet::sizeHint() const {
  const QSize content = content_ != nullptr ? content_->sizeHint() : QSize(0, 0);
  return {content.width(), static_cast<int>(screenHeight() * fraction_ + 0.5)};
}

void DraggableSheet::mousePressEvent(QMouseEvent* event) {
  dragging_ = true;
  // Global, because the sheet's own coordinates shift as its top edge moves.
  lastY_ = event->globalPosition().y();
  event->accept();
}

void DraggableSheet::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const double y = event->globalPosition().y();
  dragBy(y - lastY_);
  lastY_ = y;
  event->accept();
}

void DraggableSheet::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  event->accept();
}

}  // namespace orvane::common::widgets
