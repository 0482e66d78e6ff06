/*
 * Opens a choice sheet on the current window and writes the choice to the shared window state; the
 * caller gets no value back, and the card's pill learns of the change by listening to
 * solarWindWindow.
 */
#include "weather/space_weather/ui/solar_wind_window_picker.h"

#include <vector>

#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "weather/space_weather/core/solar_wind_window.h"
#include "weather/space_weather/solar_wind_window_state.h"

namespace orvane::weather {

QCoro::Task<> showSolarWindWindowPicker(const QWidget* context) {
  // The label callback captures this shared pointer, which keeps the localizations alive for as
  // long as the sheet may ask for labels.
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(context);
  co_await common::showChoiceSheet<base::Duration>(
      context, solarWindWindow().value(),
      {.labelOf = [messages](const base::Duration& window) {
        return QString::fromStdString(common::formatWindowLabel(window, messages->localeName()));
      }},
      [](const base::Duration& window) { setSolarWindWindow(window); }, common::viewMessage(context, "sun_window_title"),
      std::vector<base::Duration>(kSolarWindWindows.begin(), kSolarWindWindows.end()));
}

}  // namespace orvane::weather
