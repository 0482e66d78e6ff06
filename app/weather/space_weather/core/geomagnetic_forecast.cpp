/*
 * Turns two plain-text space weather products into typed values: a three-day forecast with
 * probabilities per storm class, and a 27-day outlook with one Kp value per day. The small
 * scanners in the unnamed namespace share one convention: they take the text and a cursor, move
 * the cursor only on a match, and report a mismatch through an empty or false result. The
 * three-day parser searches the whole text for the probability rows and the issue time, but goes
 * line by line for the day labels. Missing rows throw, whereas missing labels or a missing issue
 * time only leave fields empty.
 */
#include "weather/space_weather/core/geomagnetic_forecast.h"

#include <charconv>
#include <string>

#include "base/text_lines.h"
#include "weather/space_weather/core/space_weather_text.h"

namespace orvane::weather {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;

// The texts are matched by hand rather than with std::regex, whose matcher
// recurses once per character and overflows the stack on long runs.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// Reads a run of at least `least` and at most `most` characters passing `test`
// at `at`, moving `at` past it.
template <typename Test>
std::optional<std::string_view> takeRun(std::string_view text, std::size_t& at, std::size_t least, std::size_t most,
                                        Test test) {
  // `end` runs ahead while `at` stays put, so a run that turns out too short leaves the caller's
  // position unchanged.
  std::size_t end = at;
  while (end < text.size() && end - at < most && test(text[end])) ++end;
  if (end - at < least) return std::nullopt;
  const std::string_view run = text.substr(at, end - at);
  at = end;
  return run;
}

bool takeText(std::string_view text, std::size_t& at, std::string_view expected) {
  // substr shortens its result near the end of the text, so a text that breaks off early compares
  // unequal instead of being read past its end.
  if (text.substr(at, expected.size()) != expected) return false;
  at += expected.size();
  return true;
}

// A month abbreviation's shape: one capital and two small letters.
std::optional<std::string_view> takeMonthShape(std::string_view text, std::size_t& at) {
  // The length test has to come first, because indexing a string_view does no bounds check.
  if (at + 3 > text.size() || !isUpper(text[at]) || !isLower(text[at + 1]) || !isLower(text[at + 2])) {
    return std::nullopt;
  }
  at += 3;
  return text.substr(at - 3, 3);
}

constexpr std::size_t kAny = std::string_view::npos;

int percentOf(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The callers pass digits only, so this fails just when the number does not fit an int, as with
  // 2147483648.
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw GeomagneticForecastError("the probability " + std::string(digits) + " is out of range");
  }
  return value;
}

// The percentages "d/d/d" after white space at `at`.
std::optional<std::array<std::string_view, 3>> probabilitiesAt(std::string_view text, std::size_t at) {
  // `at` is a copy here, so a failed try leaves the search position of findProbabilityRow alone.
  if (!takeRun(text, at, 1, kAny, isSpace)) return std::nullopt;
  std::array<std::string_view, 3> digits;
  for (std::size_t i = 0; i < 3; ++i) {
    // The slash is needed before the second and third number only, with no space around it;
    // whatever follows the third number is not looked at.
    if (i > 0 && !takeText(text, at, "/")) return std::nullopt;
    const auto run = takeRun(text, at, 1, kAny, isDigit);
    if (!run) return std::nullopt;
    digits[i] = *run;
  }
  return digits;
}

// The day labels "Jan 16" (a capital, two small letters, spaces, one or two
// digits) of the line after the first "Kp index forecast" line, runs of
// spaces inside a label made one; at most three.
std::vector<std::string> dayLabelsOf(const std::vector<std::string_view>& lines) {
  std::size_t header = 0;
  while (header < lines.size() && lines[header].find("Kp index forecast") == std::string_view::npos) ++header;
  // Covers both a header that was not found, where `header` equals the line count, and a header on
  // the last line with nothing after it.
  if (header + 1 >= lines.size()) return {};
  const std::string_view next = lines[header + 1];
  std::vector<std::string> labels;
  std::size_t start = 0;
  while (start < next.size() && labels.size() < 3) {
    // Each try has its own cursor: a place where no label begins costs one character, while a
    // label found moves `start` past its digits.
    std::size_t at = start;
    const auto month = takeMonthShape(next, at);
    std::optional<std::string_view> day;
    // `day` stays empty unless month, spaces and digits all follow one another. The run stops
    // after two digits.
    if (month && takeRun(next, at, 1, kAny, [](char c) { return c == ' '; })) day = takeRun(next, at, 1, 2, isDigit);
    if (!day) {
      ++start;
      continue;
    }
    labels.push_back(std::string(*month) + " " + std::string(*day));
    start = at;
  }
  return labels;
}

}  // namespace

std::optional<int> monthOfAbbreviation(std::string_view text) {
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i) {
    if (text == kMonths[i]) return i + 1;
  }
  return std::nullopt;
}

std::optional<std::array<int, 3>> findProbabilityRow(std::string_view text, std::string_view label) {
  // The label may also occur in running text before the row, so each occurrence is tried until one
  // is followed by percentages.
  for (std::size_t at = text.find(label); at != std::string_view::npos; at = text.find(label, at + 1)) {
    if (const auto digits = probabilitiesAt(text, at + label.size())) {
      return std::array<int, 3>{percentOf((*digits)[0]), percentOf((*digits)[1]), percentOf((*digits)[2])};
    }
    // An empty label is found at every position; it is tried at the start of the text only.
    if (label.empty()) break;
  }
  return std::nullopt;
}

