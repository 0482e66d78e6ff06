/*
 * Opens a page as a modal route and waits for its result. The context decides the layout and the
 * navigator, and the home workspace's port may wrap the page or supply the see-through route
 * itself. The route is then pushed, or put in place of the current one, and the coroutine
 * completes with its JSON result.
 */
#include "common/widgets/dialogs/app_modal.h"

#include <stdexcept>
#include <utility>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/ports.h"
#include "platform/ui/navigator.h"

namespace orvane::common::inline widgets {
QCoro::Task<nlohmann::json> showAppModal(const QWidget* context, QWidget* page, std::string routeName,
                                         AppModalOptions options) {
  const bool wide = useWideLayout(context);
  platform::ui::Navigator* navigator = appNavigatorOf(context, wide);
  if (navigator == nullptr) {
    // The call took ownership of the page and no route holds it yet, so it is freed here before
    // the throw.
    delete page;
    throw std::logic_error("showAppModal: the context has no navigator");
  }
  // The home workspace's adaptive host, when there is one.
  const auto& host = dialogsHomePort.get().adaptivePageHost;
  QWidget* shown = host ? host(page, options.overlayPage, options.panelPage) : page;
  platform::ui::RouteSettings settings{.name = std::move(routeName), .arguments = nullptr};
  std::unique_ptr<platform::ui::Route> route;
  // The port's own route is taken only when the host has wrapped the page too; otherwise an
  // overlay page falls to the next branch.
  if (options.overlayPage && host && dialogsHomePort.get().transparentModalRoute) {
    route = dialogsHomePort.get().transparentModalRoute(shown, std::move(settings.name));
  } else if (options.overlayPage) {
    route = std::make_unique<WorkspaceOverlayRoute>(shown, std::move(settings));
  } else if (options.panelPage) {
    route = std::make_unique<WorkspacePanelRoute>(shown, std::move(settings));
  } else {
    route = std::make_unique<platform::ui::PageRoute>(shown, std::move(settings));
  }
  if (wide && options.panelPage && !navigator->routes().empty()) {
    // Routes are compared by address, so a stack of home, A, B shrinks to home before the new
    // route goes in.
    navigator->popUntil([first = navigator->routes().front()](const platform::ui::Route& r) { return &r == first; });
  }
  QCoro::Task<nlohmann::json> pushed =
      options.replace ? navigator->pushReplacement(std::move(route), true) : navigator->push(std::move(route));
  nlohmann::json result = co_await std::move(pushed);
  co_return result;
}

}  // namespace orvane::common::widgets
