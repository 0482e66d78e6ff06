/*
 * Picks the page from a press and release pair; nothing moves during the drag. The press stores
 * its x position, the release measures the distance, and step() changes the page and reports it.
 */
#include "planning/portrait/ui/portrait_scene_pager.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace orvane::planning {

PortraitScenePager::PortraitScenePager(std::function<void(int)> onPage, QWidget* parent)
    : QStackedWidget(parent), onPage_(std::move(onPage)) {
  setObjectName(QStringLiteral("portraitPager"));
}

void PortraitScenePager::step(int direction) {
  const int next = std::clamp(currentIndex() + direction, 0, count() - 1);
  // At the first or last page the clamp gives back the current index, so a swipe past the end does
  // not call onPage_.
  if (next == currentIndex()) return;
  setCurrentIndex(next);
  if (onPage_) onPage_(next);
}

void PortraitScenePager::mousePressEvent(QMouseEvent* event) {
  pressX_ = event->position().x();
  pressed_ = true;
  event->accept();
}

void PortraitScenePager::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return;
  pressed_ = false;
  // In a pager 360 wide, a dx of -60 steps on, +60 steps back, and 59 either way does nothing.
  const double dx = event->position().x() - pressX_;
  // A leftward swipe brings the next page in.
  if (std::abs(dx) >= width() / 6.0) step(dx < 0 ? 1 : -1);
  event->accept();
}

}  // namespace orvane::planning
