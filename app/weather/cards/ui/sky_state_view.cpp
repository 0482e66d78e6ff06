#include "weather/cards/ui/sky_state_view.h"

#include <QEvent>

#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "common/widgets/cards/sky_state_scope.h"
#include "platform/core/async.h"

namespace orvane::weather {

SkyStateView::SkyStateView(QWidget* parent) : QWidget(parent) {}

bool SkyStateView::showsPlace() const { return common::showsSkyPlace(this); }

bool SkyStateView::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::Show || (event->type() == QEvent::ParentChange && isVisible())) attach();
  // New messages: every text is read again.
  if (event->type() == QEvent::LanguageChange && attached()) {
    timelineChanged();
    positionsChanged();
  }
  return handled;
}

void SkyStateView::attach() {
  common::SunEventTimeline& timeline = common::sunEventTimelineIn(this);
  common::SkyBodyPositions& positions = common::skyBodyPositionsIn(this);
  if (&timeline == timeline_ && &positions == positions_) return;
  timeline_ = &timeline;
  positions_ = &positions;
  timelineListener_ = timeline.addListener([this] { timelineChanged(); });
  positionsListener_ = positions.addListener([this] { positionsChanged(); });
  // The planning context keeps its own state computed while it has a place;
  // a page's own state is computed here on first sight.
  if (common::providesOwnTimeline(this) && !timeline.computed()) {
    platform::runDetached(common::ensureSunEventTimeline(timeline));
  }
  if (common::providesOwnPositions(this)) common::ensureSkyBodyPositions(positions);
  timelineChanged();
  positionsChanged();
}

}  // namespace orvane::weather
