/*
 * Turns calendar dates into header text through ICU and answers whether an interface locale is
 * Chinese. The functions keep no state; the locale is resolved anew on each call.
 */
#include "planning/sky_events/lunar_date_texts.h"

#include <utility>

#include "astronomy/sky/chinese_lunar_date.h"
#include "common/format/icu_date_text.h"

namespace orvane::planning {

namespace {

// Language codes that ISO 639 has replaced, with their current forms.
constexpr std::pair<std::string_view, std::string_view> kReplacedLanguages[] = {
    {"iw", "he"}, {"in", "id"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"},
};

std::string currentLanguage(std::string_view localeName) {
  std::string language = common::localeLanguage(localeName);
  // A code outside the table passes through unchanged, while "iw" comes back as "he".
  for (const auto& [old, current] : kReplacedLanguages) {
    if (language == old) return std::string(current);
  }
  return language;
}

}  // namespace

std::string lunarOrMonthDayText(std::int64_t year, int month, int day) {
  if (auto lunar = astro::sky::lunarDateText(year, month, day)) return std::move(*lunar);
  // Reached only when the lunar lookup gives nothing; the locale is fixed to "zh", whatever the
  // interface language.
  const icu::Locale chinese = common::icuLocale("zh");
  return common::formatWallClock(chinese, common::skeletonPattern(chinese, "MMMd"), {year, month, day});
}

std::string weekdayName(std::string_view interfaceLocale, std::int64_t year, int month, int day) {
  // EEEE is the full weekday name and goes in directly as a pattern, with no skeleton lookup.
  return common::formatWallClock(common::icuLocale(interfaceLocale), icu::UnicodeString(u"EEEE"), {year, month, day});
}

bool isChineseUi(std::string_view interfaceLocale) { return currentLanguage(interfaceLocale) == "zh"; }

}  // namespace orvane::planning
