/*
 * Reads the length unit that a model text declares and gives it as millimetres.
 * parseModelFileUnitsHeader narrows a view of the line piece by piece, each consumeWord call
 * eating one expected word, and hands what follows the equals sign to modelUnitToMillimetres,
 * which looks it up in a fixed table.
 */
#include "user_data/model_builder/core/model_file_units.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace orvane::user_data {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Removes a leading word (compared lower-cased) and the blanks after it.
bool consumeWord(std::string_view& text, std::string_view word) {
  // On a mismatch the view is left untouched, so the caller can try another spelling on the same
  // text. No blank is required after the word, so "#fileunits=mm" is read too.
  if (text.size() < word.size() || lower(text.substr(0, word.size())) != word) return false;
  text = trimmed(text.substr(word.size()));
  return true;
}

}  // namespace

double modelUnitToMillimetres(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, double>, 24> kUnits = {{
      {"mm", 1},        {"millimeter", 1},   {"millimeters", 1},    {"\xE6\xAF\xAB\xE7\xB1\xB3", 1},  // 毫米
      {"cm", 10},       {"centimeter", 10},  {"centimeters", 10},   {"\xE5\x8E\x98\xE7\xB1\xB3", 10},  // 厘米
      {"m", 1000},      {"meter", 1000},     {"meters", 1000},      {"\xE7\xB1\xB3", 1000},            // 米
      {"in", 25.4},     {"inch", 25.4},      {"inches", 25.4},      {"\xE8\x8B\xB1\xE5\xAF\xB8", 25.4},  // 英寸
      {"ft", 304.8},    {"foot", 304.8},     {"feet", 304.8},       {"\xE8\x8B\xB1\xE5\xB0\xBA", 304.8},  // 英尺
      {"yd", 914.4},    {"yard", 914.4},     {"yards", 914.4},      {"\xE7\xA0\x81", 914.4},            // 码
  }};
  const std::string key = lower(word);
  for (const auto& [name, millimetres] : kUnits) {
    if (name == key) return millimetres;
  }
  return 1000;
}

std::optional<double> parseModelFileUnitsHeader(std::string_view line) {
  std::string_view text = trimmed(line);
  // The length check matters for "***", which both starts and ends with "**" although the two
  // overlap; size() - 4 would then wrap around.
  if (text.starts_with("**") && text.ends_with("**") && text.size() >= 4) {
    text = trimmed(text.substr(2, text.size() - 4));
  }
  if (!text.starts_with('#')) return std::nullopt;
  text = trimmed(text.substr(1));
  if (!consumeWord(text, "file")) return std::nullopt;
  if (!consumeWord(text, "units") && !consumeWord(text, "\xE5\x8D\x95\xE4\xBD\x8D")) return std::nullopt;  // 单位
  if (!text.starts_with('=')) return std::nullopt;
  text = trimmed(text.substr(1));
  // The word ends at the first space or tab, so "# file units = ft approx" gives 304.8. Without a
  // blank, end is npos and the whole remainder is taken.
  const std::size_t end = text.find_first_of(" \t");
  const std::string_view word = text.substr(0, end);
  if (word.empty()) return std::nullopt;
  return modelUnitToMillimetres(word);
}

}  // namespace orvane::user_data
