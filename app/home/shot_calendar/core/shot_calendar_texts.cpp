/*
 * Builds the texts that carry a planned shot into calendars: an iCalendar document, a file name
 * stem and links to web or application calendars. Times pass through utcFields, which splits an
 * instant into UTC fields by arithmetic alone, without the system's time zone, and then through
 * one of two stamp formats. Text is escaped for its target, by escapeIcsText in the document and
 * by encodeQueryValue for the query values of links.
 */
#include "home/shot_calendar/core/shot_calendar_texts.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/civil_calendar.h"

namespace orvane::home {
namespace {

struct UtcFields {
  std::int64_t year;
  int month, day, hour, minute, second;
};

UtcFields utcFields(std::int64_t milliseconds) {
  // Rounded down, not toward zero, so that instants before 1970 keep a second of day from 0 to
  // 86399: -1 ms is second -1, which is day -1 at 23:59:59.
  const std::int64_t seconds = base::floorDivide(milliseconds, 1000);
  const std::int64_t days = base::floorDivide(seconds, 86400);
  const std::int64_t secondOfDay = seconds - days * 86400;
  // Civil date from days since 1970-01-01 (H. Hinnant's inverse of daysFromCivil).
  const std::int64_t z = days + 719468;
  // An era is 400 Gregorian years or 146097 days, with years starting on 1 March so that a leap
  // day comes last. For 2000-02-29, day 11016, z is 730484, which is day 146096 of era 4, its
  // last.
  const std::int64_t era = base::floorDivide(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  // Taking out the leap days makes 365 divide evenly into years: (146096 - 100 + 4 - 1) / 365 is
  // 399 for that date. Without the last term an era's final day would land in year 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months count from March as 0, and five of them take 153 days. Day of year 365 gives index 11,
  // day 365 - 337 + 1 = 29 and month 2; January and February belong to the next civil year, so 399
  // + 1600 + 1 is 2000.
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const auto day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const auto month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {year,
          month,
          day,
          static_cast<int>(secondOfDay / 3600),
          static_cast<int>(secondOfDay / 60 % 60),
          static_cast<int>(secondOfDay % 60)};
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = 0;
  // The search resumes after the inserted text; otherwise replacing a backslash with two would
  // find its own output and not end. `from` must not be empty, as an empty string matches
  // everywhere.
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

std::string sixDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

bool isSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && isSpace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// The first `count` characters (UTF-8 code points) of the text.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t taken = 0; at < text.size() && taken < count; ++taken) {
    // Takes a lead byte with its continuation bytes, so the cut falls between characters and not
    // inside one.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// A stable FNV-1a hash of the title, kept non-negative.
std::uint64_t titleHash(const std::string& text) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash & 0x7FFFFFFFFFFFFFFFULL;
}

using Query = std::vector<std::pair<std::string, std::string>>;

std::string withQuery(std::string base, const Query& query) {
  char separator = '?';
  for (const auto& [name, value] : query) {
    base += separator + name + "=" + encodeQueryValue(value);
    separator = '&';
  }
  return base;
}

}  // namespace

std::string utcBasicStamp(std::int64_t millisecondsSinceEpoch) {
  const UtcFields f = utcFields(millisecondsSinceEpoch);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld%02d%02dT%02d%02d%02dZ", static_cast<long long>(f.year), f.month, f.day,
                f.hour, f.minute, f.second);
  return text;
}

std::string utcExtendedStamp(std::int64_t millisecondsSinceEpoch) {
  const UtcFields f = utcFields(millisecondsSinceEpoch);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ", static_cast<long long>(f.year), f.month,
                f.day, f.hour, f.minute, f.second);
  return text;
}

std::string shotLocationText(const ShotCalendarPlace& place) {
  return sixDecimals(place.latitude) + ", " + sixDecimals(place.longitude);
}

std::string escapeIcsText(const std::string& text) {
  // Backslashes go first: the later steps add backslashes of their own, which would otherwise be
  // doubled.
  std::string out = replaceAll(text, "\\", "\\\\");
  out = replaceAll(out, ";", "\\;");
  out = replaceAll(out, ",", "\\,");
  // Pairs go before single line feeds, or the carriage return would stay in the text.
  out = replaceAll(out, "\r\n", "\\n");
  return replaceAll(out, "\n", "\\n");
}

