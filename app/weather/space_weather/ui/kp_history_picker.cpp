/*
 * Offers the history lengths in a sheet and stores the pick through setKpHistoryDays, the
 * counterpart of the value read when the sheet opens.
 */
#include "weather/space_weather/ui/kp_history_picker.h"

#include <vector>

#include "common/format/small_values.h"
#include "common/l10n/view_message.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "weather/space_weather/kp_history_days.h"

namespace orvane::weather {

QCoro::Task<> showKpHistoryPicker(const QWidget* context) {
  co_await common::showChoiceSheet<int>(
      context, kpHistoryDays().value(),
      {.labelOf =
           [context](const int& days) {
             // The choices are plain day counts, turned into a duration only for their text.
             // `context` is captured as a raw pointer and must stay valid while labels are made.
             return QString::fromStdString(common::formatDurationText(context, base::Duration::days(days)));
           }},
      [](const int& days) { setKpHistoryDays(days); }, common::viewMessage(context, "kp_history_title"),
      std::vector<int>(kKpHistoryDayChoices.begin(), kKpHistoryDayChoices.end()));
}

}  // namespace orvane::weather
