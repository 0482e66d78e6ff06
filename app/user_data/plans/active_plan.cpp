#include "user_data/plans/active_plan.h"

#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "user_data/plans/working_session.h"
#include "user_data/plans/plan_opening.h"

namespace orvane::user_data {

platform::ValueNotifier<std::optional<ActivePlan>>& activePlanNotifier() {
  static platform::ValueNotifier<std::optional<ActivePlan>> notifier{std::nullopt};
  return notifier;
}

QCoro::Task<> setActivePlan(std::string sid, std::string title, std::int64_t generation) {
  // The preference store writes through at once: nothing to wait for.
  auto& preferences = platform::Preferences::instance();
  if (!isPlanGenerationCurrent(generation)) co_return;
  preferences.setString(kActivePlanSidKey, sid);
  if (!isPlanGenerationCurrent(generation)) co_return;
  preferences.setString(kActivePlanTitleKey, title);
  if (!isPlanGenerationCurrent(generation)) co_return;
  auto& notifier = activePlanNotifier();
  const auto& current = notifier.value();
  const std::int64_t shotCount = current && current->sid == sid ? current->shotCount : 0;
  notifier.setValue(ActivePlan{.sid = std::move(sid), .title = std::move(title), .shotCount = shotCount});
  platform::runDetached(refreshActivePlanTitle());
}

QCoro::Task<> clearActivePlan(std::int64_t generation) {
  auto& preferences = platform::Preferences::instance();
  if (!isPlanGenerationCurrent(generation)) co_return;
  preferences.remove(kActivePlanSidKey);
  if (!isPlanGenerationCurrent(generation)) co_return;
  preferences.remove(kActivePlanTitleKey);
  if (!isPlanGenerationCurrent(generation)) co_return;
  preferences.remove(kOpenedShotSidKey);
  activePlanNotifier().setValue(std::nullopt);
  openedShotSid().setValue({});
}

std::string activePlanTitle() {
  const std::optional<ActivePlan>& active = activePlanNotifier().value();
  if (active && !active->title.empty()) return active->title;
  return "Orvane";
}

}  // namespace orvane::user_data
