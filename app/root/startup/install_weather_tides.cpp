#include "root/startup/install_weather_tides.h"

#include <memory>

#include "home/front_page/card_panel_hooks.h"
#include "planning/ephemeris/ports.h"
#include "platform/core/async.h"
#include "user_data/reminders/reminder.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/ui/reminder_editor_flow.h"
#include "user_data/reminders/ui/reminder_editor_pages.h"
#include "weather/tides/ports.h"
#include "weather/tides/ui/tide_station_card.h"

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

void installTideToolPanels() {
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  auto buildBefore = hooks.buildToolView;
  hooks.buildToolView = [buildBefore](planning::EmbedKind tool, const planning::EmbedArguments& arguments,
                                      QWidget* parent) -> QWidget* {
    if (tool == planning::EmbedKind::tideStation) return new weather::TideStationCard(true, parent);
    return buildBefore ? buildBefore(tool, arguments, parent) : nullptr;
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace

void installWeatherTides() {
  home::featureCardPageFactory("noaa_tides") = [] { return new weather::TideStationCard(false); };
  installTideToolPanels();
  weather::tideCardsRemindersPort.fill({.addExtremeReminder = [](QWidget* context, base::DateTime time) {
    platform::runDetached(openLowWaterReminder(context, time));
  }});
}

}  // namespace orvane::root
