#pragma once

#include <string>
#include <string_view>

#include "base/duration.h"

namespace orvane::common::inline l10n {

// The unit words of compact durations in a language.
struct DurationUnitLabels {
  std::string month;
  std::string day;
  std::string hour;
  std::string minute;
  std::string second;
  std::string separator;  // between the two parts of a duration
};

// By locale name: Chinese ("zh...") gets 月 天 时 分 秒 with no separator, 時
// for the hour in the traditional variants (names containing "Hant", "TW",
// "HK" or "MO"); every other locale "mo", "d", "h", "m", "s" and one space.
DurationUnitLabels durationUnitLabels(std::string_view localeName);

// The duration in its largest unit, with the next unit when something remains:
// "42s", "17m" ("17m 5s" with showSeconds), "5h 20m", "3d 4h", "2mo 5d"
// (months of 30 days). Each unit is truncated; a negative duration is "0s".
std::string formatCompactDuration(base::Duration duration, std::string_view localeName,
                                  bool showSeconds = false);

// A time window's label: exactly 24 hours is "24" and the hour unit ("24h",
// "24时"), anything else formatCompactDuration ("2h", "3d").
std::string formatWindowLabel(base::Duration window, std::string_view localeName);

// The platform's locale as a language tag: its name trimmed with "_" turned
// into "-" ("pt_BR" gives "pt-BR"); "en" when nothing is left.
std::string platformLanguageTag();

}  // namespace orvane::common::l10n
