#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/route.h"
#include "platform/ui/route_registry.h"

namespace orvane::platform::ui {

// What a navigator observer hears. push: `route` went on top of `previous`;
// pop: `route` left and `previous` is on top; replace: `route` took the place
// of `previous`; remove: `route` left from below the top (`previous` is the
// route under it, or nullptr).
struct NavigationEvent {
  enum class Kind { push, pop, replace, remove };
  Kind kind;
  Route* route;
  Route* previous;
};

// A stack of routes shown in one area: the window's root navigator, or a
// nested one for a workspace pane (dialogs and sheets pushed there cover only
// the pane). Each route is a layer of the navigator's own OverlayHost;
// covered routes stay alive, hidden. Transitions run on the animation clock.
//
//   nlohmann::json picked = co_await Navigator::of(this)->push(
//       std::make_unique<DialogRoute>(new PickerPage(options)));
//   ...in the dialog:  Navigator::of(this)->pop(choice);
//
// Push tasks complete with the pop result, or null when a route leaves
// without one (removed, replaced without a result, navigator destroyed).
// UI thread only.
class Navigator : public QWidget {
 public:
  explicit Navigator(QWidget* parent = nullptr);
  ~Navigator() override;

  // The nearest navigator above `widget` (itself included), or nullptr.
  static Navigator* of(const QWidget* widget);
  // The outermost navigator above `widget`: the window's root navigator.
  static Navigator* rootOf(const QWidget* widget);

  // Shows `route` on top, animated unless it is the first; completes with the
  // result it is popped with.
  QCoro::Task<nlohmann::json> push(std::unique_ptr<Route> route);
  // Pushes the route registered under `name` here or in an enclosing
  // navigator. A name that none knows gets the nearest registry's fallback
  // (logged); without a fallback the task fails with UnknownRouteError.
  QCoro::Task<nlohmann::json> pushNamed(std::string name, nlohmann::json arguments = nullptr);
  // Pushes `route` in place of the current one, which completes with `result`
  // and goes once the new route has entered.
  QCoro::Task<nlohmann::json> pushReplacement(std::unique_ptr<Route> route, nlohmann::json result = nullptr);

  // Pops the current route with `result` (no pop guard asked). Throws
  // std::logic_error when canPop() is false.
  void pop(nlohmann::json result = nullptr);
  // Pops the current route if canPop() and its guard agrees; answers whether
  // it popped.
  QCoro::Task<bool> maybePop(nlohmann::json result = nullptr);
  // Pops routes until `predicate` holds for the current one (never the first
  // route); only the top one animates.
  void popUntil(const std::function<bool(const Route&)>& predicate);
  // Takes `route` out with `result`: a pop when it is current, else removed
  // at once.
  void removeRoute(Route& route, nlohmann::json result = nullptr);

  // Whether there is a route to pop (more than one in the stack).
  bool canPop() const { return history_.size() > 1; }
  Route* currentRoute() const { return history_.empty() ? nullptr : history_.back().get(); }
  // The routes in the stack, bottom to top.
  std::vector<Route*> routes() const;

  // This navigator's named routes.
  RouteRegistry& routeRegistry() { return registry_; }
  // Called after every push, pop, replace and remove.
  ListenerHandle addObserver(std::function<void(const NavigationEvent&)> observer);

  // The overlay holding the routes; entries inserted here stay above them.
  OverlayHost& overlay() { return *overlay_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void install(std::unique_ptr<Route> route, bool animated);
  void beginExit(std::unique_ptr<Route> route);
  void finishExit(Route* route);
  std::unique_ptr<Route> takeFromHistory(Route& route);
  OverlayEntry topRouteEntry() const;
  void updateVisibility();
  void notify(NavigationEvent::Kind kind, Route* route, Route* previous);
  void retire(std::unique_ptr<Route> route);

  OverlayHost* overlay_;
  std::vector<std::unique_ptr<Route>> history_;
  // Routes that left the stack and are still animating out (or waiting for
  // their replacement to finish entering).
  std::vector<std::unique_ptr<Route>> leaving_;
  // Routes that are gone, destroyed once the current event is over (their
  // animation may be the one notifying).
  std::vector<std::unique_ptr<Route>> retired_;
  RouteRegistry registry_;
  ListenerList<const NavigationEvent&> observers_;
};

}  // namespace orvane::platform::ui
