/*
 * Opens routes in a pane beside the map while the split layout applies, closes that pane and
 * stores the split's share. An accepted route is pushed on the pane's own navigator or, if the
 * pane is not ready, parked as the pending route while sidePaneOpen is set, with a completer for
 * its result. A refusal returns no task and leaves the route with the caller, who can still open
 * it elsewhere.
 */
#include "home/shell/side_pane.h"

#include <QWidget>

#include "home/shell/core/side_split_geometry.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"

namespace orvane::home {

namespace {

// Takes the completer by value so that the coroutine's frame keeps it; a reference would dangle
// once openInSidePane returns.
QCoro::Task<nlohmann::json> awaitResult(platform::Completer<nlohmann::json> result) { co_return co_await result; }

// Whether `context` lies on `host`'s route: inside the route's page or in a
// popup of the navigator that shows it.
bool belongsTo(const QWidget* context, const platform::ui::Route& host) {
  if (context == nullptr) return false;
  if (platform::ui::Route::of(context) == &host) return true;
  platform::ui::Navigator* navigator = host.navigator();
  return navigator != nullptr && platform::ui::Route::of(context) == nullptr &&
         navigator->overlay().isAncestorOf(context);
}

}  // namespace

SidePane& SidePane::instance() {
  // Allocated and never deleted, so no destructor runs at exit and late callers still find a valid
  // object.
  static auto* pane = new SidePane();
  return *pane;
}

void closeSidePane() {
  SidePane& pane = SidePane::instance();
  if (pane.pageStack) {
    const std::vector<platform::ui::Route*> routes = pane.pageStack->routes();
    if (!routes.empty()) {
      // Keeps the bottom route, recognised by its address, and pops those above it.
      pane.pageStack->popUntil([first = routes.front()](const platform::ui::Route& r) { return &r == first; });
    }
  }
  if (pane.pendingSidePaneRoute) {
    // The completer is copied out and the slot cleared first, so code woken by the completion
    // finds no route pending.
    platform::Completer<nlohmann::json> waiting = pane.pendingSidePaneRoute->result;
    pane.pendingSidePaneRoute.reset();
    waiting.complete(nullptr);
  }
  pane.sidePaneOpen.setValue(false);
}

std::optional<QCoro::Task<nlohmann::json>> openInSidePane(std::unique_ptr<platform::ui::Route>& route,
                                                          const QWidget* context) {
  SidePane& pane = SidePane::instance();
  if (!route || !pane.splitHost) return std::nullopt;
  const platform::ui::Route* host = platform::ui::Route::of(pane.splitHost);
  // The host's route has to be the current one: with another page on top, the pane would open out
  // of sight.
  if (host == nullptr || !host->isCurrent() || !belongsTo(context, *host)) return std::nullopt;
  // A page opened from inside the pane stays in the pane's own stack.
  if (pane.pageStack && pane.pageStack->isAncestorOf(context)) return std::nullopt;
  const QSize size = pane.splitHost->size();
  if (!isSplitLayout({static_cast<double>(size.width()), static_cast<double>(size.height())}, pane.displayFeatures)) {
    return std::nullopt;
  }
  // An open pane that has no page stack yet does not qualify and takes the pending path below.
  if (pane.sidePaneOpen.value() && pane.pageStack) return pane.pageStack->push(std::move(route));
  // Only one route can wait. The earlier one's caller is answered with null, as on closing, and
  // its route is destroyed when the slot is overwritten.
  if (pane.pendingSidePaneRoute) pane.pendingSidePaneRoute->result.complete(nullptr);
  PendingSidePaneRoute pending{std::move(route), {}};
  platform::Completer<nlohmann::json> result = pending.result;
  // Stored before sidePaneOpen changes, so a listener that reacts at once already finds the route.
  pane.pendingSidePaneRoute = std::move(pending);
  pane.sidePaneOpen.setValue(true);
  return awaitResult(result);
}

std::optional<QCoro::Task<nlohmann::json>> interceptPageForSidePane(const QWidget* context,
                                                                    std::unique_ptr<platform::ui::Route>& route) {
  // Routes that are not pages are refused, and a null route fails the cast too.
  if (dynamic_cast<platform::ui::PageRoute*>(route.get()) == nullptr) return std::nullopt;
  return openInSidePane(route, context);
}

std::optional<double> loadSplitFraction() {
  return platform::Preferences::instance().getDouble(kSplitMapFractionKey);
}

// No share removes the key, so loadSplitFraction finds nothing again instead of an outdated
// number.
void saveSplitFraction(std::optional<double> share) {
  platform::Preferences& preferences = platform::Preferences::instance();
  if (share) {
    preferences.setDouble(kSplitMapFractionKey, *share);
  } else {
    preferences.remove(kSplitMapFractionKey);
  }
}

}  // namespace orvane::home
