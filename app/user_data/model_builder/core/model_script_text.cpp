/*
 * Holds the text helpers for model scripts: one direction writes a number, the other splits a line
 * into tokens and reads the unit it declares. The unit reader takes the line together with its
 * tokens, so a caller splits each line once and passes both on.
 */
#include "user_data/model_builder/core/model_script_text.h"

#include <cmath>
#include <cstdio>

#include "common/models/core/model_units.h"

namespace orvane::user_data {

std::string formatModelNumber(double value) {
  char buffer[64];
  if (value == std::round(value)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    const std::string whole = buffer;
    // Negative zero and whole results alike come through here; "-0" loses its sign.
    return whole == "-0" ? "0" : whole;
  }
  std::snprintf(buffer, sizeof buffer, std::fabs(value) >= 1 ? "%.3f" : "%.6f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  // Zeros go before the point, so 19.9999 becomes "20.000", "20." and then "20", its own zero
  // kept.
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::optional<double> readModelUnitLine(std::string_view line, const std::vector<std::string>& tokens) {
  // The header is tried first because its first token is "#", which the token test below would
  // refuse.
  if (const auto header = common::parseModelFileUnitsHeader(line)) return header;
  if (tokens.size() >= 2 && (tokens[0] == "unit" || tokens[0] == "units")) {
    return common::modelUnitToMillimetres(tokens[1]);
  }
  return std::nullopt;
}

std::vector<std::string> modelLineTokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    if (i > start) tokens.emplace_back(line.substr(start, i - start));
  }
  return tokens;
}

}  // namespace orvane::user_data
