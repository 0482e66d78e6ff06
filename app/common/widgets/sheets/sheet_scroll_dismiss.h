#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractScrollArea;

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::common::inline widgets {

// The hooks a drag-scrolled area below a provider calls (see
// wrapMouseDragScroll): on each drag step with the offset the content is to
// move by (pixels, positive when the finger moves down), answering the offset
// the content moves by instead; and on release with the content's velocity
// (pixels per second, negative when the content is flung down), answering
// whether the content must not fling.
struct ScrollDragHooks {
  std::function<double(QAbstractScrollArea* area, double offset)> onDragStep;
  std::function<bool(QAbstractScrollArea* area, double velocity)> onRelease;
};

// What the sheet around the content wants to hear of a drag that moves it:
// its start, and its end with the finger's velocity and whether it closes.
// Optional: a provider above SheetScrollDismiss.
struct SheetDragCallbacks {
  std::function<void()> onDragStart;
  std::function<void(QPointF velocity, bool closing)> onDragEnd;
};

// Lets the user close a sheet by scrolling its content down past the top: the
// over-scroll of every vertical drag-scrolled area below it moves the sheet
// (its route's animation, 1 open, 0 closed) down with the finger, and on
// release the sheet closes when flung down faster than 700 px/s or left
// below half open, else springs back. Areas that scroll sideways, and any
// drag while `canDrag` answers no, scroll as usual.
class SheetScrollDismiss : public QWidget {
 public:
  static constexpr double kDismissVelocity = 700;  // pixels per second

  SheetScrollDismiss(platform::ui::Animation* controller, std::function<bool()> canDrag,
                     std::function<void()> onDismiss, QWidget* child, QWidget* parent = nullptr);
  ~SheetScrollDismiss() override;

  // The route's animation, set once the route exists.
  void setController(platform::ui::Animation* controller) { controller_ = controller; }
  QWidget* child() const { return child_; }
  // The over-scroll moves the sheet now.
  bool sheetDragging() const { return sheetDragging_; }
  // The sheet's drag-start callback has been told of the current drag.
  bool dragStarted() const { return dragStarted_; }

  // The drag step of a vertical area whose content is `distanceFromTop`
  // pixels below its top: moves the sheet by what goes past the top and
  // answers what the content scrolls by.
  double dragStep(double offset, double distanceFromTop);
  // The release with the content's velocity; answers whether the content
  // must not fling (the sheet took the drag).
  bool release(double velocity);

 private:
  bool allowed() const;
  void settle(double velocity);
  double sheetHeight() const;

  platform::ui::Animation* controller_;
  std::function<bool()> canDrag_;
  std::function<void()> onDismiss_;
  QWidget* child_;
  bool sheetDragging_ = false;
  bool dragStarted_ = false;
  std::shared_ptr<ScrollDragHooks> hooks_;
};

}  // namespace orvane::common::widgets
