#include "common/format/icu_date_text.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "base/civil_calendar.h"

namespace orvane::common::inline format {
namespace {

void check(UErrorCode status, const char* what) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + " failed: " + u_errorName(status));
}

struct UnicodeStringHash {
  std::size_t operator()(const icu::UnicodeString& s) const { return static_cast<std::size_t>(s.hashCode()); }
};

template <typename Value>
using UnicodeMap = std::unordered_map<icu::UnicodeString, Value, UnicodeStringHash>;

// Caches grow with the locales and patterns in use, which are few; the bound
// only guards against a caller that makes up patterns.
constexpr std::size_t kMaxCached = 512;

icu::UnicodeString cacheKey(const icu::Locale& locale, const icu::UnicodeString& text) {
  icu::UnicodeString key(locale.getName(), -1, US_INV);
  key.append(static_cast<char16_t>(0x1f));
  key.append(text);
  return key;
}

icu::DateTimePatternGenerator& generatorFor(const icu::Locale& locale) {
  thread_local std::unordered_map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>> generators;
  auto& slot = generators[locale.getName()];
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(icu::DateTimePatternGenerator::createInstance(locale, status));
    check(status, "date pattern generator");
  }
  return *slot;
}

}  // namespace

icu::Locale icuLocale(std::string_view localeName) {
  if (localeName.empty()) return icu::Locale::getDefault();
  // Parsing a name costs more than the formatting it serves.
  thread_local std::unordered_map<std::string, icu::Locale> locales;
  std::string name(localeName);
  if (const auto it = locales.find(name); it != locales.end()) return it->second;
  if (locales.size() >= kMaxCached) locales.clear();
  icu::Locale locale(name.c_str());
  locales.emplace(std::move(name), locale);
  return locale;
}

const icu::DateFormatSymbols& dateSymbols(const icu::Locale& locale) {
  thread_local std::unordered_map<std::string, std::unique_ptr<icu::DateFormatSymbols>> symbols;
  auto& slot = symbols[locale.getName()];
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot = std::make_unique<icu::DateFormatSymbols>(locale, status);
    check(status, "date symbols");
  }
  return *slot;
}

std::string localeLanguage(std::string_view localeName) {
  std::string language(localeName.substr(0, localeName.find_first_of("_-")));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return language;
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

const icu::UnicodeString& skeletonPattern(const icu::Locale& locale, std::string_view skeleton) {
  thread_local UnicodeMap<icu::UnicodeString> patterns;
  const icu::UnicodeString skeletonText(skeleton.data(), static_cast<int32_t>(skeleton.size()), US_INV);
  const icu::UnicodeString key = cacheKey(locale, skeletonText);
  if (const auto it = patterns.find(key); it != patterns.end()) return it->second;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString pattern = generatorFor(locale).getBestPattern(skeletonText, status);
  check(status, "date pattern for a skeleton");
  if (patterns.size() >= kMaxCached) patterns.clear();
  return patterns.emplace(key, std::move(pattern)).first->second;
}

std::string formatWallClock(const icu::Locale& locale, const icu::UnicodeString& pattern,
                            const base::WallClock& reading) {
  thread_local UnicodeMap<std::unique_ptr<icu::SimpleDateFormat>> formats;
  const icu::UnicodeString key = cacheKey(locale, pattern);
  auto it = formats.find(key);
  if (it == formats.end()) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    check(status, "date format");
    // The reading is written as it is: no zone may shift it.
    format->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    // The reading's fields are proleptic Gregorian; ICU's default calendar
    // would switch to Julian fields before 1582.
    // Other calendars (the Chinese one) are kept as they are.
    std::unique_ptr<icu::Calendar> calendar(format->getCalendar()->clone());
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
      gregorian->setGregorianChange(-std::numeric_limits<double>::infinity(), status);
      check(status, "proleptic calendar");
      format->adoptCalendar(calendar.release());
    }
    if (formats.size() >= kMaxCached) formats.clear();
    it = formats.emplace(key, std::move(format)).first;
  }
  const double days = static_cast<double>(base::daysFromCivil(reading.year, reading.month, reading.day));
  const double millis = days * 86'400'000.0 +
                        ((reading.hour * 60.0 + reading.minute) * 60.0 + reading.second) * 1000.0 +
                        reading.millisecond;
  icu::UnicodeString text;
  it->second->format(millis, text);
  return toUtf8(text);
}

}  // namespace orvane::common::format
