/*
 * Gives the plan reminders two message sources, both looked up on each call, so a language chosen
 * later is used the next time. Only the interface messages pass through the user's overrides; the
 * English ones come straight from the lookup.
 */
#include "root/startup/install_plan_reminders.h"

#include "common/l10n/app_locales.h"
#include "common/l10n/message_override_facade.h"
#include "root/locales/message_classes.h"
#include "root/locales/root_localization.h"
#include "user_data/plans/ports.h"

namespace orvane::root {

void installPlanReminderMessages() {
  user_data::PlanRemindersPort services =
      user_data::planRemindersPort.filled() ? user_data::planRemindersPort.get() : user_data::PlanRemindersPort{};
  services.interfaceMessages = [] {
    return common::wrapMessagesWithOverrides(lookupAppLocalizations(common::interfaceLocale(common::chosenLocaleNotifier().value())));
  };
  services.englishMessages = [] { return lookupAppLocalizations(common::parseLocaleName("en")); };
  user_data::planRemindersPort.fill(std::move(services));
}

}  // namespace orvane::root
