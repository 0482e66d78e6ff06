#include "common/widgets/controls/mouse_drag_scroll.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QVariant>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>
#include <cmath>

#include "common/widgets/sheets/sheet_scroll_dismiss.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/scope.h"
#include "platform/ui/velocity_tracker.h"

namespace orvane::common::inline widgets {

namespace {

constexpr int kSlop = 4;  // pixels a press may wander and still be a click

// On each scroll area's viewport: turns mouse drags into scrolling.
class DragScroller : public QObject {
 public:
  explicit DragScroller(QAbstractScrollArea* area) : QObject(area), area_(area) {
    area->viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) return false;
        pressed_ = true;
        dragging_ = false;
        origin_ = e->position().toPoint();
        lastY_ = origin_.y();
        startX_ = area_->horizontalScrollBar()->value();
        velocity_.reset();
        velocity_.addSample(platform::ui::AnimationClock::current().now(), e->globalPosition());
        return false;
      }
      case QEvent::MouseMove: {
        if (!pressed_) return false;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint position = e->position().toPoint();
        velocity_.addSample(platform::ui::AnimationClock::current().now(), e->globalPosition());
        const QPoint delta = position - origin_;
        if (!dragging_ && delta.manhattanLength() <= kSlop) return false;
        dragging_ = true;
        area_->horizontalScrollBar()->setValue(startX_ - delta.x());
        // Step by step, so that a sheet around the area can take part of each
        // step (scroll-to-dismiss).
        double step = position.y() - lastY_;
        lastY_ = position.y();
        if (const ScrollDragHooks* hooks = platform::ui::findScope<ScrollDragHooks>(area_);
            hooks != nullptr && hooks->onDragStep) {
          step = hooks->onDragStep(area_, step);
        }
        QScrollBar* vertical = area_->verticalScrollBar();
        vertical->setValue(vertical->value() - static_cast<int>(std::lround(step)));
        return true;
      }
      case QEvent::MouseButtonRelease: {
        const bool consumed = dragging_;
        if (dragging_) {
          if (const ScrollDragHooks* hooks = platform::ui::findScope<ScrollDragHooks>(area_);
              hooks != nullptr && hooks->onRelease) {
            // The content's velocity: it moves against the finger.
            const double finger = velocity_.velocity(platform::ui::AnimationClock::current().now()).y();
            hooks->onRelease(area_, -finger);
          }
        }
        pressed_ = dragging_ = false;
        return consumed;  // a drag is no click
      }
      default: return false;
    }
  }

 private:
  QAbstractScrollArea* area_;
  bool pressed_ = false;
  bool dragging_ = false;
  QPoint origin_;
  int lastY_ = 0;
  int startX_ = 0;
  platform::ui::VelocityTracker velocity_;
};

void attach(QWidget* widget);

// Follows the subtree so scroll areas built later get the scroller too. A
// child is announced while it is still being constructed (too early to tell a
// scroll area), and again once it is polished, before it is first shown.
class SubtreeWatcher : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
      if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) attach(w);
    }
    return false;
  }
};

void attach(QWidget* widget) {
  static constexpr const char* kWatched = "orvaneMouseDragScrollWatched";
  static constexpr const char* kScrolled = "orvaneMouseDragScrollScrolled";
  if (!widget->property(kWatched).toBool()) {
    widget->setProperty(kWatched, true);
    widget->installEventFilter(new SubtreeWatcher(widget));
  }
  auto* area = qobject_cast<QAbstractScrollArea*>(widget);
  if (area != nullptr && !area->property(kScrolled).toBool()) {
    area->setProperty(kScrolled, true);
    new DragScroller(area);
  }
  for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) attach(child);
}

}  // namespace

QWidget* wrapMouseDragScroll(QWidget* child) {
  attach(child);
  return child;
}

}  // namespace orvane::common::widgets
