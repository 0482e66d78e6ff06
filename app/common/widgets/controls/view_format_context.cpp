#include "common/widgets/controls/view_format_context.h"

#include <QWidget>

#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"

namespace orvane::common::inline widgets {

FormatContext viewFormatContext(const QWidget* view) {
  FormatContext context;
  if (const auto* scope = LocalizationScope::nearest(view); scope != nullptr && scope->cards()) {
    context.localeName = scope->cards()->localeName();
  }
  context.alwaysUse24HourFormat = platformUses24HourClock(context.localeName);
  return context;
}

}  // namespace orvane::common::widgets
