#include "common/widgets/sheets/app_modal_sheet.h"

#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <stdexcept>

#include "common/settings/glass_chrome_settings.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/open_sheet_handle_scope.h"
#include "common/widgets/sheets/sheet_glass_surface.h"
#include "common/widgets/sheets/sheet_scroll_dismiss.h"
#include "platform/core/async.h"
#include "platform/ui/modal_barrier.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Navigator;
using platform::ui::Route;

namespace {

std::multiset<const Route*>& registeredPaneRoutes() {
  static std::multiset<const Route*> routes;
  return routes;
}

constexpr double kSheetCornerRadius = 20;
constexpr int kSheetMaxWidth = 640;
constexpr int kSheetSideInsetFromWidth = 480;
constexpr int kSheetSideInset = 24;

// Releases the handle as soon as the sheet has left the stack (the sheet
// below takes input again while this one still slides out), or when the push
// fails, passing the failure on.
QCoro::Task<nlohmann::json> awaitSheet(QCoro::Task<nlohmann::json> push, OpenSheetHandlePtr handle) {
  nlohmann::json result;
  try {
    result = co_await std::move(push);
  } catch (...) {
    releaseOpenSheetHandle(handle);
    throw;
  }
  releaseOpenSheetHandle(handle);
  co_return result;
}

QCoro::Task<> closeSheetOnSignal(QCoro::Task<> signal, std::weak_ptr<int> alive, AppSheetRoute* route) {
  co_await std::move(signal);
  if (!alive.expired() && route->isActive()) route->close();
}

}  // namespace

const std::multiset<const Route*>& paneRoutes() { return registeredPaneRoutes(); }

PaneRouteScope::PaneRouteScope(QWidget* child, QWidget* parent) : QWidget(parent) {
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  if (child != nullptr) box->addWidget(child);
  updateRoute();
}

PaneRouteScope::~PaneRouteScope() {
  if (registered_ != nullptr) registeredPaneRoutes().erase(registeredPaneRoutes().find(registered_));
}

bool PaneRouteScope::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) updateRoute();
  return handled;
}

void PaneRouteScope::updateRoute() {
  const Route* route = Route::of(this);
  if (route == registered_) return;
  if (registered_ != nullptr) registeredPaneRoutes().erase(registeredPaneRoutes().find(registered_));
  registered_ = route;
  if (route != nullptr) registeredPaneRoutes().insert(route);
}

bool isNestedSheetContext(const QWidget* context) {
  if (platform::ui::findScope<NestedSheetMarker>(context) != nullptr) return true;
  const Route* route = Route::of(context);
  return route != nullptr && registeredPaneRoutes().contains(route);
}

AppSheetRoute::AppSheetRoute(QWidget* page, OpenSheetHandlePtr handle, platform::ui::RouteSettings settings,
                             Options options, int minWidth, std::optional<int> maxWidth)
    : BottomSheetRoute(new OpenSheetHandleScope(handle, page), std::move(settings), options),
      handle_(std::move(handle)),
      minWidth_(minWidth),
      maxWidth_(maxWidth) {}

AppSheetRoute::~AppSheetRoute() { releaseOpenSheetHandle(handle_); }

QCoro::Task<bool> AppSheetRoute::willPop() {
  if (!isTopOpenSheet(handle_)) {
    // Something lies above this sheet: the back action closes that first.
    if (OpenSheetRegistry* registry = handle_->registry) closeTopOpenSheet(*registry);
    co_return false;
  }
  co_return co_await BottomSheetRoute::willPop();
}

int AppSheetRoute::sheetWidth(const QRect& area) const {
  // Asked at every layout, so the sheet follows the window as it is resized.
  const int screenWidth = frame() != nullptr ? frame()->window()->width() : area.width();
  const int maxWidth = std::min(modalSheetAvailableWidth(screenWidth), maxWidth_.value_or(kSheetMaxWidth));
  return std::max(std::min(area.width(), maxWidth), std::min(minWidth_, maxWidth));
}

int modalSheetAvailableWidth(int areaWidth) {
  const int available = areaWidth >= kSheetSideInsetFromWidth ? areaWidth - kSheetSideInset : areaWidth;
  return std::min(available, kSheetMaxWidth);
}

