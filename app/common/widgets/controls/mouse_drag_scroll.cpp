#include "common/widgets/controls/mouse_drag_scroll.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QVariant>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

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
        startValues_ = {area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value()};
        return false;
      }
      case QEvent::MouseMove: {
        if (!pressed_) return false;
        const QPoint delta = static_cast<QMouseEvent*>(event)->position().toPoint() - origin_;
        if (!dragging_ && delta.manhattanLength() <= kSlop) return false;
        dragging_ = true;
        area_->horizontalScrollBar()->setValue(startValues_.x() - delta.x());
        area_->verticalScrollBar()->setValue(startValues_.y() - delta.y());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        const bool consumed = dragging_;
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
  QPoint startValues_;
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
