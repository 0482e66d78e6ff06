/*
 * Turns mouse presses and left-button drags on a chart widget into night selections, by asking for
 * the chart's layout afresh on each event and passing the index under the pointer to a callback.
 */
#include "planning/deep_sky/ui/night_pick_area.h"

#include <QMouseEvent>
#include <QWidget>

namespace orvane::planning {

NightPickArea::NightPickArea(QWidget* chart, std::function<NightAxisLayout()> layout,
                             std::function<void(int)> onSelectNight)
    : QObject(chart), layout_(std::move(layout)), onSelectNight_(std::move(onSelectNight)) {
  chart->installEventFilter(this);
}

bool NightPickArea::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool drag = event->type() == QEvent::MouseMove &&
                    (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton);
  if (!press && !drag) return QObject::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const NightAxisLayout layout = layout_();
  if (layout.nightCount > 0 && onSelectNight_) onSelectNight_(nightIndexAtX(layout, mouse->position().x()));
  // Swallowed even when no night was reported, so the chart's own mouse handlers never see these
  // events.
  return true;
}

}  // namespace orvane::planning
