#include "platform/ui/dialog_route.h"

#include "platform/ui/route_surface.h"

namespace orvane::platform::ui {

DialogRoute::DialogRoute(QWidget* page, RouteSettings settings, Options options)
    : Route(page, std::move(settings), options.enter, options.exit), options_(options) {
  setBody(new RouteSurface(page, {.background = options.background, .radii = CornerRadii::all(options.cornerRadius)}));
}

QRect DialogRoute::bodyGeometry(const QRect& area, double) const {
  const QRect room = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
  QSize size = body()->sizeHint().expandedTo(body()->minimumSizeHint());
  size.setWidth(std::min(size.width(), room.width()));
  if (body()->hasHeightForWidth()) size.setHeight(body()->heightForWidth(size.width()));
  size = size.boundedTo(room.size()).expandedTo(QSize(0, 0));
  QRect r(QPoint(), size);
  r.moveCenter(area.center());
  return r;
}

}  // namespace orvane::platform::ui
