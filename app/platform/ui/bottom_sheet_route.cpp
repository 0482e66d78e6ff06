#include "platform/ui/bottom_sheet_route.h"

#include <algorithm>
#include <cmath>

#include "platform/core/async.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_surface.h"

namespace orvane::platform::ui {

BottomSheetRoute::BottomSheetRoute(QWidget* page, RouteSettings settings, Options options)
    : Route(page, std::move(settings), options.enter, options.exit), options_(options) {
  setBody(new RouteSurface(page, {.background = options.background,
                                  .border = options.border,
                                  .radii = options.radii,
                                  .dragHandle = options.showDragHandle}));
}

int BottomSheetRoute::sheetWidth(const QRect& area) const { return std::min(area.width(), options_.maxWidth); }

QRect BottomSheetRoute::bodyGeometry(const QRect& area, double t) const {
  const int width = sheetWidth(area);
  const int maxHeight = static_cast<int>(std::floor(area.height() * options_.maxHeightFraction));
  int height = body()->hasHeightForWidth() ? body()->heightForWidth(width) : body()->sizeHint().height();
  height = std::clamp(std::max(height, body()->minimumSizeHint().height()), 0, maxHeight);
  const int shown = static_cast<int>(std::lround(height * t));
  return {area.left() + (area.width() - width) / 2, area.bottom() + 1 - shown, width, height};
}

void BottomSheetRoute::didMount() {
  if (!options_.enableDrag) return;
  auto* gestures = new GestureTracker(body());
  gestures->setDragAxis(DragAxis::vertical);
  // Only the newest sheet follows the pointer; one with a sheet above it stays put.
  gestures->onDragStart([this](const DragDetails&) {
    dragging_ = isCurrent();
    if (dragging_) animation().stop();
  });
  gestures->onDragUpdate([this](const DragDetails& d) {
    if (!dragging_ || body()->height() <= 0) return;
    animation().setValue(animation().value() - d.delta.y() / body()->height());
  });
  gestures->onDragEnd([this](const DragDetails& d) {
    if (!dragging_) return;
    dragging_ = false;
    const double distance = options_.dragCloseDistance.value_or(body()->height() / 2.0);
    if (d.velocity.y() > options_.dragCloseVelocity || d.offset.y() > distance) {
      runDetached(closeByDrag());
    } else {
      animation().forward();
    }
  });
}

QCoro::Task<> BottomSheetRoute::closeByDrag() {
  const std::weak_ptr<int> alive = token();
  Navigator* navigator = this->navigator();
  bool popped = false;
  if (isCurrent()) popped = co_await navigator->maybePop();
  // A guard that refused leaves the sheet open: it springs back.
  if (!popped && !alive.expired() && isActive()) animation().forward();
}

}  // namespace orvane::platform::ui
