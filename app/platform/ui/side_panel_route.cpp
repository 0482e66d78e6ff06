#include "platform/ui/side_panel_route.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/route_surface.h"

namespace orvane::platform::ui {

SidePanelRoute::SidePanelRoute(QWidget* page, RouteSettings settings, Options options)
    : Route(page, std::move(settings), options.enter, options.exit), options_(options) {
  const CornerRadii radii =
      options.edge == Qt::LeftEdge ? CornerRadii::right(options.cornerRadius) : CornerRadii::left(options.cornerRadius);
  setBody(new RouteSurface(page, {.background = options.background, .radii = radii}));
}

QRect SidePanelRoute::bodyGeometry(const QRect& area, double t) const {
  const int width = std::min(options_.width, area.width());
  const int shown = static_cast<int>(std::lround(width * t));
  const int x = options_.edge == Qt::LeftEdge ? area.left() - width + shown : area.right() + 1 - shown;
  return {x, area.top(), width, area.height()};
}

}  // namespace orvane::platform::ui
