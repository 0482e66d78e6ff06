#include "platform/ui/navigator.h"

#include <QPointer>
#include <QResizeEvent>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/scope.h"

namespace orvane::platform::ui {

Navigator::Navigator(QWidget* parent) : QWidget(parent), overlay_(new OverlayHost(this)) {
  provideScope(this, this);
  overlay_->setGeometry(rect());
}

Navigator::~Navigator() {
  withdrawScope<Navigator>(this);
  observers_.clear();
  // Tasks still waiting hear null, once this destruction is over: resuming
  // them here would run their code against half-destroyed widgets.
  for (const auto& route : history_) {
    if (!route->result_.isCompleted()) {
      scheduleMicrotask([result = route->result_] {
        if (!result.isCompleted()) result.complete(nullptr);
      });
    }
  }
  history_.clear();
  leaving_.clear();
  retired_.clear();
}

Navigator* Navigator::of(const QWidget* widget) { return findScope<Navigator>(widget); }

Navigator* Navigator::rootOf(const QWidget* widget) { return findOutermostScope<Navigator>(widget); }

QCoro::Task<nlohmann::json> Navigator::push(std::unique_ptr<Route> route) {
  if (!route) throw std::invalid_argument("Navigator::push needs a route");
  const Completer<nlohmann::json> result = route->result_;
  Route* previous = currentRoute();
  Route* pushed = route.get();
  install(std::move(route), !history_.empty());
  notify(NavigationEvent::Kind::push, pushed, previous);
  co_return co_await result;
}

QCoro::Task<nlohmann::json> Navigator::pushNamed(std::string name, nlohmann::json arguments) {
  std::unique_ptr<Route> route;
  for (Navigator* n = this; n && !route; n = n->parentWidget() ? Navigator::of(n->parentWidget()) : nullptr) {
    if (n->registry_.contains(name)) route = n->registry_.create(name, arguments);
  }
  if (!route) {
    for (Navigator* n = this; n; n = n->parentWidget() ? Navigator::of(n->parentWidget()) : nullptr) {
      if (!n->registry_.hasUnknownNameFallback()) continue;
      logLine("[navigator] no page named '" + name + "'");
      route = n->registry_.createFallback(arguments);
      name = n->registry_.fallbackRouteName();
      break;
    }
  }
  if (!route) throw UnknownRouteError(name);
  route->settings_ = {std::move(name), std::move(arguments)};
  co_return co_await push(std::move(route));
}

QCoro::Task<nlohmann::json> Navigator::pushReplacement(std::unique_ptr<Route> route, nlohmann::json result) {
  if (!route) throw std::invalid_argument("Navigator::pushReplacement needs a route");
  Route* old = currentRoute();
  if (!old) co_return co_await push(std::move(route));
  const Completer<nlohmann::json> pushedResult = route->result_;
  Route* pushed = route.get();
  std::unique_ptr<Route> replaced = takeFromHistory(*old);
  replaced->animation_.stop();
  leaving_.push_back(std::move(replaced));
  install(std::move(route), true);
  // The replaced route stays under its replacement until that has entered (or
  // was itself taken away before it could).
  old->statusListener_ = pushed->animation_.addStatusListener([this, old](AnimationStatus status) {
    if (status == AnimationStatus::completed || status == AnimationStatus::dismissed) finishExit(old);
  });
  if (pushed->animation_.status() == AnimationStatus::completed) finishExit(old);
  notify(NavigationEvent::Kind::replace, pushed, old);
  old->complete(std::move(result));
  co_return co_await pushedResult;
}

void Navigator::pop(nlohmann::json result) {
  if (!canPop()) throw std::logic_error("Navigator::pop with no route to pop");
  Route* popped = currentRoute();
  beginExit(takeFromHistory(*popped));
  updateVisibility();
  notify(NavigationEvent::Kind::pop, popped, currentRoute());
  popped->complete(std::move(result));
}

QCoro::Task<bool> Navigator::maybePop(nlohmann::json result) {
  Route* top = currentRoute();
  if (!top || !canPop()) co_return false;
  const QPointer<Navigator> self(this);
  const std::weak_ptr<int> alive = top->token();
  const bool allowed = co_await top->willPop();
  // While the guard thought, the route may have gone or been covered.
  if (!allowed || !self || alive.expired() || currentRoute() != top) co_return false;
  pop(std::move(result));
  co_return true;
}

void Navigator::popUntil(const std::function<bool(const Route&)>& predicate) {
  std::vector<Route*> popped;
  while (canPop() && !predicate(*currentRoute())) {
    Route* route = currentRoute();
    std::unique_ptr<Route> taken = takeFromHistory(*route);
    if (popped.empty()) {
      beginExit(std::move(taken));
    } else {
      leaving_.push_back(std::move(taken));
      finishExit(route);
    }
    notify(NavigationEvent::Kind::pop, route, currentRoute());
    popped.push_back(route);
  }
  updateVisibility();
  for (Route* route : popped) route->complete(nullptr);
}

void Navigator::removeRoute(Route& route, nlohmann::json result) {
  if (!route.isActive() || route.navigator_ != this) return;
  if (&route == currentRoute() && canPop()) {
    pop(std::move(result));
    return;
  }
  const auto it = std::find_if(history_.begin(), history_.end(), [&](const auto& r) { return r.get() == &route; });
  Route* below = it == history_.begin() ? nullptr : (it - 1)->get();
  leaving_.push_back(takeFromHistory(route));
  finishExit(&route);
  updateVisibility();
  notify(NavigationEvent::Kind::remove, &route, below);
  route.complete(std::move(result));
}

std::vector<Route*> Navigator::routes() const {
  std::vector<Route*> out;
  out.reserve(history_.size());
  for (const auto& route : history_) out.push_back(route.get());
  return out;
}

ListenerHandle Navigator::addObserver(std::function<void(const NavigationEvent&)> observer) {
  return observers_.add([observer = std::move(observer)](const NavigationEvent& event) {
    invokeReportingErrors(observer, event);
  });
}

void Navigator::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  overlay_->setGeometry(rect());
}

