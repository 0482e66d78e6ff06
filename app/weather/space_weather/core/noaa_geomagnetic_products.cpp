/*
 * Reads four NOAA text products (daily indices, 3-day Kp breakdown, 27-day outlook and 45-day Ap
 * forecast) into day records. Each product parser splits the text into lines, takes title and
 * issue time from the shared header parser and stamps them on each day it returns. Damaged rows
 * are skipped and damaged Kp cells in the two Kp tables become empty slots, so bad input shortens
 * or empties the result. The outlook and breakdown days have types of their own, which
 * outlookToDay and breakdownToDay turn into the GeomagneticDay that the daily indices yield
 * directly.
 */
#include "weather/space_weather/core/noaa_geomagnetic_products.h"

#include <cctype>
#include <map>
#include <regex>

#include "base/text_lines.h"
#include "weather/space_weather/core/noaa_product_header.h"
#include "weather/space_weather/core/space_weather_text.h"

namespace orvane::weather {
namespace {

// Returns none instead of dropping the value, so the caller can still push a slot for it.
std::optional<double> nonNegative(std::optional<double> value) {
  if (value && *value < 0) return std::nullopt;
  return value;
}

// "2.33-1.00" -> "2.33 -1.00": the table runs a value into a following
// negative one.
std::string separateNegatives(std::string_view line) {
  std::string out;
  out.reserve(line.size() + 8);
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Only a minus directly after a digit gets a blank; one at the start or after a blank already
    // begins its own field.
    if (line[i] == '-' && i > 0 && std::isdigit(static_cast<unsigned char>(line[i - 1]))) out.push_back(' ');
    out.push_back(line[i]);
  }
  return out;
}

// The pieces between runs of two or more white-space characters, empty ones
// dropped.
std::vector<std::string_view> splitAtWideGaps(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  std::size_t i = 0;
  const auto space = [&](std::size_t at) { return std::isspace(static_cast<unsigned char>(text[at])) != 0; };
  while (i < text.size()) {
    // A single blank stays inside its piece, which keeps "5.00 (G1)" together as one cell.
    if (space(i) && i + 1 < text.size() && space(i + 1)) {
      if (i > start) pieces.push_back(text.substr(start, i - start));
      while (i < text.size() && space(i)) ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

std::vector<GeomagneticDay> parseDailyGeomagneticIndices(std::string_view text) {
  const auto lines = base::splitAtLineFeeds(text);
  const ProductHeader header = parseProductHeader(lines);
  std::vector<GeomagneticDay> days;
  // A text of 14 lines or fewer never enters the loop and gives an empty list.
  for (std::size_t i = 14; i < lines.size(); ++i) {
    const auto trimmed = trimSpace(lines[i]);
    if (trimmed.empty()) continue;
    // Has to come before the split: a run-together pair would count as one field and shift all the
    // columns after it.
    const std::string separated = separateNegatives(trimmed);
    const auto fields = splitAtWhiteSpace(separated);
    // Three date fields, twice an A with eight K (18 fields), the planetary A and eight Kp make
    // 30. That puts the planetary A at index 21 and the Kp at 22 to 29.
    if (fields.size() < 30) continue;
    const auto year = lenientInt(fields[0]);
    const auto month = lenientInt(fields[1]);
    const auto day = lenientInt(fields[2]);
    if (!year || !month || !day) continue;
    const auto date = SpaceWeatherDate::checked(*year, *month, *day);
    if (!date) continue;
    GeomagneticDay record{.year = date->year, .dayOfYear = date->dayOfYear()};
    record.dailyAp = lenientInt(fields[21]);
    // An unreadable or negative Kp still takes its slot, so the list has eight entries and a
    // position keeps its meaning.
    for (std::size_t j = 22; j < 30; ++j) record.kp.push_back(nonNegative(lenientDouble(fields[j])));
    record.bartelsDay = bartelsDay(date->millisecondsSinceEpoch());
    record.source = header.title;
    record.issuedAt = header.issued;
    days.push_back(std::move(record));
  }
  return days;
}

std::optional<SpaceWeatherDate> parseMonthDay(std::string_view text, int year) {
  static const std::regex kMonthDay(R"(([A-Za-z]{3})\s+(\d{1,2})(?:\s+(\d{4}))?)");
  const std::string line(text);
  std::smatch match;
  // Only the first match counts: if its three letters are no month, the rest of the text is not
  // tried.
  if (!std::regex_search(line, match, kMonthDay)) return std::nullopt;
  const auto month = monthFromName(match.str(1));
  if (!month) return std::nullopt;
  // A year written in the text wins over the one passed in. The pattern admits at most four
  // digits, so stoll cannot overflow.
  const long long chosenYear = match[3].matched ? std::stoll(match.str(3)) : year;
  return SpaceWeatherDate::checked(chosenYear, *month, std::stoll(match.str(2)));
}

std::vector<SpaceWeatherDate> parseBreakdownDates(std::string_view text, int currentYear) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = text.find('-', start);
    pieces.push_back(trimSpace(text.substr(start, dash == std::string_view::npos ? std::string_view::npos
                                                                                  : dash - start)));
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  // Exactly one dash is accepted, so a text without a range or with a further hyphen gives no
  // dates.
  if (pieces.size() != 2) return {};
  static const std::regex kYear(R"(\d{4})");
  const std::string second(pieces[1]);
  std::smatch match;
  // A year written in the second half also serves the first: in "Dec 16-Dec 18 2026" both dates
  // get 2026.
  const int year = std::regex_search(second, match, kYear) ? std::stoi(match.str(0)) : currentYear;
  const auto first = parseMonthDay(pieces[0], year);
  const auto last = parseMonthDay(pieces[1], year);
  if (!first || !last) return {};
  std::vector<SpaceWeatherDate> dates;
  // The cap bounds the walk over a very wide range; parseThreeDayForecast then refuses any count
  // but three.
  for (SpaceWeatherDate date = *first; !(date > *last) && dates.size() < 10; date = date.plusDays(1)) {
    dates.push_back(date);
  }
  return dates;
}

std::vector<KpBreakdownDay> parseThreeDayForecast(std::string_view text, int currentYear) {
  const auto lines = base::splitAtLineFeeds(text);
  const ProductHeader header = parseProductHeader(lines);
  constexpr std::string_view kTable = "NOAA Kp index breakdown";
  std::size_t d = 0;
  while (d < lines.size() && lines[d].find(kTable) == std::string_view::npos) ++d;
  // The last row read is d + 10, so the text must hold at least d + 11 lines; a table cut short
  // gives nothing.
  if (d >= lines.size() || lines.size() < d + 11) return {};
  // The dates follow the last "NOAA Kp index breakdown " of the line.
  const std::string_view heading = lines[d];
  constexpr std::string_view kLead = "NOAA Kp index breakdown ";
  const std::size_t lead = heading.rfind(kLead);
  const std::string_view range =
      trimSpace(lead == std::string_view::npos ? heading : heading.substr(lead + kLead.size()));
  const auto dates = parseBreakdownDates(range, currentYear);
  if (dates.size() != 3) return {};
  // Outer index is the day: the table is read row by row but stored by column.
  std::vector<std::vector<std::optional<double>>> values(3);
  for (std::size_t row = d + 3; row <= d + 10; ++row) {
    const auto pieces = splitAtWideGaps(trimSpace(lines[row]));
    // Piece 0 is the row's label and pieces 1 to 3 are the days. A shorter row adds nothing to any
    // day, so the three lists stay equally long.
    if (pieces.size() < 4) continue;
    for (std::size_t j = 0; j < 3; ++j) {
      std::string_view piece = trimSpace(pieces[j + 1]);
      // "5.00 (G1)": the storm-level note goes.
      if (const std::size_t space = piece.find(' '); space != std::string_view::npos) piece = piece.substr(0, space);
      // A negative Kp is a damaged cell, as in the other products.
      values[j].push_back(nonNegative(lenientDouble(piece)));
    }
  }
  std::vector<KpBreakdownDay> days;
  for (std::size_t j = 0; j < 3; ++j) {
    days.push_back(KpBreakdownDay{dates[j], std::move(values[j]), header.title, header.issued});
  }
  return days;
}

std::vector<OutlookDay> parseTwentySevenDayOutlook(std::string_view text) {
  const auto lines = base::splitAtLineFeeds(text);
  const ProductHeader header = parseProductHeader(lines);
  // In "2026 Dec 16  140  8  3" group 5 is the Ap 8 and group 6 the Kp 3, while the 140 is matched
  // but not used. The issue line does not match, since "UTC" follows its time where a number is
  // needed.
  static const std::regex kRow(R"((\d{4})\s+([A-Za-z]{3})\s+(\d{2})\s+(\d+)\s+(\d+)\s+(\d+))");
  std::vector<OutlookDay> days;
  for (const auto line : lines) {
    const std::string row(line);
    std::smatch match;
    if (!std::regex_search(row, match, kRow)) continue;
    const auto month = monthFromName(match.str(2));
    if (!month) continue;
    const auto date = SpaceWeatherDate::checked(std::stoll(match.str(1)), *month, std::stoll(match.str(3)));
    const auto ap = lenientInt(match.str(5));
    const auto kp = lenientDouble(match.str(6));
    if (!date || !ap || !kp) continue;
    // Filled by position, with kp before ap, the reverse of their order in the row.
    days.push_back(OutlookDay{*date, *kp, *ap, header.title, header.issued});
  }
  return days;
}

std::optional<SpaceWeatherDate> parseCompactDate(std::string_view text) {
  static const std::regex kCompact(R"(^(\d{2})([A-Za-z]{3})(\d{2})$)");
  const std::string value(text);
  std::smatch match;
  if (!std::regex_match(value, match, kCompact)) return std::nullopt;
  const auto month = monthFromName(match.str(2));
  if (!month) return std::nullopt;
  // Two-digit years count from 2000, so 26 is 2026.
  return SpaceWeatherDate::checked(2000 + std::stoll(match.str(3)), *month, std::stoll(match.str(1)));
}

std::vector<OutlookDay> parseFortyFiveDayForecast(std::string_view text) {
  const auto lines = base::splitAtLineFeeds(text);
  const ProductHeader header = parseProductHeader(lines);
  static const std::regex kCompactAnywhere(R"(\d{2}[A-Za-z]{3}\d{2})");
  // Rows count only under the Ap heading. The flux heading ends that block, so date pairs below it
  // cannot overwrite Ap values.
  enum class Mode { none, ap, flux } mode = Mode::none;
  std::vector<SpaceWeatherDate> order;
  std::map<SpaceWeatherDate, int> apByDate;
  for (const auto line : lines) {
    if (line.find("45-DAY AP FORECAST") != std::string_view::npos) {
      mode = Mode::ap;
      continue;
    }
    if (line.find("45-DAY F10.7 CM FLUX FORECAST") != std::string_view::npos) {
      mode = Mode::flux;
      continue;
    }
    if (mode != Mode::ap) continue;
    const std::string row(line);
    if (!std::regex_search(row, kCompactAnywhere)) continue;
    const auto fields = splitAtWhiteSpace(line);
    // Steps by whole pairs, so an unreadable date or value costs only its own pair, and an odd
    // field at the end is ignored.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
      const auto date = parseCompactDate(fields[i]);
      const auto ap = lenientInt(fields[i + 1]);
      if (!date || !ap) continue;
      // A repeated date takes the later Ap but keeps its first place in the order and is not
      // listed twice.
      if (apByDate.insert_or_assign(*date, *ap).second) order.push_back(*date);
    }
  }
  std::vector<OutlookDay> days;
  days.reserve(order.size());
  for (const auto& date : order) {
    // Dates enter the order only after going into the map, so at() finds each of them.
    const int ap = apByDate.at(date);
    days.push_back(OutlookDay{date, kpFromAp(ap), ap, header.title, header.issued});
  }
  return days;
}

// The outlook has one Kp for the whole day, so the list gets a single entry instead of the
// breakdown's slots.
GeomagneticDay outlookToDay(const OutlookDay& day) {
  return GeomagneticDay{
      .year = day.date.year,
      .dayOfYear = day.date.dayOfYear(),
      .kp = {day.kp},
      .dailyAp = day.ap,
      .bartelsDay = bartelsRotation(day.date.millisecondsSinceEpoch()).day,
      .source = day.productTitle,
      .issuedAt = day.issued,
      .isForecast = true,
  };
}

// dailyAp is left at its default, as the breakdown carries no Ap.
GeomagneticDay breakdownToDay(const KpBreakdownDay& day) {
  return GeomagneticDay{
      .year = day.date.year,
      .dayOfYear = day.date.dayOfYear(),
      .kp = day.kp,
      .bartelsDay = bartelsRotation(day.date.millisecondsSinceEpoch()).day,
      .source = day.productTitle,
      .issuedAt = day.issued,
      .isForecast = true,
  };
}

}  // namespace orvane::weather
