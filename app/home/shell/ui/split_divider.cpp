/*
 * Turns drags and double taps on a thin strip into callbacks for its owner, and draws the strip
 * with a grip. The owner calls place() for each new layout; it sets a widget geometry that can be
 * wider than the strip and keeps the strip itself in drawn_ for painting. The divider never moves
 * itself: it reports the pointer and waits to be placed again.
 */
#include "home/shell/ui/split_divider.h"

#include <QPainter>
#include <algorithm>

#include "home/shell/workspace_pane_geometry.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

constexpr int kGripLength = 36;
constexpr int kGripThickness = 4;

}  // namespace

SplitDivider::SplitDivider(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), gestures_(new platform::ui::GestureTracker(this)) {
  setObjectName(QStringLiteral("sideSplitDivider"));
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& drag) {
    // The owner moves the divider during the drag, so a local position would shift with it; the
    // global one stays meaningful.
    if (actions_.dragUpdate) actions_.dragUpdate(mapToGlobal(drag.position));
  });
  gestures_->onDragEnd([this](const platform::ui::DragDetails&) {
    if (actions_.dragEnd) actions_.dragEnd();
  });
  gestures_->onDoubleTap([this](QPointF) {
    if (actions_.reset) actions_.reset();
  });
}

void SplitDivider::place(const map::SurfaceRect& rect, WorkspaceAxis axis) {
  axis_ = axis;
  const QRect visible = toQRect(rect);
  const bool across = axis == WorkspaceAxis::horizontal;
  // Widen the touch area across the axis, keeping it centred.
  const int thickness = across ? visible.width() : visible.height();
  // A strip 10 px wide at x 100 gives grow 14 and a touch area from x 93, 24 px wide. With an odd
  // grow the extra pixel goes to the right or bottom, and a strip of 24 px or more is not widened.
  const int grow = std::max(0, kMinimumTouchExtent - thickness);
  const QRect touch = across ? visible.adjusted(-grow / 2, 0, grow - grow / 2, 0)
                             : visible.adjusted(0, -grow / 2, 0, grow - grow / 2);
  setGeometry(touch);
  // From the parent's coordinates to the divider's own: in the example above the strip starts at x
  // 7.
  drawn_ = visible.translated(-touch.topLeft());
  setCursor(across ? Qt::SplitHCursor : Qt::SplitVCursor);
  gestures_->setDragAxis(across ? platform::ui::DragAxis::horizontal : platform::ui::DragAxis::vertical);
  update();
}

void SplitDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  // Only the strip is filled; the widened margins stay unpainted, so the panes show through them.
  painter.fillRect(drawn_, colors.background);
  // A grip in the middle shows that the divider can be dragged.
  const QPointF centre = QRectF(drawn_).center();
  const bool across = axis_ == WorkspaceAxis::horizontal;
  // The grip's long side runs along the strip, across the direction of the drag.
  const QSizeF grip = across ? QSizeF(kGripThickness, kGripLength) : QSizeF(kGripLength, kGripThickness);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.dimText);
  painter.drawRoundedRect(QRectF(centre - QPointF(grip.width() / 2, grip.height() / 2), grip), 2, 2);
}

}  // namespace orvane::home
