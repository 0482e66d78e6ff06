/*
 * Reads a plain-text report of meteor counts by camera into blocks, one for each solar longitude,
 * holding named categories of rows. The parser goes line by line with two pieces of state, the
 * last block and the current category: a block header opens a block and clears the category, a
 * category header selects one, and a camera row is added to it. Lines of no known shape are passed
 * over, but a line of the right shape with an unreadable number throws, naming the source and
 * line. The remaining functions pick the block nearest a longitude and shorten large values for
 * display.
 */
#include "planning/meteors/core/meteor_tally.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "base/number_text.h"
#include "base/text_lines.h"
#include "base/text_trim.h"

namespace orvane::planning {

namespace {

// The lines are matched by hand, in the order of the patterns
//   block:    ^Sol =\s*([0-9.]+)\s*deg
//   category: ^Top 5 by (.+):$            (on the trimmed line)
//   row:      ^\s*([^,]+),\s*(\d+)\s+meteors,\s*TAP =\s*([0-9.]+)\s+km\^2 h,
//             \s*lm_m =\s*([+-]?[0-9.]+)\s*M,\s*rad elev =\s*([+-]?[0-9.]+)\s*deg,
//             \s*rad dist =\s*([+-]?[0-9.]+)\s*deg,\s*ang vel =\s*([+-]?[0-9.]+)\s*deg/s
// rather than with std::regex, whose recursive matcher can exhaust the stack
// on a long line of outside text.

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over one line.
struct Scanner {
  // Borrowed, as are the pieces that number() and integer() return, so the text must outlive them.
  std::string_view line;
  // Must not exceed line.size(), because substr in literal() throws beyond it. The methods keep to
  // this, and a start just after a found comma is at most the size.
  std::size_t at = 0;

  void skipSpaces() {
    while (at < line.size() && isSpace(line[at])) ++at;
  }
  // \s+
  bool spaces() {
    const std::size_t from = at;
    skipSpaces();
    return at > from;
  }
  // Moves only on a full match. Near the end of the line substr is cut short, so the comparison
  // fails without reading past it.
  bool literal(std::string_view text) {
    if (line.substr(at).substr(0, text.size()) != text) return false;
    at += text.size();
    return true;
  }
  // [0-9.]+ (with an optional leading sign when `signed`)
  std::optional<std::string_view> number(bool withSign) {
    const std::size_t from = at;
    if (withSign && at < line.size() && (line[at] == '+' || line[at] == '-')) ++at;
    // Remembers the place after the sign, so that a lone "+" or "-" counts as no number and the
    // cursor goes back to where it was. Text such as "1.2.3" passes here and is refused in
    // readDouble.
    const std::size_t digits = at;
    while (at < line.size() && (isDigit(line[at]) || line[at] == '.')) ++at;
    if (at == digits) {
      at = from;
      return std::nullopt;
    }
    return line.substr(from, at - from);
  }
  // \d+
  std::optional<std::string_view> integer() {
    const std::size_t from = at;
    while (at < line.size() && isDigit(line[at])) ++at;
    if (at == from) return std::nullopt;
    return line.substr(from, at - from);
  }
};

struct Context {
  std::string_view source;
  // Raised before a line is examined, so the first line is reported as 1.
  std::size_t lineNumber = 0;
};

[[noreturn]] void fail(const Context& context, std::string_view what, std::string_view text) {
  throw MeteorTallyFormatError(std::string(context.source) + ": " + std::string(what) + " \"" + std::string(text) +
                               "\" on line " + std::to_string(context.lineNumber));
}

// A decimal of digits and points with an optional sign: "1.5", "+5.1", ".5",
// "1."; "1.2.3" and "." do not read.
double readDouble(const Context& context, std::string_view text) {
  // std::from_chars does not accept a leading plus, so the sign is taken off by hand and applied
  // at the end.
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses partly read text: "1.2.3" stops after "1.2". A lone "." and a value out
  // of range are reported through the error code.
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    fail(context, "Invalid double", text);
  }
  return negative ? -value : value;
}

int readInteger(const Context& context, std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A run of digits too large for int also ends here, so an oversized count stops the parse
  // instead of being cut down or skipped.
  if (error != std::errc() || end != text.data() + text.size()) fail(context, "Invalid integer", text);
  return value;
}

// Must begin at the first column, unlike the other two line shapes, and whatever follows "deg" is
// ignored. "Sol = 139.5 deg" gives 139.5.
std::optional<double> blockHeader(const Context& context, std::string_view line) {
  Scanner scan{line};
  if (!scan.literal("Sol =")) return std::nullopt;
  scan.skipSpaces();
  const std::optional<std::string_view> number = scan.number(false);
  if (!number) return std::nullopt;
  scan.skipSpaces();
  if (!scan.literal("deg")) return std::nullopt;
  return readDouble(context, *number);
}

std::optional<std::string> categoryHeader(std::string_view line) {
  // Trimmed of ASCII blanks only, as the rest of the patterns see white space.
  std::size_t from = 0;
  std::size_t to = line.size();
  while (from < to && isSpace(line[from])) ++from;
  while (to > from && isSpace(line[to - 1])) --to;
  const std::string_view trimmed = line.substr(from, to - from);
  constexpr std::string_view kPrefix = "Top 5 by ";
  // The 2 stands for at least one character of name plus the colon, so "Top 5 by :" is no header.
  // "Top 5 by TAP:" has 13 characters, and 13 − 9 − 1 leaves the three of "TAP".
  if (trimmed.size() < kPrefix.size() + 2 || trimmed.substr(0, kPrefix.size()) != kPrefix || trimmed.back() != ':') {
    return std::nullopt;
  }
  return std::string(trimmed.substr(kPrefix.size(), trimmed.size() - kPrefix.size() - 1));
}

// Works in two stages: first the whole line is matched, then the numbers are converted. A line
// that breaks off halfway is therefore just not a row, and only a complete match can throw.
std::optional<TallyRow> cameraRow(const Context& context, std::string_view line) {
  // ^\s*([^,]+), : the text before the first comma must hold at least one
  // character (white space alone gives an empty station once trimmed).
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos || comma == 0) return std::nullopt;
  Scanner scan{line, comma + 1};
  scan.skipSpaces();
  const auto meteors = scan.integer();
  // The blank after the count is required: "12 meteors," matches and "12meteors," does not.
  if (!meteors || !scan.spaces() || !scan.literal("meteors,")) return std::nullopt;
  scan.skipSpaces();
  if (!scan.literal("TAP =")) return std::nullopt;
  scan.skipSpaces();
  const auto tap = scan.number(false);
  // Shares the cursor by reference, so the calls below must stay in the order in which the fields
  // stand on the line. The comma is part of the unit, and the last field has none.
  if (!tap || !scan.spaces() || !scan.literal("km^2 h,")) return std::nullopt;
  // Each further field: \s*<name> =\s*([+-]?[0-9.]+)\s*<unit>
  const auto field = [&scan](std::string_view name, std::string_view unit) -> std::optional<std::string_view> {
    scan.skipSpaces();
    if (!scan.literal(name)) return std::nullopt;
    scan.skipSpaces();
    const auto number = scan.number(true);
    if (!number) return std::nullopt;
    scan.skipSpaces();
    if (!scan.literal(unit)) return std::nullopt;
    return number;
  };
  const auto magnitude = field("lm_m =", "M,");
  if (!magnitude) return std::nullopt;
  const auto elevation = field("rad elev =", "deg,");
  if (!elevation) return std::nullopt;
  const auto distance = field("rad dist =", "deg,");
  if (!distance) return std::nullopt;
  const auto velocity = field("ang vel =", "deg/s");
  if (!velocity) return std::nullopt;

