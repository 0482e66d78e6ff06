/*
 * Turns unit words into millimetres and picks the unit out of a header line. The header is read by
 * cutting the expected words off the front of a view one after another, and a missing word ends
 * the attempt. What is left must be a single word, which then goes through the unit table.
 */
#include "common/models/core/model_units.h"

#include <array>
#include <string>

namespace orvane::common::inline models {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII letters change; the bytes of other UTF-8 characters stay as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Consumes `word` (compared lower-cased) at the start of `rest`.
bool consumeWord(std::string_view& rest, std::string_view word) {
  // Blanks before a word are optional, so "#file units=cm" reads like "# file units = cm", both
  // giving 10.
  rest = trimmed(rest);
  if (rest.size() < word.size() || lowered(rest.substr(0, word.size())) != word) return false;
  rest.remove_prefix(word.size());
  return true;
}

}  // namespace

double modelUnitToMillimetres(std::string_view unit) {
  struct Row {
    std::array<std::string_view, 4> words;
    double millimetres;
  };
  static constexpr std::array<Row, 6> kRows = {{
      {{"mm", "millimeter", "millimeters", "毫米"}, 1},
      {{"cm", "centimeter", "centimeters", "厘米"}, 10},
      {{"m", "meter", "meters", "米"}, 1000},
      {{"in", "inch", "inches", "英寸"}, 25.4},
      {{"ft", "foot", "feet", "英尺"}, 304.8},
      {{"yd", "yard", "yards", "码"}, 914.4},
  }};
  const std::string word = lowered(trimmed(unit));
  for (const Row& row : kRows) {
    for (const std::string_view candidate : row.words) {
      if (word == candidate) return row.millimetres;
    }
  }
  return 1000;
}

std::optional<double> parseModelFileUnitsHeader(std::string_view line) {
  std::string_view rest = trimmed(line);
  if (rest.starts_with("**")) rest.remove_prefix(2);
  if (rest.ends_with("**")) rest.remove_suffix(2);
  if (!consumeWord(rest, "#") || !consumeWord(rest, "file")) return std::nullopt;
  // A failed try trims blanks but cuts no word, so the second spelling is tested on the same text.
  if (!consumeWord(rest, "units") && !consumeWord(rest, "单位")) return std::nullopt;
  if (!consumeWord(rest, "=")) return std::nullopt;
  rest = trimmed(rest);
  // Two words after the equals sign make it no header, while a single unknown word still counts as
  // metres.
  if (rest.empty() || rest.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  return modelUnitToMillimetres(rest);
}

}  // namespace orvane::common::models
