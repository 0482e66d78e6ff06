#include "base/date_time.h"

#include <chrono>
#include <ctime>
#include <limits>

#include "base/civil_calendar.h"

namespace orvane::base {
namespace {

constexpr std::int64_t kMicrosPerMilli = Duration::kMicrosecondsPerMillisecond;
constexpr std::int64_t kMicrosPerSecond = Duration::kMicrosecondsPerSecond;
constexpr std::int64_t kMicrosPerMinute = Duration::kMicrosecondsPerMinute;
constexpr std::int64_t kMicrosPerHour = Duration::kMicrosecondsPerHour;
constexpr std::int64_t kMicrosPerDay = Duration::kMicrosecondsPerDay;
constexpr std::int64_t kSecondsPerDay = 86'400;

// Field arithmetic can run in 128 bits so that any 64-bit field values give
// the exact instant, which is then range-checked, instead of a wrapped one.
using Wide = __int128;

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

// The date of a day count since 1970-01-01; after H. Hinnant as daysFromCivil.
CivilDate civilFromDays(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDivide(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // March = 0
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// Monday 1 ... Sunday 7; day 0 (1970-01-01) was a Thursday.
int weekdayFromDays(std::int64_t days) {
  const std::int64_t shifted = days + 3;  // Monday-based
  return static_cast<int>(shifted - floorDivide(shifted, 7) * 7) + 1;
}

// The fields as if they were a UTC reading, in microseconds since the epoch.
Wide fieldsToMicros(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour, std::int64_t minute,
                    std::int64_t second, std::int64_t millisecond, std::int64_t microsecond) {
  // Calendar fields of everyday size fit 64-bit arithmetic, several times
  // faster than 128-bit division; only larger ones take the wide path.
  constexpr std::int64_t kSmall = std::int64_t{1} << 32;
  const auto isSmall = [](std::int64_t v) { return v > -kSmall && v < kSmall; };
  const Wide days = isSmall(year) && isSmall(month) && isSmall(day)
                        ? Wide{daysFromCivil(year, month, day)}
                        : daysFromCivil<Wide>(year, month, day);
  return days * kMicrosPerDay + Wide{hour} * kMicrosPerHour + Wide{minute} * kMicrosPerMinute +
         Wide{second} * kMicrosPerSecond + Wide{millisecond} * kMicrosPerMilli + microsecond;
}

[[noreturn]] void throwOutOfRange(const char* what) {
  throw std::out_of_range(std::string("DateTime out of range: ") + what);
}

void checkRange(Wide micros, const char* what) {
  if (micros < DateTime::kMinMicrosecondsSinceEpoch || micros > DateTime::kMaxMicrosecondsSinceEpoch) {
    throwOutOfRange(what);
  }
}

std::tm brokenDownLocal(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (::localtime_r(&t, &tm) == nullptr) throwOutOfRange("the C library cannot convert it to local time");
  return tm;
}

struct LocalReading {
  std::int64_t seconds;  // since the epoch
  std::tm tm;
};

// The instant at which the device zone's clock reads wallSeconds (a reading
// expressed as if it were UTC seconds). Offsets are probed with localtime_r:
// the offset a day earlier is the one in force before any change near the
// reading. When it is also in force at the candidate instant, that instant is
// the earliest reading (a repeated hour resolves to its first pass); otherwise
// the offset after the change is tried; if neither fits, the reading falls in
// a gap and the offset from before the change moves it forward, as the C
// library's mktime does. mktime itself is not used: with tm_isdst = -1, glibc
// resolves a repeated hour by the offset of whatever it converted last.
LocalReading resolveLocal(std::int64_t wallSeconds) {
  const std::int64_t offsetBefore = brokenDownLocal(wallSeconds - kSecondsPerDay).tm_gmtoff;
  const std::int64_t first = wallSeconds - offsetBefore;
  const std::tm atFirst = brokenDownLocal(first);
  if (atFirst.tm_gmtoff == offsetBefore) return {first, atFirst};
  const std::int64_t offsetAfter = atFirst.tm_gmtoff;
  const std::int64_t second = wallSeconds - offsetAfter;
  const std::tm atSecond = brokenDownLocal(second);
  if (atSecond.tm_gmtoff == offsetAfter) return {second, atSecond};
  return {first, atFirst};
}

// Reads the digits of text[pos, pos + count) into value; false when one is
// missing or not an ASCII digit.
bool readDigits(std::string_view text, std::size_t pos, std::size_t count, std::int64_t& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

bool isDigitAt(std::string_view text, std::size_t pos) {
  return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

bool isCharAt(std::string_view text, std::size_t pos, char c) { return pos < text.size() && text[pos] == c; }

struct ParsedText {
  std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, microsecond = 0;
  bool hasZone = false;
  std::int64_t zoneMinutes = 0;  // east of UTC
};

// Reads everything after the year, starting at pos; false unless the text
// matches to its end.
bool parseAfterYear(std::string_view text, std::size_t pos, ParsedText& out) {
  if (isCharAt(text, pos, '-')) ++pos;
  if (!readDigits(text, pos, 2, out.month)) return false;
  pos += 2;
  if (isCharAt(text, pos, '-')) ++pos;
  if (!readDigits(text, pos, 2, out.day)) return false;
  pos += 2;
  if (pos == text.size()) return true;

  if (text[pos] != 'T' && text[pos] != ' ') return false;
  ++pos;
  if (!readDigits(text, pos, 2, out.hour)) return false;
  pos += 2;
  // hh, then optionally [:]mm, then optionally [:]ss, then optionally a fraction.
  const auto readOptionalPart = [&](std::int64_t& value) {
    const std::size_t start = isCharAt(text, pos, ':') ? pos + 1 : pos;
    if (!readDigits(text, start, 2, value)) return false;
    pos = start + 2;
    return true;
  };
  if (readOptionalPart(out.minute) && readOptionalPart(out.second) &&
      (isCharAt(text, pos, '.') || isCharAt(text, pos, ',')) && isDigitAt(text, pos + 1)) {
    ++pos;
    std::int64_t micros = 0;
    std::size_t count = 0;
    for (; isDigitAt(text, pos); ++pos, ++count) {
      if (count < 6) micros = micros * 10 + (text[pos] - '0');
      if (count == 6 && text[pos] >= '5') ++micros;  // round by the seventh digit
    }
    for (; count < 6; ++count) micros *= 10;
    out.microsecond = micros;
  }
  if (pos == text.size()) return true;

  if (text[pos] == ' ') ++pos;
  if (pos >= text.size()) return false;
  const char zone = text[pos++];
  if (zone == 'Z' || zone == 'z') {
    out.hasZone = true;
    return pos == text.size();
  }
  if (zone != '+' && zone != '-') return false;
  std::int64_t zoneHours = 0;
  std::int64_t zoneMinutes = 0;
  if (!readDigits(text, pos, 2, zoneHours)) return false;
  pos += 2;
  if (pos < text.size()) {
    const std::size_t start = isCharAt(text, pos, ':') ? pos + 1 : pos;
    if (!readDigits(text, start, 2, zoneMinutes)) return false;
    pos = start + 2;
  }
  out.hasZone = true;
  out.zoneMinutes = (zone == '-' ? -1 : 1) * (zoneHours * 60 + zoneMinutes);
  return pos == text.size();
}

std::optional<ParsedText> parseText(std::string_view text) {
  std::size_t pos = 0;
  std::int64_t sign = 1;
  if (isCharAt(text, 0, '+') || isCharAt(text, 0, '-')) {
    sign = text[0] == '-' ? -1 : 1;
    pos = 1;
  }
  std::size_t run = 0;
  while (run < 6 && isDigitAt(text, pos + run)) ++run;
  // The year has 4 to 6 digits; how many is decided by what follows, since
  // the month and day take exactly two each: "20120227" is 2012-02-27,
  // "-123450101" is year -12345.
  for (std::size_t yearDigits = run; yearDigits >= 4; --yearDigits) {
    ParsedText parsed;
    if (parseAfterYear(text, pos + yearDigits, parsed)) {
      readDigits(text, pos, yearDigits, parsed.year);
      parsed.year *= sign;
      return parsed;
    }
  }
  return std::nullopt;
}

std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 80;
  std::string q = "\"";
  q += text.substr(0, kShown);
  if (text.size() > kShown) q += "...";
  q += '"';
  return q;
}

char* putDigits(char* out, std::int64_t value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out + width;
}

}  // namespace

DateTime::DateTime(std::int64_t micros, bool utc, const Fields& fields)
    : micros_(micros),
      year_(static_cast<std::int32_t>(fields.year)),
      offsetSeconds_(fields.offsetSeconds),
      month_(static_cast<std::uint8_t>(fields.month)),
      day_(static_cast<std::uint8_t>(fields.day)),
      hour_(static_cast<std::uint8_t>(fields.hour)),
      minute_(static_cast<std::uint8_t>(fields.minute)),
      second_(static_cast<std::uint8_t>(fields.second)),
      weekday_(static_cast<std::uint8_t>(fields.weekday)),
      utc_(utc) {}

DateTime DateTime::inUtc(std::int64_t micros) {
  const std::int64_t days = floorDivide(micros, kMicrosPerDay);
  const std::int64_t secondOfDay = (micros - days * kMicrosPerDay) / kMicrosPerSecond;
  const CivilDate date = civilFromDays(days);
  return DateTime(micros, true,
                  Fields{date.year, date.month, date.day, static_cast<int>(secondOfDay / 3600),
                         static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60),
                         weekdayFromDays(days), 0});
}

DateTime::Fields DateTime::localFields(const std::tm& tm) {
  return {std::int64_t{tm.tm_year} + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
          tm.tm_wday == 0 ? 7 : tm.tm_wday, static_cast<std::int32_t>(tm.tm_gmtoff)};
}

DateTime DateTime::inLocalZone(std::int64_t micros) {
  return DateTime(micros, false, localFields(brokenDownLocal(floorDivide(micros, kMicrosPerSecond))));
}

DateTime DateTime::local(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                         std::int64_t minute, std::int64_t second, std::int64_t millisecond,
                         std::int64_t microsecond) {
  const Wide wall = fieldsToMicros(year, month, day, hour, minute, second, millisecond, microsecond);
  // Zone offsets stay well within a day, so a reading further out than that
  // cannot name an instant in range; this also keeps the seconds below in a
  // time_t.
  if (wall < Wide{kMinMicrosecondsSinceEpoch} - kMicrosPerDay ||
      wall > Wide{kMaxMicrosecondsSinceEpoch} + kMicrosPerDay) {
    throwOutOfRange("local date fields");
  }
  const auto wallMicros = static_cast<std::int64_t>(wall);
  const std::int64_t wallSeconds = floorDivide(wallMicros, kMicrosPerSecond);
  const LocalReading reading = resolveLocal(wallSeconds);
  const Wide micros = Wide{reading.seconds} * kMicrosPerSecond + (wallMicros - wallSeconds * kMicrosPerSecond);
  checkRange(micros, "local date fields");
  return DateTime(static_cast<std::int64_t>(micros), false, localFields(reading.tm));
}

DateTime DateTime::utc(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                       std::int64_t minute, std::int64_t second, std::int64_t millisecond,
                       std::int64_t microsecond) {
  const Wide micros = fieldsToMicros(year, month, day, hour, minute, second, millisecond, microsecond);
  checkRange(micros, "UTC date fields");
  return inUtc(static_cast<std::int64_t>(micros));
}

DateTime DateTime::fromMillisecondsSinceEpoch(std::int64_t milliseconds, bool isUtc) {
  const Wide micros = Wide{milliseconds} * kMicrosPerMilli;
  checkRange(micros, "milliseconds since the epoch");
  return fromMicrosecondsSinceEpoch(static_cast<std::int64_t>(micros), isUtc);
}

DateTime DateTime::fromMicrosecondsSinceEpoch(std::int64_t microseconds, bool isUtc) {
  checkRange(microseconds, "microseconds since the epoch");
  return isUtc ? inUtc(microseconds) : inLocalZone(microseconds);
}

DateTime DateTime::now() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return inLocalZone(std::chrono::floor<std::chrono::microseconds>(sinceEpoch).count());
}

std::optional<DateTime> DateTime::tryParse(std::string_view text) {
  const std::optional<ParsedText> p = parseText(text);
  if (!p) return std::nullopt;
  try {
    if (p->hasZone) {
      return utc(p->year, p->month, p->day, p->hour, p->minute - p->zoneMinutes, p->second, 0, p->microsecond);
    }
    return local(p->year, p->month, p->day, p->hour, p->minute, p->second, 0, p->microsecond);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

DateTime DateTime::parse(std::string_view text) {
  if (const std::optional<DateTime> parsed = tryParse(text)) return *parsed;
  throw DateTimeFormatError("invalid or out-of-range date-time text " + quoted(text));
}

std::int64_t DateTime::millisecondsSinceEpoch() const { return floorDivide(micros_, kMicrosPerMilli); }

DateTime DateTime::toUtc() const { return utc_ ? *this : inUtc(micros_); }

DateTime DateTime::toLocal() const { return utc_ ? inLocalZone(micros_) : *this; }

int DateTime::millisecond() const {
  return static_cast<int>((micros_ - floorDivide(micros_, kMicrosPerSecond) * kMicrosPerSecond) / kMicrosPerMilli);
}

int DateTime::microsecond() const {
  return static_cast<int>(micros_ - floorDivide(micros_, kMicrosPerMilli) * kMicrosPerMilli);
}

std::string DateTime::timeZoneName() const {
  if (utc_) return "UTC";
  const std::tm tm = brokenDownLocal(floorDivide(micros_, kMicrosPerSecond));
  return tm.tm_zone != nullptr ? std::string(tm.tm_zone) : std::string();
}

DateTime DateTime::add(Duration duration) const {
  const Wide micros = Wide{micros_} + duration.inMicroseconds();
  checkRange(micros, "after adding a duration");
  return fromMicrosecondsSinceEpoch(static_cast<std::int64_t>(micros), utc_);
}

DateTime DateTime::subtract(Duration duration) const {
  const Wide micros = Wide{micros_} - duration.inMicroseconds();
  checkRange(micros, "after subtracting a duration");
  return fromMicrosecondsSinceEpoch(static_cast<std::int64_t>(micros), utc_);
}

Duration DateTime::difference(const DateTime& other) const {
  const Wide micros = Wide{micros_} - other.micros_;
  if (micros > std::numeric_limits<std::int64_t>::max() || micros < std::numeric_limits<std::int64_t>::min()) {
    throw std::out_of_range("the span from " + other.toIso8601String() + " to " + toIso8601String() +
                            " is beyond a duration's range");
  }
  return Duration::microseconds(static_cast<std::int64_t>(micros));
}

std::string DateTime::format(char separator) const {
  // Longest: "+275760-09-13T00:00:00.000000Z" (30 characters).
  char buffer[32];
  char* p = buffer;
  const std::int64_t y = year_;
  if (y >= 0 && y <= 9999) {
    p = putDigits(p, y, 4);
  } else {
    *p++ = y < 0 ? '-' : '+';
    p = putDigits(p, y < 0 ? -y : y, 6);
  }
  *p++ = '-';
  p = putDigits(p, month_, 2);
  *p++ = '-';
  p = putDigits(p, day_, 2);
  *p++ = separator;
  p = putDigits(p, hour_, 2);
  *p++ = ':';
  p = putDigits(p, minute_, 2);
  *p++ = ':';
  p = putDigits(p, second_, 2);
  *p++ = '.';
  p = putDigits(p, millisecond(), 3);
  if (const int micro = microsecond(); micro != 0) p = putDigits(p, micro, 3);
  if (utc_) *p++ = 'Z';
  return std::string(buffer, p);
}

std::string DateTime::toIso8601String() const { return format('T'); }

std::string DateTime::toString() const { return format(' '); }

}  // namespace orvane::base
