#include "root/startup/install_user_data_reminders.h"

#include <QPointer>
#include <QWidget>

#include <exception>

#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/l10n/app_locales.h"
#include "common/l10n/chosen_locale.h"
#include "common/l10n/message_override_facade.h"
#include "home/page/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/app_lifecycle.h"
#include "platform/ui/navigator.h"
#include "root/callbacks/next_event_occurrence.h"
#include "root/locales/message_classes.h"
#include "root/startup/app_state_on_pause.h"
#include "user_data/plans/ports.h"
#include "user_data/reminders/plan_notice_service.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/reminder_scheduling.h"
#include "user_data/reminders/reminder_texts.h"
#include "user_data/reminders/ui/reminder_editor_flow.h"
#include "user_data/reminders/ui/reminder_list_sheet.h"
#include "user_data/reminders/ui/routes.h"

namespace orvane::root {
namespace {

user_data::ReminderTexts interfaceReminderTexts() {
  const common::LocaleParts locale = common::interfaceLocale(common::chosenLocaleNotifier().value());
  const std::string localeName = common::underscoreText(locale);
  return {common::wrapMessagesWithOverrides(lookupAppLocalizations(locale)), lookupCardMessages(locale),
          common::FormatContext{.localeName = localeName,
                                .alwaysUse24HourFormat = common::platformUses24HourClock(localeName)}};
}

QCoro::Task<std::optional<base::DateTime>> upcomingEvent(astro::sky::EventType type) {
  try {
    QCoro::Task<base::DateTime> finding = nextEventOccurrence(type);
    co_return co_await finding;
  } catch (const NoEventOccurrence&) {
    co_return std::nullopt;
  }
}

}  // namespace

void installReminderHooks() {
  user_data::setReminderClock([] { return common::PlanningContext::instance().currentPlanningTime(); });
  user_data::setReminderStoreHook(&user_data::storeReminders);
  user_data::setUpcomingEventFinder(&upcomingEvent);
  user_data::setReminderTextsFallback(&interfaceReminderTexts);

  home::HomePageServicesPort home = home::homePageServicesPort.get();
  home.loadReminders = [](std::int64_t lastNotificationId, std::vector<std::string> entries) {
    user_data::loadNotificationIdCounter(lastNotificationId);
    user_data::ReminderList::instance().load(entries);
  };
  home.refreshReminders = [] { platform::runDetached(user_data::switchOffLapsedReminders()); };
  home.openRemindersSheet = [](QWidget* context) {
    // Reminders whose times have all passed show switched off.
    platform::runDetached(user_data::switchOffLapsedReminders());
    if (platform::ui::Navigator::rootOf(context)) platform::runDetached(user_data::showReminderListSheet(context));
  };
  home::homePageServicesPort.fill(std::move(home));

  user_data::planReminderEditorPort.fill(
      {.editPlaceReminder = [](QWidget* context, std::optional<common::GeoPoint>, std::string sid, base::DateTime time,
                               std::string title) -> QCoro::Task<> {
        return user_data::openPlanTimeReminderEditor(context, std::move(sid), time, std::move(title));
      }});

  // The desktop creates the plan notice service and leaves it idle.
  user_data::PlanNoticeService::instance();

  // Installing again replaces the observer rather than adding a second one.
  static platform::ListenerHandle lifecycle;
  lifecycle = platform::services::AppLifecycle::instance().addObserver(handleAppLifecycleChange);
}

}  // namespace orvane::root
