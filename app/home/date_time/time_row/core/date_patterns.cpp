/*
 * Reads locale date and time patterns from left to right and turns them into display data. One
 * function puts the year, month and day texts in the pattern's order with its separators, one
 * decides whether the day-period marker comes before the hour, and one cuts a long pattern into
 * tokens with a role for each. They do not call one another and keep no changing state, so they
 * can be used in any order.
 */
#include "home/date_time/time_row/core/date_patterns.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <regex>

namespace orvane::home {
namespace {

std::optional<DateFieldKind> fieldOfLetter(char c) {
  switch (c) {
    case 'y':
      return DateFieldKind::year;
    case 'M':
    case 'L':
      return DateFieldKind::month;
    case 'd':
      return DateFieldKind::day;
    default:
      return std::nullopt;
  }
}

std::string trimmed(std::string_view text) {
  // The unsigned char parameter matters: std::isspace is undefined for negative char values, which
  // bytes of UTF-8 text can be.
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

// For "d.M.y" the runs d, M and y give the kinds day, month and year, and the separators are ".",
// "." and the empty text after y.
DateFields dateFieldsFromPattern(std::string_view pattern, const std::string& yearText, const std::string& monthText,
                                 const std::string& dayText) {
  if (pattern.empty()) pattern = "y-M-d";
  std::vector<DateFieldKind> kinds;
  std::vector<std::string> separators;
  std::string buffer;
  bool quoted = false;
  bool fieldSeen = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\'') {
      quoted = !quoted;
      continue;
    }
    const std::optional<DateFieldKind> kind = quoted ? std::nullopt : fieldOfLetter(c);
    if (!kind) {
      buffer += c;
      continue;
    }
    while (i + 1 < pattern.size() && pattern[i + 1] == c) ++i;
    // A separator is stored when the next field starts, so the first run stores none and the text
    // before it is simply cleared.
    if (fieldSeen) separators.push_back(buffer);
    fieldSeen = true;
    buffer.clear();
    if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) kinds.push_back(*kind);
  }
  separators.push_back(trimmed(buffer));
  const auto textOf = [&](DateFieldKind kind) -> const std::string& {
    return kind == DateFieldKind::year ? yearText : kind == DateFieldKind::month ? monthText : dayText;
  };
  // A pattern that repeats a letter (y/M/y) finds fewer kinds than fields and
  // so more separators: three kinds with the first three separators is only
  // right when there are exactly three runs.
  if (kinds.size() != 3 || separators.size() != 3) {
    return {DateField{DateFieldKind::year, yearText, "-"}, DateField{DateFieldKind::month, monthText, "-"},
            DateField{DateFieldKind::day, dayText, ""}};
  }
  DateFields fields;
  for (std::size_t i = 0; i < 3; ++i) fields[i] = DateField{kinds[i], textOf(kinds[i]), separators[i]};
  return fields;
}

// In "a h:mm" the marker is at 0 and the hour at 2, so the marker leads; in "h:mm a" it comes at
// 5, after the hour at 0.
bool dayPeriodLeadsInPattern(std::string_view jmPattern, std::string_view localeName) {
  const std::size_t marker = jmPattern.find('a');
  if (marker == std::string_view::npos) {
    std::string language(localeName.substr(0, localeName.find_first_of("_-")));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return language == "zh" || language == "ja";
  }
  const std::size_t hour = jmPattern.find_first_of("hHkK");
  if (hour != std::string_view::npos && marker >= hour) return false;
  return true;
}

std::vector<DateToken> compactDateTokens(std::string_view pattern) {
  static const std::regex kToken("('[^']*(?:''[^']*)*'|[a-zA-Z]+|[^a-zA-Z']+)");
  std::vector<DateToken> tokens;
  // The regex iterator refers to this string, so the copy must live through the loop.
  const std::string text(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kToken); it != std::sregex_iterator(); ++it) {
    const std::string token = it->str();
    // Each alternative of the expression needs at least one character, so the token is not empty
    // and front() is valid.
    const char first = token.front();
    DateToken out{.text = token};
    if (first == 'y') {
      out.role = DateTokenRole::yearField;
      out.mode = DateFieldKind::year;
    } else if (first == 'M' || first == 'L') {
      out.mode = DateFieldKind::month;
      // Up to two letters mean a number: "MM" becomes paddedMonth, while "MMM" is a name and takes
      // the reference date.
      out.role = token.size() <= 2 ? DateTokenRole::paddedMonth : DateTokenRole::onReferenceDate;
    } else if (first == 'd') {
      out.mode = DateFieldKind::day;
      out.role = token.size() <= 2 ? DateTokenRole::paddedDay : DateTokenRole::onReferenceDate;
    } else if (first == 'E' || first == 'c') {
      out.mode = DateFieldKind::day;
      out.role = DateTokenRole::onRealDate;
      out.mayUnderline = false;
    } else {
      out.text.erase(std::remove(out.text.begin(), out.text.end(), '\''), out.text.end());
      out.role = DateTokenRole::literal;
    }
    tokens.push_back(std::move(out));
  }
  return tokens;
}

}  // namespace orvane::home