// The sign is dropped because buildShotIcs writes the minus itself. A lead of 90 splits into 1 and
// 30 for PT1H30M; 0 still gets its minutes part, since a bare PT is no duration.
std::string icsLeadDuration(std::int64_t leadMinutes) {
  const std::int64_t minutes = std::llabs(leadMinutes);
  const std::int64_t hours = minutes / 60;
  const std::int64_t rest = minutes % 60;
  std::string text = "PT";
  if (hours > 0) text += std::to_string(hours) + "H";
  if (rest > 0 || hours == 0) text += std::to_string(rest) + "M";
  return text;
}

// The UID depends only on start, title and domain, so exporting the same shot again yields the
// same one, while a later `nowMs` changes just the DTSTAMP.
std::string buildShotIcs(const ShotIcsEvent& event) {
  std::vector<std::string> lines{
      "BEGIN:VCALENDAR",
      "VERSION:2.0",
      "PRODID:-//Orvane Zuzur//Shot Reminder//EN",
      "CALSCALE:GREGORIAN",
      "METHOD:PUBLISH",
      "BEGIN:VEVENT",
      "UID:" + std::to_string(event.startMs) + "-" + std::to_string(titleHash(event.title)) + "@" + event.webDomain,
      "DTSTAMP:" + utcBasicStamp(event.nowMs),
      "DTSTART:" + utcBasicStamp(event.startMs),
      "DTEND:" + utcBasicStamp(event.startMs + kShotEventMilliseconds),
      "SUMMARY:" + escapeIcsText(event.title),
  };
  if (event.place) {
    // The comma in the location text has to be escaped, while the semicolon in GEO is a real
    // separator between two numbers and stays bare.
    lines.push_back("LOCATION:" + escapeIcsText(shotLocationText(*event.place)));
    lines.push_back("GEO:" + sixDecimals(event.place->latitude) + ";" + sixDecimals(event.place->longitude));
  }
  for (const char* line : {"BEGIN:VALARM", "ACTION:DISPLAY"}) lines.emplace_back(line);
  lines.push_back("DESCRIPTION:" + escapeIcsText(event.title));
  // The minus puts the alarm before the start: a lead of 60 gives TRIGGER:-PT1H.
  lines.push_back("TRIGGER:-" + icsLeadDuration(event.leadMinutes));
  for (const char* line : {"END:VALARM", "END:VEVENT", "END:VCALENDAR"}) lines.emplace_back(line);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string cleanShotFileName(const std::string& title) {
  std::string cleaned = title;
  for (char& c : cleaned) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  cleaned = trim(cleaned);
  // Cutting at 60 can leave a space at the end, hence the second trim.
  if (characterCount(cleaned) > 60) cleaned = trim(firstCharacters(cleaned, 60));
  return cleaned.empty() ? "Shot" : cleaned;
}

std::string encodeQueryValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // An unsigned value keeps both table indexes from 0 to 15; the UTF-8 bytes C3 A9 of one
    // accented letter become %C3%A9.
    const auto code = static_cast<unsigned char>(c);
    if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[code >> 4];
      out += kHex[code & 15];
    }
  }
  return out;
}

std::string googleCalendarTemplateLink(const std::string& host, std::int64_t endMs,
                                       const std::optional<std::string>& locationText, std::int64_t startMs,
                                       const std::string& title) {
  // The slash between the two stamps is encoded with the rest of the value and goes out as %2F.
  Query query{{"action", "TEMPLATE"}, {"text", title}, {"dates", utcBasicStamp(startMs) + "/" + utcBasicStamp(endMs)}};
  if (locationText) query.emplace_back("location", *locationText);
  return withQuery("https://" + host + "/calendar/render", query);
}

std::string outlookAppEventLink(std::int64_t endMs, const std::optional<std::string>& locationText,
                                std::int64_t startMs, const std::string& title) {
  Query query{{"title", title}, {"start", utcExtendedStamp(startMs)}, {"end", utcExtendedStamp(endMs)}};
  if (locationText) query.emplace_back("location", *locationText);
  return withQuery("ms-outlook://events/new", query);
}

std::string outlookWebEventLink(const std::string& host, std::int64_t endMs,
                                const std::optional<std::string>& locationText, std::int64_t startMs,
                                const std::string& title) {
  Query query{{"rru", "addevent"},
              {"subject", title},
              {"startdt", utcExtendedStamp(startMs)},
              {"enddt", utcExtendedStamp(endMs)}};
  // Without a place the parameter is left out altogether, not sent empty.
  if (locationText) query.emplace_back("location", *locationText);
  return withQuery("https://" + host + "/calendar/0/action/compose", query);
}

}  // namespace orvane::home
