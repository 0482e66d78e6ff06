#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QScrollBar>
#include <functional>

namespace orvane::common::inline widgets {

// Follows a scroll bar (the scroll controller) of a view and tells whether the
// view can scroll back (more than 1 px past the start) and forward (more than
// 1 px before the end), so that edge hints or arrows appear only where there
// is more to see. The listener is registered on construction and removed on
// destruction, before the controller goes.
class ScrollEdgeTracker {
 public:
  using Rebuild = std::function<void(bool canScrollBack, bool canScrollForward)>;

  // `view` is the widget whose visibility counts; `rebuild` runs only when
  // either answer changes.
  ScrollEdgeTracker(QScrollBar* controller, QWidget* view, Rebuild rebuild);
  ~ScrollEdgeTracker();
  ScrollEdgeTracker(const ScrollEdgeTracker&) = delete;
  ScrollEdgeTracker& operator=(const ScrollEdgeTracker&) = delete;

  // Recomputes both answers; does nothing while the view is not shown or the
  // controller is gone.
  void updateScrollEdges();

  bool canScrollBack() const { return canScrollBack_; }
  bool canScrollForward() const { return canScrollForward_; }

 private:
  QPointer<QScrollBar> controller_;
  QPointer<QWidget> view_;
  Rebuild rebuild_;
  QMetaObject::Connection valueListener_;
  QMetaObject::Connection rangeListener_;
  bool canScrollBack_ = false;
  bool canScrollForward_ = false;
};

}  // namespace orvane::common::widgets
