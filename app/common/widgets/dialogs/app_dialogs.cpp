#include "common/widgets/dialogs/app_dialogs.h"

#include <stdexcept>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/ports.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/modal_barrier.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/side_panel_route.h"

namespace orvane::common::inline widgets {

using platform::ui::Navigator;
using platform::ui::Route;
using platform::ui::RouteSettings;

namespace {

Navigator* requireNavigator(const QWidget* context, bool root, const char* what) {
  Navigator* navigator = appNavigatorOf(context, root);
  if (navigator == nullptr) throw std::logic_error(std::string(what) + ": no navigator above the view");
  return navigator;
}

}  // namespace

std::unique_ptr<Route> buildAppDialogRoute(const QWidget* context, QWidget* page, const AppDialogOptions& options) {
  RouteSettings settings{.name = options.routeName};
  const LayoutOverride* layout = layoutOverrideOf(context);
  const bool wide = options.paneAware && layout != nullptr && layout->wide;
  const int screenWidth = context != nullptr ? context->window()->width() : 0;
  if (wide || screenWidth < kSidePanelMinRoom + options.width) {
    return std::make_unique<platform::ui::PageRoute>(page, std::move(settings));
  }
  platform::ui::SidePanelRoute::Options panel;
  panel.width = options.width;
  panel.edge = Qt::LeftEdge;
  panel.barrierColor = QColor(0, 0, 0, 46);
  panel.dismissible = true;
  panel.enter = {std::chrono::milliseconds(kSidePanelEnterMs), platform::ui::curves::easeOutCubic};
  panel.exit = {std::chrono::milliseconds(kSidePanelExitMs), platform::ui::curves::easeInCubic};
  return std::make_unique<platform::ui::SidePanelRoute>(page, std::move(settings), panel);
}

QCoro::Task<nlohmann::json> showAppDialog(const QWidget* context, PageBuilder builder, AppDialogOptions options) {
  const LayoutOverride* layout = layoutOverrideOf(context);
  const bool wide = options.paneAware && layout != nullptr && layout->wide;
  Navigator* navigator = requireNavigator(context, wide, "showAppDialog");
  std::unique_ptr<Route> route = buildAppDialogRoute(context, builder(), options);
  if (options.replace) return navigator->pushReplacement(std::move(route), true);
  return navigator->push(std::move(route));
}

QCoro::Task<nlohmann::json> showAdaptiveDialog(PageBuilder builder, const QWidget* context, bool barrierDismissible,
                                               QColor barrierColor) {
  const bool nested = isInsideNestedNavigator(context);
  Navigator* navigator = requireNavigator(context, !nested, "showAdaptiveDialog");
  platform::ui::DialogRoute::Options dialog;
  dialog.dismissible = barrierDismissible;
  dialog.barrierColor = barrierColor.isValid() ? barrierColor : platform::ui::defaultBarrierColor();
  return navigator->push(std::make_unique<platform::ui::DialogRoute>(builder(), RouteSettings{}, dialog));
}

std::unique_ptr<Route> buildDialogRoute(const QWidget* context, PageBuilder builder) {
  if (const auto& factory = dialogsHomePort.get().dialogRoute) return factory(context, builder());
  return std::make_unique<platform::ui::PageRoute>(builder());
}

QCoro::Task<nlohmann::json> openCameraRemotePage(const QWidget* context, bool firstOption, bool secondOption) {
  const auto& build = dialogsCameraPort.get().cameraRemotePage;
  if (!build) throw std::logic_error("openCameraRemotePage: the camera-remote page is not installed");
  Navigator* navigator = requireNavigator(context, true, "openCameraRemotePage");
  return navigator->push(buildDialogRoute(context, [&] { return build(firstOption, secondOption); }));
}

}  // namespace orvane::common::widgets
