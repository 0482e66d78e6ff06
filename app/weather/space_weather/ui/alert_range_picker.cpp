/*
 * Offers the alert ranges in a choice sheet. The pick does not come back through the task: the
 * sheet's callback writes it to spaceWeatherAlertRange().
 */
#include "weather/space_weather/ui/alert_range_picker.h"

#include <vector>

#include "common/l10n/feature_texts.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "weather/space_weather/alert_range.h"

namespace orvane::weather {

QCoro::Task<> showAlertRangePicker(const QWidget* context) {
  // The label callback copies this shared pointer, so the messages live as long as the sheet may
  // ask for labels.
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(context);
  co_await common::showChoiceSheet<base::Duration>(
      context, spaceWeatherAlertRange().value(),
      {.labelOf = [messages](const base::Duration& range) {
        return QString::fromStdString(common::alertRangeLabel(*messages, range));
      }},
      [](const base::Duration& range) { spaceWeatherAlertRange().setValue(range); },
      common::viewMessage(context, "md_quick_range"),
      std::vector<base::Duration>(kAlertRangeChoices.begin(), kAlertRangeChoices.end()));
}

}  // namespace orvane::weather
