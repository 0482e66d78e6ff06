/*
 * Lays out a modal page and, unless it is dialog-like, a nested navigator in one host widget, and
 * builds the see-through route such a host can be shown on. Navigation events on the nested stack
 * lead to nestedChanged(), which updates hasNestedPages_ and calls relayOut(); a resize leads to
 * relayOut() too. That method sets the geometry and visibility of both parts and writes
 * pagesBeside into the scope object that widgets inside the host can read. The painting and the
 * back guard depend on the same hasNestedPages_ flag.
 */
#include "home/shell/ui/modal_page_host.h"

#include <QEvent>
#include <QPainter>
#include <memory>

#include "common/widgets/dialogs/app_modal.h"
#include "home/shell/workspace_pane_geometry.h"
#include "map/surface/core/window_regions.h"
#include "platform/core/async.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::home {

ModalPageHost::ModalPageHost(QWidget* page, bool dialogLike, bool transparentRoute, QWidget* parent)
    : QWidget(parent), page_(page), dialogLike_(dialogLike), transparentRoute_(transparentRoute) {
  setObjectName(QStringLiteral("modalPageHost"));
  if (page_) page_->setParent(this);
  // The object is handed over to provideScope() below, and scope_ keeps only a plain pointer to
  // it, through which relayOut() writes later.
  auto scope = std::make_shared<ModalPageScope>();
  scope_ = scope.get();
  if (!dialogLike_) {
    nested_ = new platform::ui::Navigator(this);
    nested_->setObjectName(QStringLiteral("modalNestedStack"));
    // An empty, see-through first page.
    auto* empty = new QWidget;
    empty->setAttribute(Qt::WA_TranslucentBackground);
    platform::runDetached(nested_->push(std::make_unique<platform::ui::OverlayPageRoute>(empty)));
    // The empty page is the bottom of the stack, so canPop() tells whether a real page lies above
    // it.
    nestedObserver_ = nested_->addObserver([this](const platform::ui::NavigationEvent&) { nestedChanged(); });
    scope->nestedStack = nested_;
  }
  platform::ui::provideScope(this, std::move(scope));
  platform::ui::Theme::repaintOnChange(this);
  // Must come last: relayOut() writes through scope_ and takes a null nested_ to mean a
  // dialog-like page.
  relayOut();
}

bool ModalPageHost::splitWindow() const {
  const map::WindowRegions* regions = windowRegionsOf(this);
  // relayOut() takes divisions.front() on the strength of this check, so the test for an empty
  // list must stay.
  return regions != nullptr && regions->isDuo && !regions->divisions.empty();
}

bool ModalPageHost::paintsSurface() const {
  // For example, a transparent route on a split window with no nested page gives false; opening
  // one nested page turns the result to true.
  return !dialogLike_ && (!splitWindow() || !transparentRoute_ || hasNestedPages_);
}

void ModalPageHost::nestedChanged() {
  const bool now = nested_ != nullptr && nested_->canPop();
  // A second page pushed over the first leaves the answer unchanged, so the layout is left alone.
  if (now == hasNestedPages_) return;
  hasNestedPages_ = now;
  relayOut();
}

bool ModalPageHost::event(QEvent* event) {
  // Once on its route: a back request closes the top nested page first.
  if (!guardInstalled_ && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)) {
    // The route is found only once the host stands inside it, so the lookup is repeated on each
    // show or parent change until it succeeds; the flag then keeps the guard from being set twice.
    if (platform::ui::Route* route = platform::ui::Route::of(this)) {
      guardInstalled_ = true;
      QPointer<ModalPageHost> self(this);
      route->setPopGuard([self]() -> bool {
        // True lets the route close, false keeps it after a nested page was popped instead. The
        // QPointer covers a guard that is called after the host has been destroyed.
        if (!self || !self->hasNestedPages_ || self->nested_ == nullptr) return true;
        self->nested_->pop();
        return false;
      });
    }
  }
  return QWidget::event(event);
}

void ModalPageHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayOut();
}

void ModalPageHost::relayOut() {
  const bool split = splitWindow();
  // Written before the early returns, so the scope is right also for a dialog-like host or one
  // whose page has been deleted.
  scope_->pagesBeside = split && !dialogLike_;
  if (page_ == nullptr) return;
  if (nested_ == nullptr) {
    // A dialog-like page fills the whole host, even across the division of a split window.
    page_->setGeometry(rect());
    page_->show();
    update();
    return;
  }
  nested_->setAttribute(Qt::WA_TransparentForMouseEvents, !hasNestedPages_);
  nested_->setFocusPolicy(hasNestedPages_ ? Qt::StrongFocus : Qt::NoFocus);
  if (split) {
    // The page on the first region, the nested stack on the other.
    const map::WindowRegions* regions = windowRegionsOf(this);
    const map::SurfaceRect division = regions->divisions.front();
    // A division at least as tall as it is wide separates left from right, otherwise top from
    // bottom.
    const bool sideBySide = division.height() >= division.width();
    const QRect cut = toQRect(division).intersected(rect());
    // QRect::right() and bottom() are the last pixel inside, hence the extra 1 below. In a host
    // 1000 wide with a division at x 490, 20 wide, the first part covers 0 to 489, right() is 509,
    // and the second part starts at 510 with a width of 490.
    const QRect first = sideBySide ? QRect(0, 0, cut.left(), height()) : QRect(0, 0, width(), cut.top());
    const QRect second = sideBySide ? QRect(cut.right() + 1, 0, width() - cut.right() - 1, height())
                                    : QRect(0, cut.bottom() + 1, width(), height() - cut.bottom() - 1);
    page_->setGeometry(first);
    page_->show();
    nested_->setGeometry(second);
    nested_->setVisible(hasNestedPages_);
  } else {
    page_->setGeometry(rect());
    nested_->setGeometry(rect());
    // One of the two is kept offstage: its state stays.
    page_->setVisible(!hasNestedPages_);
    nested_->setVisible(hasNestedPages_);
    nested_->raise();
  }
  // paintsSurface() depends on the split and on the nested pages, so the background may have to
  // change even when no geometry did.
  update();
}

void ModalPageHost::paintEvent(QPaintEvent*) {
  if (!paintsSurface()) return;
  QPainter(this).fillRect(rect(), platform::ui::Theme::of(this).colors().surface);
}

namespace {

constexpr std::chrono::milliseconds kTransparentRouteRun{300};

class TransparentModalRoute : public common::WorkspaceOverlayRoute {
 public:
  TransparentModalRoute(QWidget* host, std::string name)
      : WorkspaceOverlayRoute(host, {.name = std::move(name), .arguments = nullptr},
                              {.enter = {kTransparentRouteRun, platform::ui::curves::linear},
                               .exit = {kTransparentRouteRun, platform::ui::curves::linear}}) {}

 protected:
  // The progress of the run is ignored, which keeps the body fully opaque from the first frame to
  // the last.
  double bodyOpacity(double) const override { return 1.0; }
};

}  // namespace

std::unique_ptr<platform::ui::Route> transparentModalRoute(QWidget* pageHost, std::string routeName) {
  return std::make_unique<TransparentModalRoute>(pageHost, std::move(routeName));
}

}  // namespace orvane::home
