#include "common/widgets/cards/sky_state_scope.h"

#include "common/context/planning_context.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

SunEventTimeline& sunEventTimelineIn(const QWidget* view) {
  if (auto* own = platform::ui::findScope<SunEventTimeline>(view)) return *own;
  return PlanningContext::instance().sunEventTimeline();
}

SkyBodyPositions& skyBodyPositionsIn(const QWidget* view) {
  if (auto* own = platform::ui::findScope<SkyBodyPositions>(view)) return *own;
  return PlanningContext::instance().skyBodyPositions();
}

bool providesOwnTimeline(const QWidget* view) { return platform::ui::findScope<SunEventTimeline>(view) != nullptr; }

bool providesOwnPositions(const QWidget* view) { return platform::ui::findScope<SkyBodyPositions>(view) != nullptr; }

bool showsSkyPlace(const QWidget* view) {
  return providesOwnTimeline(view) || providesOwnPositions(view) || PlanningContext::instance().hasSkyPlace();
}

}  // namespace orvane::common::widgets
