/*
 * Turns a wall-clock reading into year, month and day texts with separators, ordered by a fixed
 * layout or by the locale's ICU pattern. Both routes use the same three number texts, prepared
 * once in dateFieldsFor; the automatic format then goes through localeDateFields and
 * localeSkeletonPattern. The other helpers place the day-period marker, split it over two lines
 * and count the days between the reading and today. Nothing is kept between calls.
 */
#include "home/date_time/time_row/date_fields.h"

#include <QList>

#include "base/date_time.h"
#include "base/historical_calendar.h"
#include "common/format/icu_date_text.h"

namespace orvane::home {
namespace {

constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Pads 0 to 9 alone: 7 gives "07", 12 stays "12", and a negative number gets no padding.
std::string twoDigits(long long n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

// ICU lists the era before year 1 first, so index 0 is the BC text; an empty list falls back to
// the English one.
std::string eraText(std::string_view localeName) {
  int32_t count = 0;
  const icu::UnicodeString* eras = common::dateSymbols(common::icuLocale(localeName)).getEras(count);
  return count > 0 ? common::toUtf8(eras[0]) : std::string("BC");
}

DateFields fixed(DateField first, DateField second, DateField third) {
  third.separator.clear();
  return {std::move(first), std::move(second), std::move(third)};
}

}  // namespace

std::string localeSkeletonPattern(std::string_view localeName, std::string_view skeleton) {
  return common::toUtf8(common::skeletonPattern(common::icuLocale(localeName), skeleton));
}

DateFields localeDateFields(std::string_view localeName, const std::string& yearText, const std::string& monthText,
                            const std::string& dayText) {
  return dateFieldsFromPattern(localeSkeletonPattern(localeName, "yMd"), yearText, monthText, dayText);
}

DateFields dateFieldsFor(const base::WallClock& shown, std::string_view localeName, common::AppDateFormat format) {
  // The time of day is left out, since the calendar conversion needs the date alone. A reading of
  // 14 October 1582 becomes 4 October here, so the texts below must come from `date`, not from
  // `shown`.
  const base::HistoricalDate date =
      base::historicalDateOf(base::DateTime::utc(shown.year, shown.month, shown.day));
  const std::string year = base::yearTextWithEraText(date.year, eraText(localeName), localeName);
  const std::string month = twoDigits(date.month);
  const std::string day = twoDigits(date.day);
  const std::string monthName = kMonthAbbreviations[date.month - 1];
  using F = common::AppDateFormat;
  using K = DateFieldKind;
  switch (format) {
    case F::automatic:
      return localeDateFields(localeName, year, month, day);
    case F::yyyyMmDdSlash:
      return fixed({K::year, year, "/"}, {K::month, month, "/"}, {K::day, day, ""});
    case F::yyyyMmDdDash:
      return fixed({K::year, year, "-"}, {K::month, month, "-"}, {K::day, day, ""});
    // The day keeps its two digits beside a month name too: 7 March 2024 gives "07 Mar 2024".
    case F::dMmmYyyy:
      return fixed({K::day, day, " "}, {K::month, monthName, " "}, {K::year, year, ""});
    case F::ddMmYyyySlash:
      return fixed({K::day, day, "/"}, {K::month, month, "/"}, {K::year, year, ""});
    case F::ddMmYyyyDash:
      return fixed({K::day, day, "-"}, {K::month, month, "-"}, {K::year, year, ""});
    case F::ddMmYyyyDot:
      return fixed({K::day, day, "."}, {K::month, month, "."}, {K::year, year, ""});
    case F::mmDdYyyy:
      return fixed({K::month, month, "/"}, {K::day, day, "/"}, {K::year, year, ""});
    case F::mmmDYyyy:
      return fixed({K::month, monthName, " "}, {K::day, day, ", "}, {K::year, year, ""});
  }
  // Reached when `format` holds a value without a case above; it is then treated like the
  // automatic format.
  return localeDateFields(localeName, year, month, day);
}

bool dayPeriodLeads(std::string_view localeName) {
  return dayPeriodLeadsInPattern(localeSkeletonPattern(localeName, "jm"), localeName);
}

std::optional<std::pair<QString, QString>> splitDayPeriod(const QString& text) {
  const qsizetype space = text.indexOf(QLatin1Char(' '));
  // A space at index 0 has no text before it, so the split needs index 1 or more. "a. m." gives
  // "a." and "m.", while "a " has nothing after the space and gives none.
  if (space >= 1) {
    const QString first = text.left(space).trimmed();
    const QString second = text.mid(space + 1).trimmed();
    if (!first.isEmpty() && !second.isEmpty()) return std::pair{first, second};
    return std::nullopt;
  }
  // Two letters of any script, counted as code points (not UTF-16 units).
  const QList<uint> points = text.toUcs4();
  // "AM" gives "A" and "M"; "a.m." has four code points and stays whole.
  if (points.size() == 2 && QChar::isLetter(points[0]) && QChar::isLetter(points[1])) {
    return std::pair{QString::fromUcs4(reinterpret_cast<const char32_t*>(&points[0]), 1),
                     QString::fromUcs4(reinterpret_cast<const char32_t*>(&points[1]), 1)};
  }
  return std::nullopt;
}

int dayOffset(const base::WallClock& shown, const base::WallClock& now) {
  // Both dates become UTC midnights, so neither the clock times nor a daylight-saving change
  // affects the count: 1 March 00:10 seen from 28 February 23:50 in a common year gives 1.
  const std::int64_t shownDay = base::DateTime::utc(shown.year, shown.month, shown.day).microsecondsSinceEpoch();
  const std::int64_t today = base::DateTime::utc(now.year, now.month, now.day).microsecondsSinceEpoch();
  return static_cast<int>((shownDay - today) / 86'400'000'000LL);
}

}  // namespace orvane::home
