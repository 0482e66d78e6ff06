#include "common/format/view_format_context.h"

#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"

namespace orvane::common::inline format {

FormatContext formatContextOf(const QObject* view) {
  return FormatContext{appLocalizationsOf(view)->localeName(), platformUses24HourClock()};
}

}  // namespace orvane::common::format
