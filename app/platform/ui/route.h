#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/overlay_host.h"

namespace orvane::platform::ui {

class Navigator;
class RouteFrame;

// A route's name (for named routes, observers and popUntil) and arguments.
struct RouteSettings {
  std::string name{};
  nlohmann::json arguments{};
};

// One entry of a Navigator's stack: a page shown in some way (full page,
// dialog, sheet, side panel, overlay page). The route owns its page widget
// and keeps it alive while it is covered; its push task completes with the
// result it is popped with. The concrete kinds are PageRoute, DialogRoute,
// BottomSheetRoute, SidePanelRoute and OverlayPageRoute; a new kind derives
// from Route and places its body with bodyGeometry().
class Route {
 public:
  virtual ~Route();
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;

  // The route whose page `widget` stands in, or nullptr.
  static Route* of(const QWidget* widget);

  const std::string& name() const { return settings_.name; }
  const nlohmann::json& arguments() const { return settings_.arguments; }
  // The page widget given at construction.
  QWidget* page() const { return page_; }
  // The navigator holding the route, or nullptr before push and after removal.
  Navigator* navigator() const { return navigator_; }
  // Whether the route is in its navigator's stack (not popped or removed).
  bool isActive() const { return navigator_ != nullptr && active_; }
  // Whether it is the top of its navigator's stack.
  bool isCurrent() const;
  // The enter/exit transition: 0 hidden, 1 fully shown.
  Animation& animation() { return animation_; }

  // A pop guard: maybePop (back button, barrier tap, drag to close) asks it
  // first and leaves the route open when it answers false. pop() and close()
  // do not ask.
  void setPopGuard(std::function<QCoro::Task<bool>()> guard);
  void setPopGuard(std::function<bool()> guard);
  // Whether the route agrees to be popped now: its guard's answer, else true.
  virtual QCoro::Task<bool> willPop();

  // Takes this route out of its navigator with `result`: popped (animated)
  // when it is the current route, else removed at once. Does nothing when the
  // route is not active.
  void close(nlohmann::json result = nullptr);

  // Whether, once shown, the route hides everything below it (those routes
  // stop painting but stay alive).
  virtual bool isOpaque() const { return false; }
  // Whether a barrier covers the routes below and takes their input, keyboard
  // focus included: Tab and Shift+Tab cycle within the route's body.
  virtual bool isModal() const { return false; }
  // The barrier's colour at full transition (transparent for an invisible one).
  virtual QColor barrierColor() const { return Qt::transparent; }
  // Whether a tap on the barrier asks the route to pop (maybePop).
  virtual bool barrierDismissible() const { return false; }

 protected:
  Route(QWidget* page, RouteSettings settings, Motion enter, Motion exit);

  // Shows `body`, a widget that holds the page (a surface around it), in the
  // page's place; called from a subclass constructor.
  void setBody(QWidget* body);
  QWidget* body() const { return body_; }
  // The body's rectangle inside the navigator's `area` at transition value t.
  virtual QRect bodyGeometry(const QRect& area, double t) const = 0;
  // The body's opacity at transition value t.
  virtual double bodyOpacity(double /*t*/) const { return 1.0; }
  // Called once the route's widgets are on screen (to attach gestures to them).
  virtual void didMount() {}
  // Lays the body out again, after its size hint changed.
  void relayout();
  // The widget that holds the barrier and the body, or nullptr before mounting.
  QWidget* frame() const;
  // Expires with the route: coroutines check it after each suspension.
  std::weak_ptr<int> token() const { return token_; }

 private:
  friend class Navigator;
  friend class RouteFrame;

  void mount(Navigator* navigator, OverlayHost& overlay, const OverlayEntry& above);
  void unmount();
  // A modal route is a keyboard focus scope: on mount it takes focus from the
  // routes it covers (remembering the focused widget), and once it leaves the
  // stack it hands focus back to that widget.
  void takeFocus();
  void returnFocus();
  void complete(nlohmann::json result);
  OverlayEntry entry() const { return entry_; }

  RouteSettings settings_;
  QPointer<QWidget> page_;
  QPointer<QWidget> body_;
  Animation animation_;
  Navigator* navigator_ = nullptr;
  bool active_ = false;
  OverlayEntry entry_;
  QPointer<RouteFrame> frame_;
  // The widget that had keyboard focus when this modal route took it.
  QPointer<QWidget> focusBefore_;
  ListenerHandle animationListener_;
  // The navigator's watch on the transition (or, for a replaced route, on its
  // replacement's).
  ListenerHandle statusListener_;
  std::function<QCoro::Task<bool>()> guard_;
  Completer<nlohmann::json> result_;
  // Lets coroutines tell whether the route still exists after a suspension.
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace orvane::platform::ui
