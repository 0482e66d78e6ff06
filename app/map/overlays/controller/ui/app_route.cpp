/*
 * Shows a page as a floating route that slides up from below. The constructor wraps the page in a
 * shadowed surface, bodyGeometry places it for each step of the animation, and pushAppRoute hands
 * the route to the navigator.
 */
#include "map/overlays/controller/ui/app_route.h"

#include <QGraphicsDropShadowEffect>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "common/widgets/dialogs/app_navigation.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_surface.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

constexpr platform::ui::CubicCurve kEnterCurve{0.215, 0.61, 0.355, 1.0};
constexpr platform::ui::CubicCurve kExitCurve{0.55, 0.055, 0.675, 0.19};

}  // namespace

AppRoute::AppRoute(QWidget* page, platform::ui::RouteSettings settings)
    : Route(page, std::move(settings), {.duration = 220ms, .curve = kEnterCurve},
            {.duration = 300ms, .curve = kExitCurve}) {
  auto* surface = new platform::ui::RouteSurface(page, {});
  auto* shadow = new QGraphicsDropShadowEffect(surface);
  // 0.28 of 255 is 71.4, rounded to an alpha of 71.
  shadow->setColor(QColor(0, 0, 0, static_cast<int>(std::lround(0.28 * 255))));
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 0);
  surface->setGraphicsEffect(shadow);
  setBody(surface);
}

// In an area 1000 wide and 800 high, t = 0.25 gives a width of 640, 180 from the left, and 600
// below the top.
QRect AppRoute::bodyGeometry(const QRect& area, double t) const {
  const int width = std::min(kMaxWidth, area.width());
  const int height = area.height();
  // One page height below its place at t = 0, in place at t = 1.
  const int offset = static_cast<int>(std::lround((1.0 - t) * height));
  return {area.left() + (area.width() - width) / 2, area.top() + offset, width, height};
}

QCoro::Task<nlohmann::json> pushAppRoute(const QWidget* context, QWidget* page) {
  platform::ui::Navigator* const navigator = common::appNavigatorOf(context, true);
  if (navigator == nullptr) {
    // No route has taken the page yet, so it is deleted here; the caller must not use it after the
    // failure.
    delete page;
    throw std::logic_error("pushAppRoute: no navigator above the context");
  }
  co_return co_await navigator->push(std::make_unique<AppRoute>(page));
}

}  // namespace orvane::map
