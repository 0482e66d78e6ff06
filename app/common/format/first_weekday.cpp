#include "common/format/first_weekday.h"

#include <unicode/calendar.h>

#include <memory>

#include "common/format/icu_date_text.h"
#include "common/settings/display_settings.h"

namespace orvane::common::inline format {

int firstWeekdayIndex(const FormatContext& context) {
  const DisplaySettings& settings = DisplaySettings::instance();
  if (!settings.weekStartAuto()) return weekStartDayIndex(settings.weekStart());
  UErrorCode status = U_ZERO_ERROR;
  // A language without a region takes its likely region's week ("de" as in DE).
  icu::Locale locale = icuLocale(context.localeName);
  if (locale.getCountry()[0] == '\0') locale.addLikelySubtags(status);
  status = U_ZERO_ERROR;
  const std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
  if (U_FAILURE(status) || !calendar) return 0;
  status = U_ZERO_ERROR;
  const UCalendarDaysOfWeek first = calendar->getFirstDayOfWeek(status);
  return U_FAILURE(status) ? 0 : static_cast<int>(first) - static_cast<int>(UCAL_SUNDAY);
}

}  // namespace orvane::common::format
