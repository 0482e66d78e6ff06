/*
 * Lets the user pick the time window that several pages share. A tap opens the choice sheet, the
 * choice is written to sunTimeWindow(), and the pill's listener on that notifier renews the label.
 * The sheet never touches the pill itself, so pills on other pages follow the same change.
 */
#include "weather/sun_imagery/ui/sun_time_window_pill.h"

#include <memory>
#include <vector>

#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "platform/core/async.h"
#include "weather/sun_imagery/sun_page_notifiers.h"

namespace orvane::weather {
namespace {

QString windowLabel(const QWidget* context, base::Duration window) {
  return QString::fromStdString(common::formatWindowLabel(window, common::appLocalizationsOf(context)->localeName()));
}

// The pill with its listener on the shared window, removed with the pill.
class TimeWindowPill : public common::DropdownPill {
 public:
  // The tap callback cannot await, so the sheet's task runs detached. The label is set once by
  // hand for the current window; from then on the listener keeps it up to date. Both callbacks
  // hold `this`, and listener_ is destroyed before the DropdownPill base whose label it sets.
  explicit TimeWindowPill(QWidget* parent)
      : DropdownPill({.onTap = [this] { platform::runDetached(showTimeWindowSheet(this)); },
                      .leadingIcon = std::string("history")},
                     parent) {
    setObjectName(QStringLiteral("sunTimeWindowPill"));
    setLabel(windowLabel(parent, sunTimeWindow().value()));
    listener_ = sunTimeWindow().addListener([this] { setLabel(windowLabel(this, sunTimeWindow().value())); });
  }

 private:
  platform::ListenerHandle listener_;
};

}  // namespace

QCoro::Task<> showTimeWindowSheet(const QWidget* context) {
  // Held by shared pointer and copied into labelOf, so the texts live as long as the sheet may ask
  // for a label.
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(context);
  co_await common::showChoiceSheet<base::Duration>(
      context, sunTimeWindow().value(),
      {.labelOf = [messages](const base::Duration& window) {
        return QString::fromStdString(common::formatWindowLabel(window, messages->localeName()));
      }},
      [](const base::Duration& window) { sunTimeWindow().setValue(window); },
      common::viewMessage(context, "sun_window_title"),
      std::vector<base::Duration>(sunTimeWindowChoices().begin(), sunTimeWindowChoices().end()));
}

QWidget* buildTimeWindowPill(QWidget* parent) { return new TimeWindowPill(parent); }

}  // namespace orvane::weather