  TallyRow row;
  row.station = std::string(base::trimmedText(line.substr(0, comma)));
  row.meteors = readInteger(context, *meteors);
  row.tap = readDouble(context, *tap);
  row.limitingMagnitude = readDouble(context, *magnitude);
  row.radiantElevation = readDouble(context, *elevation);
  row.radiantDistance = readDouble(context, *distance);
  row.angularVelocity = readDouble(context, *velocity);
  return row;
}

// The pointer leads into the block's vector, and adding a category can move the entries, so use it
// before the next such addition.
std::vector<TallyRow>* mutableRows(TallyBlock& block, std::string_view category) {
  for (TallyCategory& entry : block.categories) {
    if (entry.first == category) return &entry.second;
  }
  return nullptr;
}

}  // namespace

// Null means that the block has no such category; a category that was announced but got no rows
// gives an empty vector instead. The pointer is good only while the block lives and its categories
// are unchanged.
const std::vector<TallyRow>* TallyBlock::rows(std::string_view category) const {
  for (const TallyCategory& entry : categories) {
    if (entry.first == category) return &entry.second;
  }
  return nullptr;
}

MeteorTally parseMeteorTally(std::string_view text, std::string_view source) {
  MeteorTally tally;
  std::optional<std::string> category;
  Context context{source};
  for (const std::string_view line : base::splitLines(text)) {
    ++context.lineNumber;
    if (const std::optional<double> longitude = blockHeader(context, line)) {
      tally.blocks.push_back({*longitude, {}});
      // Without this, rows that follow a new block header directly would go under the previous
      // block's last category name.
      category.reset();
      continue;
    }
    if (std::optional<std::string> name = categoryHeader(line)) {
      // A category repeated within a block is not added twice; its later rows join the earlier
      // ones. Before the first block the name is only remembered, and the next block header clears
      // it.
      if (!tally.blocks.empty() && !mutableRows(tally.blocks.back(), *name)) {
        tally.blocks.back().categories.push_back({*name, {}});
      }
      category = std::move(name);
      continue;
    }
    // Rows before the first block, or between a block header and its first category, have nowhere
    // to go and are dropped.
    if (tally.blocks.empty() || !category) continue;
    // Looked up afresh for each line instead of being kept, since a pushed block or category may
    // move the vectors it points into.
    std::vector<TallyRow>* rows = mutableRows(tally.blocks.back(), *category);
    if (!rows) continue;
    if (std::optional<TallyRow> row = cameraRow(context, line)) rows->push_back(std::move(*row));
  }
  return tally;
}

std::optional<TallyBlock> nearestTallyBlock(const MeteorTally& tally, double solarLongitude) {
  if (tally.blocks.empty()) return std::nullopt;
  const TallyBlock* best = &tally.blocks.front();
  for (const TallyBlock& block : tally.blocks) {
    // The strict comparison keeps the earlier block on a tie: with blocks at 139 and 141, a
    // longitude of 140 gives 139. The result is a copy, so it does not depend on the tally's
    // lifetime.
    if (std::abs(block.solarLongitude - solarLongitude) < std::abs(best->solarLongitude - solarLongitude)) {
      best = &block;
    }
  }
  return *best;
}

// The largest unit is tested first, and one decimal is kept only where few digits stand before the
// point: 1234567 gives "1.2M", 45600 "46k", 1234 "1.2k" and 950 "950".
std::string formatTap(double value) {
  if (value >= 1e6) return base::fixedTextTiesAway(value / 1e6, 1) + "M";
  if (value >= 1e4) return base::fixedTextTiesAway(value / 1e3, 0) + "k";
  if (value >= 1e3) return base::fixedTextTiesAway(value / 1e3, 1) + "k";
  return base::fixedTextTiesAway(value, 0);
}

}  // namespace orvane::planning
