/*
 * Defines two kinds of page route that differ in how progress t acts on the body: one shifts it
 * sideways by a share of the area's width, the other keeps it in place.
 */
#include "platform/ui/page_route.h"

#include <cmath>

#include "platform/ui/route_surface.h"

namespace orvane::platform::ui {

PageRouteOptions slideInFromRight(std::chrono::milliseconds duration) {
  return {.enter = Motion{duration, curves::linear}, .exit = Motion{duration, curves::linear}};
}

PageRoute::PageRoute(QWidget* page, RouteSettings settings, Options options)
    : Route(page, std::move(settings), options.enter, options.exit) {
  setBody(new RouteSurface(page, {.background = {}, .onBackground = true, .border = Qt::transparent}));
}

QRect PageRoute::bodyGeometry(const QRect& area, double t) const {
  // In an area 800 wide, t = 0.25 puts the body 600 to the right; t = 1 brings the offset to 0.
  return area.translated(static_cast<int>(std::lround(area.width() * (1.0 - t))), 0);
}

OverlayPageRoute::OverlayPageRoute(QWidget* page, RouteSettings settings, Options options)
    : Route(page, std::move(settings), options.enter, options.exit) {}

QRect OverlayPageRoute::bodyGeometry(const QRect& area, double) const { return area; }

}  // namespace orvane::platform::ui
