/*
 * Splits a control line into words and turns single words into numbers or lists, reporting bad
 * input as std::invalid_argument.
 */
#include "support/devices/ptp_camera_sim/sim_control_words.h"

#include <sstream>
#include <stdexcept>

namespace orvane::testing::devices {

std::vector<std::string> splitControlWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

namespace {

std::int64_t parseNumber(const std::string& text) {
  std::size_t used = 0;
  std::int64_t value = 0;
  try {
    // Base 0 takes the base from the prefix: "0x10" is 16 and "010" is octal 8. The catch of
    // std::logic_error covers text that is no number and numbers out of range.
    value = std::stoll(text, &used, 0);
  } catch (const std::logic_error&) {
    throw std::invalid_argument("not a number: " + text);
  }
  // stoll stops at the first character it cannot use, so without this check "12ab" would pass as
  // 12.
  if (used != text.size()) throw std::invalid_argument("not a number: " + text);
  return value;
}

}  // namespace

std::int64_t controlNumber(const std::vector<std::string>& words, std::size_t index) {
  if (index >= words.size()) throw std::invalid_argument("argument " + std::to_string(index) + " missing");
  return parseNumber(words[index]);
}

std::vector<std::int64_t> controlNumberList(const std::vector<std::string>& words, std::size_t index) {
  if (index >= words.size()) throw std::invalid_argument("argument " + std::to_string(index) + " missing");
  std::vector<std::int64_t> values;
  if (words[index] == "-") return values;
  std::istringstream in(words[index]);
  for (std::string item; std::getline(in, item, ',');) values.push_back(parseNumber(item));
  return values;
}

}  // namespace orvane::testing::devices
