#include "root/startup/user_data_to_weather.h"

#include <memory>

#include "platform/core/async.h"
#include "user_data/reminders/reminder.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/ui/reminder_editor_flow.h"
#include "user_data/reminders/ui/reminder_editor_pages.h"
#include "weather/cards/ports.h"
#include "weather/tides/ports.h"

namespace orvane::root {
namespace {

// The reminder of a low water: its local date and clock time, one hour ahead.
QCoro::Task<> openLowWaterReminder(QWidget* context, base::DateTime time) {
  std::shared_ptr<user_data::TimeReminder> reminder = user_data::newTimeReminderOn(time.toLocal());
  reminder->durations.assign({3600});
  user_data::ReminderList& list = user_data::ReminderList::instance();
  auto* page = new user_data::TimeReminderEditorPage(list, reminder, user_data::ReminderEditMode::Add, context);
  co_await user_data::confirmReminderEditor(context, reminder, page);
}

}  // namespace

void connectUserDataToWeather() {
  weather::tideCardsRemindersPort.fill({.addExtremeReminder = [](QWidget* context, base::DateTime time) {
    platform::runDetached(openLowWaterReminder(context, time));
  }});
  weather::skyCardsRemindersPort.fill({.openEventReminderEditor = [](QWidget* context, astro::sky::EventType type) {
    platform::runDetached(user_data::openEventReminderEditor(context, user_data::ReminderList::instance(), type));
  }});
}

}  // namespace orvane::root
