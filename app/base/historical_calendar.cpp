#include "base/historical_calendar.h"

#include "base/civil_calendar.h"

namespace orvane::base {
namespace {

std::string languageOf(std::string_view localeName) {
  const std::size_t cut = localeName.find_first_of("_-");
  return std::string(localeName.substr(0, cut));
}

}  // namespace

// Fliegel and Van Flandern's day number, with floor divisions so that years
// before 1 give the right day.
std::int64_t gregorianJulianDayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
  const std::int64_t a = floorDivide(14 - month, 12);
  const std::int64_t y = year + 4800 - a;
  const std::int64_t m = month + 12 * a - 3;
  return day + floorDivide(153 * m + 2, 5) + 365 * y + floorDivide(y, 4) - floorDivide(y, 100) +
         floorDivide(y, 400) - 32045;
}

// Richards' inverse for the Julian calendar.
HistoricalDate julianCalendarDateOfJdn(std::int64_t jdn) {
  const std::int64_t c = jdn + 32082;
  const std::int64_t d = floorDivide(4 * c + 3, 1461);
  const std::int64_t e = c - floorDivide(1461 * d, 4);
  const std::int64_t m = floorDivide(5 * e + 2, 153);
  HistoricalDate date;
  date.day = static_cast<int>(e - floorDivide(153 * m + 2, 5) + 1);
  date.month = static_cast<int>(m + 3 - 12 * floorDivide(m, 10));
  date.year = d - 4800 + floorDivide(m, 10);
  date.isJulian = true;
  return date;
}

HistoricalDate historicalDateOf(const base::DateTime& dateTime, std::optional<HistoricalCalendar> calendar) {
  const HistoricalCalendar rule = calendar.value_or(HistoricalCalendar::julianBeforeReform);
  const std::int64_t jdn = gregorianJulianDayNumber(dateTime.year(), dateTime.month(), dateTime.day());
  if (rule == HistoricalCalendar::julianBeforeReform && jdn < kGregorianReformJdn) {
    return julianCalendarDateOfJdn(jdn);
  }
  return {dateTime.year(), dateTime.month(), dateTime.day(), false};
}

bool needsHistoricalFormatting(const base::DateTime& dateTime, std::optional<HistoricalCalendar> calendar) {
  if (dateTime.year() < 1) return true;
  return historicalDateOf(dateTime, calendar).isJulian;
}

bool eraComesFirst(std::string_view localeName) {
  const std::string language = languageOf(localeName);
  return language == "zh" || language == "ja" || language == "ko";
}

std::string yearTextWithEraText(std::int64_t year, std::string_view eraText, std::string_view localeName) {
  if (year > 0) return std::to_string(year);
  const std::string counted = std::to_string(1 - year);
  if (eraComesFirst(localeName)) return std::string(eraText) + counted;
  return counted + " " + std::string(eraText);
}

std::string appendEraText(std::string text, std::int64_t year, std::string_view eraText,
                          std::string_view localeName) {
  if (year > 0) return text;
  if (eraComesFirst(localeName)) return std::string(eraText) + text;
  return text + " " + std::string(eraText);
}

std::string quotedPatternLiteral(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

std::string rewriteHistoricalPattern(std::string_view pattern, std::string_view yearLiteral,
                                     std::string_view shortWeekdayLiteral, std::string_view longWeekdayLiteral) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '\'') {
      // A literal runs to the next quote inclusive; a doubled quote is then a
      // literal of its own, so copying literal by literal keeps it as written.
      const std::size_t close = pattern.find('\'', i + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close + 1;
      out.append(pattern.substr(i, end - i));
      i = end;
      continue;
    }
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    if (c == 'y') {
      out.append(yearLiteral);
    } else if (c == 'G') {
      // The year literal already carries the era.
      if (!out.empty() && out.back() == ' ') out.pop_back();
    } else if (c == 'E') {
      out.append(run <= 3 ? shortWeekdayLiteral : longWeekdayLiteral);
    } else {
      out.append(pattern.substr(i, run));
    }
    i += run;
  }
  return out;
}

}  // namespace orvane::base
