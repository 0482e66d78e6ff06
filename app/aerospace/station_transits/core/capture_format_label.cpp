/*
 * Shortens a capture format text to a label, preferring a file extension over the first word;
 * "Video (*.ser)" gives "SER".
 */
#include "aerospace/station_transits/core/capture_format_label.h"

#include <cctype>
#include <regex>

namespace orvane::aerospace {
namespace {

std::string upper(std::string text) {
  // The cast matters because std::toupper is undefined for negative char values other than EOF.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string captureFormatLabel(std::string_view format) {
  static const std::regex kExtension(R"(\*\.([A-Za-z0-9]+))");
  const std::string text(format);
  std::smatch match;
  if (std::regex_search(text, match, kExtension)) return upper(match[1].str());
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t begin = 0;
  while (begin < text.size() && isSpace(text[begin])) ++begin;
  // For blank text begin already equals the size, so the substring below is empty.
  std::size_t end = begin;
  while (end < text.size() && !isSpace(text[end])) ++end;
  return upper(text.substr(begin, end - begin));
}

}  // namespace orvane::aerospace
