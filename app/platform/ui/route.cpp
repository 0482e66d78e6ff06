#include "platform/ui/route.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scope.h"

namespace orvane::platform::ui {

// The layer a route occupies in its navigator's overlay: the barrier (painted
// here, and the target of taps outside the body) and the body, placed and
// faded by the route's transition.
class RouteFrame final : public QWidget {
 public:
  explicit RouteFrame(Route* route) : route_(route) { setAttribute(Qt::WA_NoSystemBackground); }

  // Cuts the frame loose from a route that is going away.
  void detach() { route_ = nullptr; }

  void layoutBody() {
    if (!route_ || !route_->body_) return;
    QWidget* body = route_->body_;
    const double t = route_->animation_.value();
    const QRect r = route_->bodyGeometry(rect(), t);
    body->setGeometry(r);
    const double opacity = std::clamp(route_->bodyOpacity(t), 0.0, 1.0);
    if (opacity < 1.0) {
      auto* effect = qobject_cast<QGraphicsOpacityEffect*>(body->graphicsEffect());
      if (!effect) {
        effect = new QGraphicsOpacityEffect(body);
        body->setGraphicsEffect(effect);
      }
      effect->setOpacity(opacity);
    } else if (body->graphicsEffect()) {
      // The effect renders the body off screen; it goes once the fade is over.
      body->setGraphicsEffect(nullptr);
    }
    if (route_->isModal()) {
      clearMask();
      if (route_->barrierColor().alpha() > 0) update();
    } else {
      // Without a barrier, input outside the body reaches the routes below. An
      // empty mask would mean no mask at all, hence the one-pixel stand-in.
      const QRect visible = r.intersected(rect());
      if (visible == rect()) {
        clearMask();
      } else {
        setMask(visible.isEmpty() ? QRegion(0, 0, 1, 1) : QRegion(visible));
      }
    }
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!route_ || !route_->isModal()) return;
    QColor c = route_->barrierColor();
    if (c.alpha() == 0) return;
    c.setAlphaF(static_cast<float>(c.alphaF() * std::clamp(route_->animation_.value(), 0.0, 1.0)));
    QPainter(this).fillRect(event->rect(), c);
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    layoutBody();
  }

  // The body's layout changed (a sheet whose content grew or shrank): it is
  // placed again, as its height may follow its size hint.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest && route_ && watched == route_->body_) layoutBody();
    return QWidget::eventFilter(watched, event);
  }

  // Presses that reach the frame fell on the barrier, or on a part of the body
  // that did not take them; only the former count as barrier taps.
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    barrierPressed_ = onBarrier(event->position().toPoint());
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    const bool tapped = barrierPressed_ && onBarrier(event->position().toPoint());
    barrierPressed_ = false;
    if (!tapped || !route_ || !route_->barrierDismissible() || !route_->isCurrent()) return;
    runDetached(route_->navigator()->maybePop());
  }

  void wheelEvent(QWheelEvent* event) override { event->accept(); }

  // Every Tab and Shift+Tab inside the frame comes here (widgets hand focus
  // moves up to their parent). A shown modal route keeps focus within its
  // body, wrapping at either end, so the covered routes never get it.
  bool focusNextPrevChild(bool next) override {
    if (!route_ || !route_->isModal() || !isVisible()) return QWidget::focusNextPrevChild(next);
    QWidget* current = QApplication::focusWidget();
    QWidget* start = current != nullptr && isAncestorOf(current) ? current : this;
    for (QWidget* w = step(start, next); w != nullptr && w != start; w = step(w, next)) {
      if (takesTabFocus(w)) {
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
      }
    }
    return true;  // nothing else to focus here: focus stays where it is
  }

 private:
  static QWidget* step(QWidget* w, bool next) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); }

  bool takesTabFocus(QWidget* w) const {
    return isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr &&
           w->isVisible() && w->isEnabled();
  }

  bool onBarrier(QPoint at) const {
    return route_ && route_->isModal() && route_->body_ && !route_->body_->geometry().contains(at);
  }

  Route* route_;
  bool barrierPressed_ = false;
};

Route::Route(QWidget* page, RouteSettings settings, Motion enter, Motion exit)
    : settings_(std::move(settings)), page_(page), body_(page), animation_(enter, exit) {}

Route::~Route() {
  if (frame_) {
    frame_->detach();
    withdrawScope<Route>(frame_);
    entry_.remove();
  } else if (body_ && !body_->parent()) {
    delete body_.data();  // never shown: nothing else owns the page
  }
}

Route* Route::of(const QWidget* widget) { return findScope<Route>(widget); }

bool Route::isCurrent() const { return isActive() && navigator_->currentRoute() == this; }

void Route::setPopGuard(std::function<QCoro::Task<bool>()> guard) { guard_ = std::move(guard); }

void Route::setPopGuard(std::function<bool()> guard) {
  guard_ = [guard = std::move(guard)]() -> QCoro::Task<bool> { co_return guard(); };
}

QCoro::Task<bool> Route::willPop() {
  if (!guard_) co_return true;
  // Owned by this frame: the route may go away while the guard waits.
  const auto guard = guard_;
  co_return co_await guard();
}

void Route::close(nlohmann::json result) {
  if (isActive()) navigator_->removeRoute(*this, std::move(result));
}

void Route::setBody(QWidget* body) { body_ = body; }

void Route::relayout() {
  if (frame_) frame_->layoutBody();
}

QWidget* Route::frame() const { return frame_; }

void Route::mount(Navigator* navigator, OverlayHost& overlay, const OverlayEntry& above) {
  navigator_ = navigator;
  active_ = true;
  frame_ = new RouteFrame(this);
  provideScope<Route>(frame_, this);
  body_->setParent(frame_);
  body_->installEventFilter(frame_);
  body_->show();
  if (above.isMounted()) {
    entry_ = overlay.insertAbove(above, frame_);
  } else {
    const auto entries = overlay.entries();
    entry_ = entries.empty() ? overlay.insert(frame_) : overlay.insertBelow(entries.front(), frame_);
  }
  animationListener_ = animation_.addListener([this] { relayout(); });
  frame_->layoutBody();
  if (isModal()) takeFocus();
  didMount();
}

void Route::takeFocus() {
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr || frame_->isAncestorOf(focused)) return;
  focusBefore_ = focused;
  // The frame holds focus itself until Tab moves it into the body: keys no
  // longer reach the covered routes, and no field of the route is chosen for
  // the user.
  frame_->setFocus(Qt::OtherFocusReason);
}

void Route::returnFocus() {
  QWidget* focused = QApplication::focusWidget();
  if (!frame_ || focused == nullptr || (focused != frame_ && !frame_->isAncestorOf(focused))) return;
  if (focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled()) {
    focusBefore_->setFocus(Qt::OtherFocusReason);
  } else {
    focused->clearFocus();
  }
}

void Route::unmount() {
  animationListener_.remove();
  animation_.stop();
  if (frame_) {
    frame_->detach();
    withdrawScope<Route>(frame_);
  }
  entry_.remove();
  frame_ = nullptr;
  navigator_ = nullptr;
  active_ = false;
}

void Route::complete(nlohmann::json result) {
  if (!result_.isCompleted()) result_.complete(std::move(result));
}

}  // namespace orvane::platform::ui