std::optional<base::CalendarDate> parseForecastDayLabel(std::string_view label, const base::DateTime& nowLocal) {
  const std::vector<std::string_view> fields = splitAtWhiteSpace(label);
  if (fields.size() != 2) return std::nullopt;
  const std::optional<int> month = monthOfAbbreviation(fields[0]);
  const std::optional<int> day = lenientInt(fields[1]);
  // Whatever lenientInt accepts, the day must also be one or two characters long and begin with a
  // digit, which turns away a signed number such as "+5".
  if (!month || !day || fields[1].size() > 2 || fields[1].front() < '0' || fields[1].front() > '9') {
    return std::nullopt;
  }
  base::CalendarDate date = base::CalendarDate::normalised(nowLocal.year(), *month, *day);
  // The label carries no year, so it is inferred. On 30 December 2025 "Jan 1" first becomes 1
  // January 2025, 363 days back and beyond the 60-day limit, and so moves to 2026. A label only a
  // few days old keeps its year.
  const std::int64_t limitMs = nowLocal.millisecondsSinceEpoch() - 60 * kDayMs;
  if (base::DateTime::local(date.year, date.month, date.day).millisecondsSinceEpoch() < limitMs) {
    date = base::CalendarDate::normalised(nowLocal.year() + 1, *month, *day);
  }
  return date;
}

std::optional<base::DateTime> parseIssuedTime(std::string_view text) {
  constexpr std::string_view kMarker = ":Issued:";
  for (std::size_t start = text.find(kMarker); start != std::string_view::npos;
       start = text.find(kMarker, start + 1)) {
    std::size_t at = start + kMarker.size();
    // From here on, a part that does not fit gives up this marker only, and the search goes on one
    // character further.
    if (!takeRun(text, at, 1, kAny, isSpace)) continue;
    const auto year = takeRun(text, at, 4, 4, isDigit);
    if (!year || !takeText(text, at, " ")) continue;
    const auto monthName = takeMonthShape(text, at);
    if (!monthName || !takeText(text, at, " ")) continue;
    const auto day = takeRun(text, at, 1, 2, isDigit);
    if (!day || !takeText(text, at, " ")) continue;
    const auto clock = takeRun(text, at, 4, 4, isDigit);
    if (!clock || !takeText(text, at, " UTC")) continue;
    const std::optional<int> month = monthOfAbbreviation(*monthName);
    // A word with the shape of a month but not among the twelve ends the search at once; later
    // markers are not tried.
    if (!month) return std::nullopt;
    // The runs handed in hold one to four digits, so std::stoi can neither fail nor overflow.
    const auto number = [](std::string_view digits) { return std::stoi(std::string(digits)); };
    return base::DateTime::utc(number(*year), *month, number(*day), number(clock->substr(0, 2)),
                               number(clock->substr(2, 2)));
  }
  return std::nullopt;
}

GeomagneticForecast parseGeomagneticForecast(std::string_view text, const base::DateTime& nowLocal) {
  const std::vector<std::string_view> lines = base::splitAtLineFeeds(text);
  GeomagneticForecast forecast;
  // Pairs each printed label with the array it fills. The pointers lead into the local `forecast`,
  // so the table must not outlive it.
  const std::pair<const char*, std::array<int, 3>*> rows[] = {{"Active", &forecast.active},
                                                              {"Minor storm", &forecast.minorStorm},
                                                              {"Moderate storm", &forecast.moderateStorm},
                                                              {"Strong-Extreme storm", &forecast.strongExtremeStorm}};
  for (const auto& [label, row] : rows) {
    const std::optional<std::array<int, 3>> found = findProbabilityRow(text, label);
    if (!found) throw GeomagneticForecastError(std::string("the \"") + label + "\" probability row is missing");
    *row = *found;
  }
  const std::vector<std::string> labels = dayLabelsOf(lines);
  // Labels are matched to days by position, and dayLabelsOf returns at most three, so the index
  // stays inside dayDates. A label that gives no date leaves its entry empty.
  for (std::size_t i = 0; i < labels.size(); ++i) forecast.dayDates[i] = parseForecastDayLabel(labels[i], nowLocal);
  forecast.issuedAt = parseIssuedTime(text);
  return forecast;
}

std::vector<KpPoint> parseKpOutlook27Day(std::string_view text, const base::DateTime& now) {
  std::vector<KpPoint> points;
  for (const std::string_view rawLine : base::splitAtLineFeeds(text)) {
    // Trimming first lets the ":" and "#" tests see through indentation.
    const std::string_view line = trimSpace(rawLine);
    if (line.empty() || line.starts_with(':') || line.starts_with('#')) continue;
    const std::vector<std::string_view> fields = splitAtWhiteSpace(line);
    // The Kp value is read from index 5, so fewer than six fields cannot hold a day.
    if (fields.size() < 6) continue;
    const std::optional<int> year = lenientInt(fields[0]);
    const std::optional<int> month = monthOfAbbreviation(fields[1]);
    const std::optional<int> day = lenientInt(fields[2]);
    const std::optional<double> kp = lenientDouble(fields[5]);
    // Years outside four digits and days outside 1-31 are no dates of this
    // product.
    if (!year || *year < 1 || *year > 9999 || !month || !day || *day < 1 || *day > 31 || !kp) continue;
    // One value stands for the whole day and is placed at its middle. A day therefore counts as
    // observed from 12:00 UTC on, that instant included.
    const base::DateTime noon = base::DateTime::utc(*year, *month, *day, 12);
    points.push_back(
        {.time = noon, .kp = *kp, .observed = now.millisecondsSinceEpoch() >= noon.millisecondsSinceEpoch()});
  }
  if (points.empty()) throw GeomagneticForecastError("the 27-day outlook holds no readable day line");
  return points;
}

}  // namespace orvane::weather
