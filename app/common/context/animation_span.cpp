#include "common/context/animation_span.h"

#include "common/l10n/locale_helpers.h"

namespace orvane::common::inline context {

platform::ValueNotifier<base::Duration>& animationSpan() {
  static platform::ValueNotifier<base::Duration> span(base::Duration::hours(24));
  return span;
}

const std::array<base::Duration, 5>& animationSpanChoices() {
  static const std::array<base::Duration, 5> choices{base::Duration::hours(8), base::Duration::hours(24),
                                                     base::Duration::days(2), base::Duration::days(4),
                                                     base::Duration::days(7)};
  return choices;
}

std::string animationSpanLabel(base::Duration span, std::string_view localeName) {
  const l10n::DurationUnitLabels units = l10n::durationUnitLabels(localeName);
  // "24h" rather than "1d": the day starts counting at two.
  if (span < base::Duration::days(2)) return std::to_string(span.inHours()) + units.hour;
  return std::to_string(span.inDays()) + units.day;
}

}  // namespace orvane::common::context
