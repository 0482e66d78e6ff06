/*
 * Finds the navigator and the layout that apply to a widget, and opens or closes pages through
 * them. The answers come from scopes looked up from the widget, so a pane or popup changes them
 * for its contents by providing a scope. Pushing asks the home workspace's interceptor first, and
 * closing asks the popup's closer first; the navigator is the fallback in both.
 */
#include "common/widgets/dialogs/app_navigation.h"

#include <QWidget>
#include <stdexcept>

#include "common/widgets/dialogs/ports.h"
#include "platform/core/async.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

using platform::ui::findScope;
using platform::ui::Navigator;
using platform::ui::Route;

bool isInsideNestedNavigator(const QWidget* context) {
  return context != nullptr && findScope<NestedNavigatorScope>(context) != nullptr;
}

Navigator* appNavigatorOf(const QWidget* context, bool root) {
  if (context == nullptr) return nullptr;
  if (root && !isInsideNestedNavigator(context)) return Navigator::rootOf(context);
  return Navigator::of(context);
}

const LayoutOverride* layoutOverrideOf(const QWidget* context) {
  return context == nullptr ? nullptr : findScope<LayoutOverride>(context);
}

bool useWideLayout(const QWidget* context) {
  // Only a true flag decides here; an override with false still leaves the choice to the window
  // size.
  if (const LayoutOverride* layout = layoutOverrideOf(context); layout != nullptr && layout->wide) return true;
  if (context == nullptr) return false;
  const QWidget* window = context->window();
  // Both sides must reach their minimum: 840 x 480 is wide, 1200 x 479 is not.
  return window->width() >= kWideLayoutMinWidth && window->height() >= kWideLayoutMinHeight;
}

QCoro::Task<nlohmann::json> pushPage(const QWidget* context, std::unique_ptr<Route> route, bool root) {
  if (const auto& intercept = dialogsHomePort.get().pageInterceptor) {
    // An interceptor that declines must leave the route intact, because the same pointer is pushed
    // below.
    if (auto taken = intercept(context, route)) return std::move(*taken);
  }
  Navigator* navigator = appNavigatorOf(context, root);
  // This is a plain function, not a coroutine, so the exception leaves the call itself and not the
  // await.
  if (navigator == nullptr) throw std::logic_error("pushPage: no navigator above the view");
  return navigator->push(std::move(route));
}

void closeSheetOrPop(const QWidget* context, nlohmann::json result) {
  if (context == nullptr) return;
  // A scope whose close function is empty counts as no popup, and the navigator is tried instead.
  if (const auto* closer = findScope<SheetCloserScope>(context); closer != nullptr && closer->close) {
    closer->close(std::move(result));
    return;
  }
  Navigator* navigator = Navigator::of(context);
  if (navigator == nullptr || !navigator->canPop()) return;
  // No caller waits for the pop, so its task runs detached.
  platform::runDetached(navigator->maybePop(std::move(result)));
}

}  // namespace orvane::common::widgets
