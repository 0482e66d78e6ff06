#include "root/startup/install_planning_deep_sky.h"

#include "home/date_time/day_events/followed_sky_target.h"
#include "home/date_time/day_events/ports.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/deep_sky/ui/deep_sky_object_card.h"
#include "planning/deep_sky/ui/ports.h"
#include "planning/deep_sky/ui/year_visibility_card.h"

namespace orvane::root {
namespace {

// The date-time panel follows the selected deep-sky object while its kind is
// shown, labelled with its first alias (else its id).
std::optional<home::FollowedSkySelection> followedDeepSkyObject() {
  const planning::DeepSkySelectionState selection = planning::currentDeepSkySelection();
  if (!selection.object || !selection.flag) return std::nullopt;
  const common::DeepSkyObject& object = *selection.object;
  return home::equatorialSelection(object.id, home::deepSkyLabel(object.id, object.aliases), object.raDeg,
                                   object.decDeg);
}

// The selected deep-sky object for the date-time panel (the home map's
// marker comes with the other sky targets); the other kinds keep what their
// features installed.
void installDeepSkySelection() {
  home::DatePanelSkySelectionPort followed =
      home::datePanelSkySelectionPort.filled() ? home::datePanelSkySelectionPort.get() : home::DatePanelSkySelectionPort{};
  followed.selection = [others = std::move(followed.selection)](
                           home::FollowedSkyKind kind) -> std::optional<home::FollowedSkySelection> {
    if (kind == home::FollowedSkyKind::deepSky) return followedDeepSkyObject();
    return others ? others(kind) : std::nullopt;
  };
  home::datePanelSkySelectionPort.fill(std::move(followed));
}

}  // namespace

void installPlanningDeepSky() {
  installDeepSkySelection();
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
