#include "user_data/plan_saving/ui/save_plan_panel_opening.h"

#include <QPointer>
#include <QWidget>
#include <utility>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "user_data/plan_saving/save_plan_panel_data.h"

namespace orvane::user_data {

QCoro::Task<std::optional<nlohmann::json>> openSavePlanPanel(QWidget* context, SavePlanPresenter presenter,
                                                             int batchSize, std::optional<std::string> presetTitle) {
  const QPointer<QWidget> view(context);
  const SavePlanPanelPort port = savePlanPanelPort.get();
  if (port.closeFloatingPopup) port.closeFloatingPopup();

  std::optional<common::GeoPoint> place = port.mapViewTarget ? port.mapViewTarget() : std::nullopt;
  if (!place) place = common::GeoPoint{common::currentLatitude(), common::currentLongitude()};
  const base::DateTime time = common::PlanningContext::instance().currentPlanningTime();

  SavePlanPanelInput input;
  input.batchSize = batchSize;
  if (batchSize == 0) input.events = co_await skyEventsNearTime(time, place->latitude, place->longitude);
  if (view.isNull()) co_return std::nullopt;
  if (batchSize == 0 && port.conditionChips) input.chips = port.conditionChips(view.data());

  if (port.readActivePlan) input.activePlan = co_await port.readActivePlan();
  if (input.activePlan && port.countChildPlans) {
    const std::string sid = input.activePlan->sid;
    input.childCount = co_await port.countChildPlans(sid);
  }
  if (view.isNull()) co_return std::nullopt;

  input.title = presetTitle;
  if (!input.title && input.activePlan) input.title = input.activePlan->title;
  if (!port.showSavePlanPanel) throw SavePlanPanelUnavailable();
  co_return co_await port.showSavePlanPanel(view.data(), std::move(input), std::move(presenter));
}

}  // namespace orvane::user_data