void Navigator::install(std::unique_ptr<Route> route, bool animated) {
  Route* r = route.get();
  const OverlayEntry above = topRouteEntry();
  history_.push_back(std::move(route));
  r->mount(this, *overlay_, above);
  r->statusListener_ = r->animation_.addStatusListener([this, r](AnimationStatus status) {
    if (status == AnimationStatus::dismissed && !r->active_) {
      finishExit(r);
    } else {
      updateVisibility();
    }
  });
  if (animated) {
    r->animation_.setValue(0.0);
    r->animation_.forward();
  } else {
    r->animation_.setValue(1.0);
  }
  updateVisibility();
}

void Navigator::beginExit(std::unique_ptr<Route> route) {
  Route* r = route.get();
  leaving_.push_back(std::move(route));
  r->animation_.reverse();
  // A route that was never shown (or has no exit time) is done at once.
  const bool stillLeaving = std::any_of(leaving_.begin(), leaving_.end(), [r](const auto& x) { return x.get() == r; });
  if (stillLeaving && r->animation_.status() == AnimationStatus::dismissed) finishExit(r);
}

void Navigator::finishExit(Route* route) {
  const auto it = std::find_if(leaving_.begin(), leaving_.end(), [route](const auto& r) { return r.get() == route; });
  if (it == leaving_.end()) return;
  std::unique_ptr<Route> done = std::move(*it);
  leaving_.erase(it);
  done->statusListener_.remove();
  done->unmount();
  retire(std::move(done));
  updateVisibility();
}

std::unique_ptr<Route> Navigator::takeFromHistory(Route& route) {
  const auto it = std::find_if(history_.begin(), history_.end(), [&](const auto& r) { return r.get() == &route; });
  if (it == history_.end()) throw std::logic_error("the route is not in this navigator");
  std::unique_ptr<Route> taken = std::move(*it);
  history_.erase(it);
  taken->active_ = false;
  taken->returnFocus();
  return taken;
}

OverlayEntry Navigator::topRouteEntry() const {
  const auto entries = overlay_->entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    for (const auto* list : {&history_, &leaving_}) {
      for (const auto& route : *list) {
        if (route->entry() == *it) return *it;
      }
    }
  }
  return {};
}

void Navigator::updateVisibility() {
  // From the top down, routes show until the first opaque one that has fully
  // entered; everything under it is covered and stops painting.
  bool covered = false;
  for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
    Route& route = **it;
    if (QWidget* frame = route.frame()) frame->setVisible(!covered);
    if (route.isOpaque() && route.animation_.status() == AnimationStatus::completed) covered = true;
  }
}

void Navigator::notify(NavigationEvent::Kind kind, Route* route, Route* previous) {
  observers_.notify(NavigationEvent{kind, route, previous});
}

void Navigator::retire(std::unique_ptr<Route> route) {
  const bool first = retired_.empty();
  retired_.push_back(std::move(route));
  if (first) {
    QMetaObject::invokeMethod(this, [this] { retired_.clear(); }, Qt::QueuedConnection);
  }
}

}  // namespace orvane::platform::ui