QCoro::Task<nlohmann::json> showAppModalSheet(SheetBuilder builder, const QWidget* context,
                                              AppModalSheetOptions options) {
  Navigator* navigator = appNavigatorOf(context, options.root);
  if (navigator == nullptr) throw std::logic_error("showAppModalSheet: no navigator above the view");

  AppSheetRoute::Options route;
  route.maxHeightFraction = options.scrollControlled ? 1.0 : 9.0 / 16.0;
  route.enableDrag = options.enableDrag;
  route.dismissible = options.dismissible;
  const platform::ui::CornerRadii radii = options.shape.value_or(platform::ui::CornerRadii::top(kSheetCornerRadius));
  route.radii = radii;
  const bool barrierless = !options.barrierColor.isValid() && isNestedSheetContext(context);
  route.barrierColor = barrierless                       ? QColor(Qt::transparent)
                       : options.barrierColor.isValid() ? options.barrierColor
                                                        : platform::ui::defaultBarrierColor();

  OpenSheetRegistry* registry = openSheetRegistry(context, navigator);
  OpenSheetHandlePtr handle = registerOpenSheet(*registry, /*page=*/true);

  QWidget* page = wrapMouseDragScroll(builder());
  SheetScrollDismiss* scrollDismiss = nullptr;
  if (options.scrollDismiss) {
    // The route and its animation exist only below; the controller is set then.
    scrollDismiss = new SheetScrollDismiss(
        nullptr, [handle] { return isTopOpenSheet(handle); },
        [handle] {
          if (handle->close) handle->close();
        },
        page);
    page = scrollDismiss;
  }
  if (GlassChromeSettings::instance().loaded()) {
    // The sheet's look moves onto a glass panel that follows the glass
    // settings; the route around it stays transparent.
    route.background = Qt::transparent;
    route.border = Qt::transparent;
    const bool transparent = options.background.isValid() && options.background.alpha() == 0;
    if (!transparent || options.showDragHandle) {
      const QColor background = options.background.isValid() && !transparent
                                    ? options.background
                                    : platform::ui::Theme::of(context).colors().background;
      page = new SheetGlassSurface(page, background, radii, options.showDragHandle);
    }
  } else {
    route.showDragHandle = options.showDragHandle;
    route.background = options.background;
  }
  page->setMinimumHeight(options.minHeight);
  if (options.maxHeight) page->setMaximumHeight(*options.maxHeight);
  if (barrierless) platform::ui::provideScope(page, std::make_shared<NestedSheetMarker>());

  auto sheet = std::make_unique<AppSheetRoute>(page, handle, platform::ui::RouteSettings{.name = options.routeName},
                                               route, options.minWidth, options.maxWidth);
  AppSheetRoute* sheetRoute = sheet.get();
  if (scrollDismiss != nullptr) scrollDismiss->setController(&sheetRoute->animation());
  std::weak_ptr<int> alive = sheet->lifetime();
  handle->close = [sheetRoute, alive] {
    if (!alive.expired() && sheetRoute->isCurrent()) sheetRoute->navigator()->pop();
  };
  QCoro::Task<nlohmann::json> push = navigator->push(std::move(sheet));
  if (options.closeSignal) platform::runDetached(closeSheetOnSignal(std::move(*options.closeSignal), alive, sheetRoute));
  return awaitSheet(std::move(push), std::move(handle));
}

QCoro::Task<nlohmann::json> presentBottomSheet(SheetBuilder builder, const QWidget* context, QColor background,
                                               bool showDragHandle, QColor barrierColor) {
  AppModalSheetOptions options;
  options.shape = platform::ui::CornerRadii::top(kSheetCornerRadius);
  options.scrollControlled = true;
  options.scrollDismiss = true;
  options.showDragHandle = showDragHandle;
  options.background = background.isValid() ? background : platform::ui::Theme::of(context).colors().background;
  options.barrierColor = barrierColor;
  return showAppModalSheet(std::move(builder), context, std::move(options));
}

QCoro::Task<nlohmann::json> showAppBottomSheet(const QWidget* context, SheetBuilder builder) {
  return presentBottomSheet(std::move(builder), context);
}

}  // namespace orvane::common::widgets
