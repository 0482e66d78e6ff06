#include "common/format/view_format_context.h"

#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"

namespace orvane::common::inline format {

FormatContext formatContextOf(const QObject* view) {
  std::string localeName = appLocalizationsOf(view)->localeName();
  const bool uses24Hour = platformUses24HourClock(localeName);
  return FormatContext{std::move(localeName), uses24Hour};
}

}  // namespace orvane::common::format
