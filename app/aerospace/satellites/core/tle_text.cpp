/*
 * Cuts element-set text into records. All readers start from prepareTleLines; the list and block
 * readers then group its lines, rejoin each group with line feeds and pass it to parseTle, which
 * builds the record and has readTleElements fill in the numbers. Preparing a rejoined group again
 * changes nothing, because its lines are already trimmed and non-blank. One bad set throws out of
 * the whole call, so no partial list is returned.
 */
#include "aerospace/satellites/core/tle_text.h"

#include <string>

#include "base/text_trim.h"

namespace orvane::aerospace {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string joinedLines(const std::vector<std::string>& lines, std::size_t first, std::size_t count) {
  std::string text;
  for (std::size_t i = first; i < first + count; ++i) {
    if (i > first) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace

std::vector<std::string> prepareTleLines(std::string_view text, bool dropByteOrderMark) {
  std::string plain;
  plain.reserve(text.size());
  for (const char c : text) {
    // A carriage return is deleted, not treated as a line break: "a\rb" becomes the single line
    // "ab".
    if (c != '\r') plain += c;
  }
  std::vector<std::string> lines;
  std::string_view rest = plain;
  while (true) {
    const std::size_t feed = rest.find('\n');
    std::string line(rest.substr(0, feed));
    // Every mark goes: a line that kept one would read differently once
    // stored and read again.
    if (dropByteOrderMark) {
      for (std::size_t mark = line.find(kByteOrderMark); mark != std::string::npos; mark = line.find(kByteOrderMark, mark)) {
        line.erase(mark, kByteOrderMark.size());
      }
    }
    // Leading blanks stay, since the element columns are counted from the start of the line.
    if (!base::trimmedText(line).empty()) lines.emplace_back(base::trimmedTextEnd(line));
    // The last piece is stored before this test, so text without a final line feed keeps its last
    // line.
    if (feed == std::string_view::npos) break;
    rest.remove_prefix(feed + 1);
  }
  return lines;
}

std::string cleanTleName(std::string_view line) {
  if (line.starts_with("0 ")) line.remove_prefix(2);
  return std::string(base::trimmedText(line));
}

TleRecord parseTle(std::string_view text) {
  const std::vector<std::string> lines = prepareTleLines(text);
  if (lines.size() != 2 && lines.size() != 3) {
    throw TleFormatError("Expected 2 or 3 TLE lines, found " + std::to_string(lines.size()));
  }
  TleRecord record;
  record.name = lines.size() == 3 ? cleanTleName(lines[0]) : std::string("<No Name>");
  // Counting from the end finds the element lines with or without a name line before them.
  record.line1 = lines[lines.size() - 2];
  record.line2 = lines[lines.size() - 1];
  record.elements = readTleElements(joinedLines(lines, 0, lines.size()));
  return record;
}

std::vector<TleRecord> parseTleList(std::string_view text) {
  const std::vector<std::string> lines = prepareTleLines(text);
  std::vector<TleRecord> records;
  std::size_t at = 0;
  while (at < lines.size()) {
    // Only the "1 " prefix marks an unnamed set; any other line is taken as a name. For name, 1,
    // 2, 1, 2 the position runs 0, 3, 5.
    if (lines[at].starts_with("1 ")) {
      if (at + 1 >= lines.size()) throw TleFormatError("TLE line 1 missing matching line 2");
      records.push_back(parseTle(joinedLines(lines, at, 2)));
      at += 2;
    } else {
      if (at + 2 >= lines.size()) throw TleFormatError("Named TLE missing line 1 or line 2");
      records.push_back(parseTle(joinedLines(lines, at, 3)));
      at += 3;
    }
  }
  return records;
}

std::vector<CustomTle> parseThreeLineTleBlocks(std::string_view text) {
  const std::vector<std::string> lines = prepareTleLines(text, true);
  if (lines.empty() || lines.size() % 3 != 0) throw TleFormatError("Expected complete three-line TLE blocks");
  std::vector<CustomTle> blocks;
  for (std::size_t at = 0; at < lines.size(); at += 3) {
    if (base::trimmedText(lines[at]).empty() || !lines[at + 1].starts_with("1 ") || !lines[at + 2].starts_with("2 ")) {
      throw TleFormatError("Invalid three-line TLE block at line " + std::to_string(at + 1));
    }
    blocks.push_back(CustomTle{parseTle(joinedLines(lines, at, 3))});
  }
  return blocks;
}

CustomTle parseSingleThreeLineTle(std::string_view text) {
  std::vector<CustomTle> blocks = parseThreeLineTleBlocks(text);
  // Empty text has already thrown above, so this refuses two or more blocks.
  if (blocks.size() != 1) throw TleFormatError("Expected exactly one three-line TLE");
  return std::move(blocks.front());
}

}  // namespace orvane::aerospace
