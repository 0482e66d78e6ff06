#include "common/format/core/loose_number.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "common/format/core/length_unit_factor.h"

namespace orvane::common::inline format {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The text without commas that separate thousands: a comma between a digit
// and exactly three digits that end a word ("1,234.5 m" gives "1234.5 m";
// "12,5 cm" keeps its decimal comma).
std::string withoutThousandsSeparators(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool separator = text[i] == ',' && i > 0 && isDigit(text[i - 1]) && i + 3 < text.size() &&
                           isDigit(text[i + 1]) && isDigit(text[i + 2]) && isDigit(text[i + 3]) &&
                           (i + 4 == text.size() || !isWordChar(text[i + 4]));
    if (!separator) out.push_back(text[i]);
  }
  return out;
}

// Where the first number of the text lies: an optional sign, then digits with
// an optional fraction after "." or ",", or such a fraction alone. Scanned by
// hand: the standard regular-expression matcher recurses once per character
// and overflows the stack on a long run of digits.
std::optional<std::pair<std::size_t, std::size_t>> firstNumberSpan(std::string_view text) {
  const auto digitAt = [&](std::size_t i) { return i < text.size() && isDigit(text[i]); };
  const auto markAt = [&](std::size_t i) { return i < text.size() && (text[i] == '.' || text[i] == ','); };
  const auto pastDigits = [&](std::size_t i) {
    while (digitAt(i)) ++i;
    return i;
  };
  for (std::size_t start = 0; start < text.size(); ++start) {
    const std::size_t body = text[start] == '+' || text[start] == '-' ? start + 1 : start;
    if (digitAt(body)) {
      std::size_t end = pastDigits(body);
      if (markAt(end) && digitAt(end + 1)) end = pastDigits(end + 1);
      return std::pair{start, end};
    }
    if (markAt(body) && digitAt(body + 1)) return std::pair{start, pastDigits(body + 1)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> parseDecimalText(std::string_view text) {
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (body == "Infinity") return negative ? -std::numeric_limits<double>::infinity()
                                          : std::numeric_limits<double>::infinity();
  // The digits are gathered without the point and without leading zeros, with
  // the power of ten of the first of them: the text's value lies in
  // [10^power, 10^(power + 1)), which says on which side of the double's range
  // a number beyond it lies, whatever the run of zeros and the exponent.
  std::string significant;
  std::size_t i = 0;
  std::size_t digits = 0;
  for (; i < body.size() && isDigit(body[i]); ++i, ++digits) {
    if (!significant.empty() || body[i] != '0') significant.push_back(body[i]);
  }
  std::int64_t power = static_cast<std::int64_t>(significant.size()) - 1;
  if (i < body.size() && body[i] == '.') {
    std::int64_t fractionPlace = 0;
    for (++i; i < body.size() && isDigit(body[i]); ++i, ++digits) {
      ++fractionPlace;
      if (significant.empty() && body[i] != '0') power = -fractionPlace;
      if (!significant.empty() || body[i] != '0') significant.push_back(body[i]);
    }
  }
  if (digits == 0) return std::nullopt;
  // Far beyond the double's range either way; the exponent's digits are read
  // only that far, so that no count overflows.
  constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;
  std::int64_t exponent = 0;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) negativeExponent = body[j++] == '-';
    const std::size_t exponentStart = j;
    for (; j < body.size() && isDigit(body[j]); ++j) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (body[j] - '0');
    }
    if (j == exponentStart) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
    i = j;
  }
  if (i != body.size()) return std::nullopt;
  const double zero = negative ? -0.0 : 0.0;
  const double infinity = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  while (!significant.empty() && significant.back() == '0') significant.pop_back();
  if (significant.empty()) return zero;
  power += exponent;
  // The double's range is about 4.9e-324 to 1.8e308.
  if (power > 400) return infinity;
  if (power < -400) return zero;
  std::string normalised = significant.substr(0, 1);
  if (significant.size() > 1) normalised += "." + significant.substr(1);
  normalised += "e" + std::to_string(power);
  double value = 0;
  const auto result = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
  if (result.ec == std::errc::result_out_of_range) return power > 0 ? infinity : zero;
  if (result.ec != std::errc() || result.ptr != normalised.data() + normalised.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<double> parseLooseNumberText(std::string_view text) {
  const std::string_view t = trimmed(text);
  if (t.empty()) return std::nullopt;
  if (const auto whole = parseDecimalText(t)) return whole;

  const std::string s = withoutThousandsSeparators(t);
  const auto span = firstNumberSpan(s);
  if (!span) return std::nullopt;
  std::string number = s.substr(span->first, span->second - span->first);
  std::replace(number.begin(), number.end(), ',', '.');
  const auto parsed = parseDecimalText(number);
  if (!parsed) return std::nullopt;
  std::string unit(trimmed(std::string_view(s).substr(span->second)));
  std::transform(unit.begin(), unit.end(), unit.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return *parsed * lengthUnitFactor(unit);
}

std::optional<double> parseLooseNumber(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  return parseLooseNumberText(value.get_ref<const std::string&>());
}

std::optional<double> parseLooseNumber(const nlohmann::ordered_json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  return parseLooseNumberText(value.get_ref<const std::string&>());
}

}  // namespace orvane::common::format
