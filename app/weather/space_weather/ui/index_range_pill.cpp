/*
 * Ties a pill control to an observable time span that the caller owns. A tap starts the choice
 * sheet as a detached coroutine, the sheet writes the chosen span into the notifier, and the
 * pill's listener then rewrites its label. The notifier is the only link between sheet and pill,
 * so a change made elsewhere shows on the pill too.
 */
#include "weather/space_weather/ui/index_range_pill.h"

#include <QPointer>
#include <vector>

#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "platform/core/async.h"
#include "weather/space_weather/geomagnetic_index_source.h"

namespace orvane::weather {
namespace {

QString spanLabel(const QWidget* context, base::Duration span) {
  return QString::fromStdString(
      common::formatCompactDuration(span, common::appLocalizationsOf(context)->localeName()));
}

}  // namespace

QCoro::Task<> showIndexRangePicker(const QWidget* context, platform::ValueNotifier<base::Duration>& window) {
  // Held by the label callback, so naming the choices needs no further lookup through `context`.
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(context);
  co_await common::showChoiceSheet<base::Duration>(
      context, window.value(),
      {.labelOf = [messages](const base::Duration& span) {
        return QString::fromStdString(common::formatCompactDuration(span, messages->localeName()));
      }},
      [&window](const base::Duration& span) { window.setValue(span); },
      common::viewMessage(context, "sun_window_title"),
      std::vector<base::Duration>(kIndexRangeChoices.begin(), kIndexRangeChoices.end()));
}

IndexRangePill::IndexRangePill(platform::ValueNotifier<base::Duration>& window, QWidget* parent)
    : common::DropdownPill({.label = spanLabel(parent, window.value()),
                            .onTap =
                                [this, &window] {
                                  platform::runDetached(showIndexRangePicker(this, window));
                                },
                            .leadingIcon = "history"},
                           parent) {
  setObjectName("indexRangePill");
  // The first label had to come from `parent`; later ones use the pill itself. The guard makes a
  // late notification do nothing once the pill is gone, but `window` is held by reference and must
  // outlive it.
  const QPointer<IndexRangePill> self(this);
  windowListener_ = window.addListener([self, &window] {
    if (self) self->setLabel(spanLabel(self, window.value()));
  });
}

}  // namespace orvane::weather
