#include "user_data/plans/active_plan.h"

#include "platform/core/preferences.h"
#include "user_data/plans/plan_opening.h"

namespace orvane::user_data {

platform::ValueNotifier<std::optional<ActivePlanReference>>& activePlanNotifier() {
  static platform::ValueNotifier<std::optional<ActivePlanReference>> notifier{std::nullopt};
  return notifier;
}

QCoro::Task<> setActivePlan(std::string sid, std::string title, std::int64_t generation) {
  // The preference store writes through at once: nothing to wait for.
  if (!isPlanGenerationCurrent(generation)) co_return;
  auto& preferences = platform::Preferences::instance();
  preferences.setString(kActivePlanSidKey, sid);
  preferences.setString(kActivePlanTitleKey, title);
  if (!isPlanGenerationCurrent(generation)) co_return;
  auto& notifier = activePlanNotifier();
  const auto& current = notifier.value();
  const std::int64_t revision = current && current->sid == sid ? current->revision : 0;
  notifier.setValue(ActivePlanReference{.sid = std::move(sid), .title = std::move(title), .revision = revision});
}

QCoro::Task<> clearActivePlan(std::int64_t generation) {
  if (!isPlanGenerationCurrent(generation)) co_return;
  auto& preferences = platform::Preferences::instance();
  preferences.remove(kActivePlanSidKey);
  preferences.remove(kActivePlanTitleKey);
  preferences.remove(kOpenedShotSidKey);
  if (!isPlanGenerationCurrent(generation)) co_return;
  activePlanNotifier().setValue(std::nullopt);
  openedShotSid().setValue({});
}

std::string activePlanTitle() {
  const std::optional<ActivePlanReference>& active = activePlanNotifier().value();
  if (active && !active->title.empty()) return active->title;
  return "Orvane";
}

}  // namespace orvane::user_data
