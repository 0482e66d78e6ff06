/*
 * Turns durations into short labels in the words of a locale, and the platform's locale name into
 * a language tag. Window labels go through the compact duration format except for one case, and
 * both take their unit words from the same label set.
 */
#include "common/l10n/locale_helpers.h"

#include <algorithm>
#include <array>

#include "common/l10n/device_locale.h"

namespace orvane::common::inline l10n {

DurationUnitLabels durationUnitLabels(std::string_view localeName) {
  if (!localeName.starts_with("zh")) return {"mo", "d", "h", "m", "s", " "};
  static constexpr std::array<std::string_view, 4> kTraditional{"Hant", "TW", "HK", "MO"};
  // The markers match anywhere in the name but with exact case, so "zh_Hant_HK" and "zh-TW" both
  // count as traditional.
  const bool traditional = std::any_of(kTraditional.begin(), kTraditional.end(), [&](std::string_view marker) {
    return localeName.find(marker) != std::string_view::npos;
  });
  return {"月", "天", traditional ? "時" : "时", "分", "秒", ""};
}

std::string formatCompactDuration(base::Duration duration, std::string_view localeName, bool showSeconds) {
  const DurationUnitLabels w = durationUnitLabels(localeName);
  if (duration.isNegative()) duration = base::Duration();
  // These are totals, not remainders: 320 minutes gives hours 5 and minutes 320, and 320 % 60
  // leaves the 20 of "5h 20m".
  const std::int64_t days = duration.inDays();
  const std::int64_t hours = duration.inHours();
  const std::int64_t minutes = duration.inMinutes();
  const std::int64_t seconds = duration.inSeconds();
  const auto part = [](std::int64_t n, const std::string& word) { return std::to_string(n) + word; };
  const auto twoParts = [&](std::int64_t n, const std::string& word, std::int64_t rest, const std::string& restWord) {
    // A zero remainder is dropped together with the separator, so 120 minutes reads "2h".
    return rest == 0 ? part(n, word) : part(n, word) + w.separator + part(rest, restWord);
  };
  if (minutes < 1) return part(seconds, w.second);
  if (hours < 1) return showSeconds ? twoParts(minutes, w.minute, seconds % 60, w.second) : part(minutes, w.minute);
  if (days < 1) return twoParts(hours, w.hour, minutes % 60, w.minute);
  if (days < 30) return twoParts(days, w.day, hours % 24, w.hour);
  // Months are the largest unit and do not roll over into years: 400 days gives 400 / 30 = 13 and
  // 400 % 30 = 10, "13mo 10d".
  return twoParts(days / 30, w.month, days % 30, w.day);
}

std::string formatWindowLabel(base::Duration window, std::string_view localeName) {
  // A day reads as 24 hours here: the windows around it are counted in hours.
  if (window == base::Duration::hours(24)) return "24" + durationUnitLabels(localeName).hour;
  // Without the case above, 24 hours would come out of this call as "1d".
  return formatCompactDuration(window, localeName);
}

std::string platformLanguageTag() {
  std::string name = common::platformLocaleName();
  const auto first = name.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "en";
  // The last non-blank position exists because a first one was found; for " pt_BR" they are 5 and
  // 1, a length of 5.
  name = name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

}  // namespace orvane::common::l10n
