#include "root/settings/effective_week_start.h"

#include "common/format/first_weekday.h"

namespace orvane::root {

common::WeekStart effectiveWeekStart(const common::FormatContext& context) {
  switch (common::firstWeekdayIndex(context)) {
    case 0: return common::WeekStart::sunday;
    case 6: return common::WeekStart::saturday;
    default: return common::WeekStart::monday;
  }
}

}  // namespace orvane::root
