/*
 * Connects the reminders to the event finder, the interface language and the app lifecycle. The
 * finder and the text source are handed over as plain functions, so each call works from the state
 * of that moment and not from the state at start-up. Both are set before this function asks for
 * the plan notice service and starts observing the lifecycle.
 */
#include "root/startup/install_user_data_reminders.h"

#include <exception>

#include "common/format/date_formatters.h"
#include "common/l10n/app_locales.h"
#include "common/l10n/chosen_locale.h"
#include "common/l10n/message_override_facade.h"
#include "platform/core/log.h"
#include "platform/services/app_lifecycle.h"
#include "root/callbacks/next_event_occurrence.h"
#include "root/locales/message_classes.h"
#include "root/startup/app_state_on_pause.h"
#include "user_data/reminders/plan_notice_service.h"
#include "user_data/reminders/reminder_scheduling.h"
#include "user_data/reminders/reminder_texts.h"

namespace orvane::root {
namespace {

// Reads the chosen locale at each call, so a change of language shows in the next texts built. One
// locale decides both message sets and, in its underscore form, the clock format.
user_data::ReminderTexts interfaceReminderTexts() {
  const common::LocaleParts locale = common::interfaceLocale(common::chosenLocaleNotifier().value());
  const std::string localeName = common::underscoreText(locale);
  return {common::wrapMessagesWithOverrides(lookupAppLocalizations(locale)), lookupCardMessages(locale),
          common::FormatContext{.localeName = localeName,
                                .alwaysUse24HourFormat = common::platformUses24HourClock(localeName)}};
}

// Turns the finder's "no such event" exception into an empty result; other exceptions pass on to
// the caller.
QCoro::Task<std::optional<base::DateTime>> upcomingEvent(astro::sky::EventType type) {
  try {
    QCoro::Task<base::DateTime> finding = nextEventOccurrence(type);
    // The await stays inside the try, because a failure of the lookup surfaces here and not where
    // the task is created.
    co_return co_await finding;
  } catch (const NoEventOccurrence&) {
    co_return std::nullopt;
  }
}

}  // namespace

void installReminderHooks() {
  user_data::setUpcomingEventFinder(&upcomingEvent);
  user_data::setReminderTextsFallback(&interfaceReminderTexts);

  // The desktop creates the plan notice service and leaves it idle.
  user_data::PlanNoticeService::instance();

  // Installing again replaces the observer rather than adding a second one.
  static platform::ListenerHandle lifecycle;
  lifecycle = platform::services::AppLifecycle::instance().addObserver(handleAppLifecycleChange);
}

}  // namespace orvane::root
