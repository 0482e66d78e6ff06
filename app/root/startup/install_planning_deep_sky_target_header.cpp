/*
 * Adds the target header and the object's year-visibility card to the deep-sky target views port.
 * The port is read, changed and filled again as a whole.
 */
#include "root/startup/install_planning_deep_sky_target_header.h"

#include "planning/deep_sky/ui/deep_sky_target_header.h"
#include "planning/deep_sky/ui/deep_sky_year_visibility_card.h"
#include "planning/deep_sky/ui/ports.h"

namespace orvane::root {

void installPlanningDeepSkyTargetHeader() {
  // The object card of the same port is filled elsewhere: keep it.
  planning::DeepSkyTargetViewsPort views =
      planning::deepSkyTargetViewsPort.filled() ? planning::deepSkyTargetViewsPort.get()
                                                : planning::DeepSkyTargetViewsPort{};
  views.targetHeader = [](const common::DeepSkyObject& object, bool showTitle, QWidget* parent) -> QWidget* {
    return new planning::DeepSkyTargetHeader(object, showTitle, parent);
  };
  // This view takes a whole deep-sky object; the port's targetYearVisibilityCard, which takes a
  // target reference, is left as it was.
  views.yearVisibilityCard = [](const common::DeepSkyObject& object, QWidget* parent) -> QWidget* {
    return new planning::DeepSkyYearVisibilityCard(object, parent);
  };
  planning::deepSkyTargetViewsPort.fill(std::move(views));
}

}  // namespace orvane::root
