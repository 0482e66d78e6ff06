#include "home/sky_search/sky_search_plan_saving.h"

#include <QPointer>
#include <optional>

#include "home/save_shot/save_shot_dialog.h"
#include "home/save_shot/save_shot_flow.h"
#include "home/shot_calendar/saved_shot_calendar.h"
#include "home/sky_search/sky_search_service.h"
#include "user_data/plan_saving/save_plan_panel_data.h"
#include "user_data/plans/plan_saving_actions.h"

namespace orvane::home {

QCoro::Task<std::vector<int>> saveSkySearchResultsAsPlans(const QWidget* context, SkySearchService& service,
                                                          std::vector<int> resultIndices) {
  QPointer<const QWidget> view(context);
  std::vector<int> saved;
  if (resultIndices.empty() || !service.results()) co_return saved;
  const std::optional<common::ShotSaveRequest> request =
      co_await askSaveShot(context, {.selectedCount = static_cast<int>(resultIndices.size())});
  if (!request || view == nullptr) co_return saved;
  user_data::SavePlanAnswer answer = savePlanAnswerOf(*request);
  for (const int index : resultIndices) {
    if (view == nullptr || !service.results() || index < 0 || index >= static_cast<int>(service.results()->size())) {
      break;
    }
    const SkySearchResult result = (*service.results())[static_cast<std::size_t>(index)];
    service.reviewSkySearchResult(result, index);
    const std::optional<std::string> shot =
        co_await user_data::saveCurrentPlanAction(view, answer, user_data::defaultPlanDescription());
    if (!shot) break;
    saved.push_back(index);
    // The first save opened its plan: the others join it.
    answer.target = {user_data::ShotParentKind::active, {}, {}};
    if (request->addReminder && view != nullptr) {
      co_await addSavedShotToCalendar(view, request->name.toStdString(), request->reminderOffsets);
    }
  }
  co_return saved;
}

}  // namespace orvane::home
