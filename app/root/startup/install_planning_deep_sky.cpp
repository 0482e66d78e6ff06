#include "root/startup/install_planning_deep_sky.h"

#include "planning/deep_sky/ui/deep_sky_object_card.h"
#include "planning/deep_sky/ui/ports.h"
#include "planning/deep_sky/ui/year_visibility_card.h"

namespace orvane::root {

void installPlanningDeepSky() {
  // Other start-up steps fill the port's other views: keep what they gave.
  planning::DeepSkyTargetViewsPort views =
      planning::deepSkyTargetViewsPort.filled() ? planning::deepSkyTargetViewsPort.get() : planning::DeepSkyTargetViewsPort{};
  views.objectCard = [](const common::DeepSkyObject& object, QWidget* parent) -> QWidget* {
    return new planning::DeepSkyObjectCard(object, parent);
  };
  views.targetYearVisibilityCard = [](const planning::SkyTargetRef& target, const QString& title,
                                      const QStringList& aliases, QWidget* parent) -> QWidget* {
    return new planning::YearVisibilityCard(target, title, aliases, parent);
  };
  planning::deepSkyTargetViewsPort.fill(std::move(views));
}

}  // namespace orvane::root
