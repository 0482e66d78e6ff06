/*
 * Decides what the plan strip shows and what a swipe over it means, and carries out the pill's
 * rename, open-shots and save actions through the user data ports. A port function missing for an
 * action surfaces as PlanServiceUnavailable, except the reading of the active plan, whose absence
 * counts as having no plan. As the actions are coroutines, a caller meets that exception when it
 * awaits the task, not at the call.
 */
#include "home/plans/plan_pill_actions.h"

#include <QPointer>

#include "base/text_trim.h"
#include "common/context/location_service.h"
#include "home/plans/ui/plan_name_sheet.h"
#include "map/state/map_popup_overlay.h"

namespace orvane::home {

HomePlanStripContent buildHomePlanStripContent(const std::optional<user_data::ActivePlan>& plan, const QString& draftTitle,
                                               const std::vector<BackgroundActivityRef>& running,
                                               const std::optional<std::set<std::string>>& owners) {
  HomePlanStripContent content;
  // A title of blanks trims to empty and gives way to the draft title, while the shot count still
  // comes from the plan.
  const std::string_view title = plan ? base::trimmedText(plan->title) : std::string_view();
  content.title = title.empty() ? draftTitle : QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
  content.shotCount = plan ? plan->shotCount : 0;
  // Keeps the incoming order, which decides the activity shown first. An owner set that is present
  // but empty filters out everything.
  for (const BackgroundActivityRef& activity : running) {
    if (!owners || owners->contains(activity.owner)) content.activities.push_back(activity);
  }
  return content;
}

// The limits are exclusive: 121 raises attention, -121 dismisses, and exactly 120 either way does
// nothing.
BannerSwipe bannerSwipeFor(double velocityX, bool hasTopBanner) {
  if (!hasTopBanner) return BannerSwipe::none;
  if (velocityX > kBannerSwipeVelocity) return BannerSwipe::raiseAttention;
  if (velocityX < -kBannerSwipeVelocity) return BannerSwipe::dismissTop;
  return BannerSwipe::none;
}

QCoro::Task<> renamePlanFromPill(const QWidget* context) {
  const QPointer<const QWidget> panel(context);
  const user_data::PlanRecordsPort& records = user_data::planRecordsPort.get();
  // Without the plan records there is no active plan: the user works on a draft.
  std::optional<user_data::ActivePlan> plan;
  if (records.readActivePlan) plan = co_await records.readActivePlan();
  // Named first: a temporary inside a co_await expression is not safe here.
  std::string initialTitle = plan ? plan->title : std::string();
  const bool noActivePlan = !plan.has_value();
  const std::optional<PlanNameResult> result = co_await showPlanNameSheet(context, std::move(initialTitle), noActivePlan);
  // A panel closed while the sheet was open takes no answer.
  if (!result || !panel) co_return;
  if (result->action == PlanNameAction::newDraft) {
    // Both functions are checked before either runs, so a missing one cannot leave the view saved
    // but the plan still active. Saving comes first, while the plan has not yet been cleared.
    if (!records.saveCurrentViewToPlan || !records.clearActivePlan) throw user_data::PlanServiceUnavailable("Saving plans");
    co_await records.saveCurrentViewToPlan();
    co_await records.clearActivePlan();
    co_return;
  }
  const std::string name(base::trimmedText(result->name));
  if (name.empty()) co_return;
  // Rests on the plan read before the sheet opened; the rename goes to that plan's sid, even if
  // another plan has become active meanwhile.
  if (!plan) {
    if (!records.createActivePlan) throw user_data::PlanServiceUnavailable("Saving plans");
    co_await records.createActivePlan(name);
  } else {
    if (!records.renameStoredPlan) throw user_data::PlanServiceUnavailable("Renaming plans");
    co_await records.renameStoredPlan(plan->sid, name);
  }
}

QCoro::Task<> openPlanShots(const QWidget* context) {
  const user_data::HomePlanShellPort& shell = user_data::homePlanShellPort.get();
  const user_data::PlanShotListPort& list = user_data::planShotListPort.get();
  map::dismissMapPopupOverlay();
  if (!list.showPlanShotList || !list.openShotFromList || !list.overwriteShot || !shell.saveShotFlow) {
    throw user_data::PlanServiceUnavailable("The plan's shot list");
  }
  // The actions copy the ports but hold only the raw `context` pointer, so the widget must be
  // alive whenever one of them runs.
  user_data::PlanShotActions actions{
      [list, context](nlohmann::json shot) { return list.openShotFromList(context, std::move(shot)); },
      [list, context](nlohmann::json shot) { return list.overwriteShot(context, std::move(shot)); },
      [shell, context] { return shell.saveShotFlow(context); },
  };
  const auto& location = common::LocationService::instance();
  co_await list.showPlanShotList(context, std::move(actions), location.deviceLatitude, location.deviceLongitude);
}

QCoro::Task<> saveShotFromPill(const QWidget* context) {
  const user_data::HomePlanShellPort& shell = user_data::homePlanShellPort.get();
  if (!shell.saveShotFlow) throw user_data::PlanServiceUnavailable("Saving shots");
  co_await shell.saveShotFlow(context);
}

}  // namespace orvane::home
