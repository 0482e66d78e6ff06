/*
 * Reads two-line element sets out of plain text, then filters them by catalogue number or picks
 * the one nearest in time. Parsing recognises lines only by how they begin; the number and the
 * epoch are read from fixed columns later, when asked for. Unreadable fields therefore show up
 * there, as -1, as a skipped set or as an exception, and not in parseElementSets.
 */
#include "aerospace/satellites/core/archived_element_sets.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace orvane::aerospace {
namespace {

// Stripping "\r" here is what makes CRLF text work, as lines are split at "\n" alone.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool isLine(std::string_view line, char number) {
  return line.size() >= 2 && line[0] == number && line[1] == ' ';
}

// Reads the epoch, or nothing when the field is short or malformed. "24061.50000000" gives year 24
// and day 61.5, so 60.5 days after 1 January 2024: 1 March 2024, 12:00 UTC.
std::optional<ElementSetTime> readEpoch(const ElementSet& set) {
  if (set.line1.size() < 32) return std::nullopt;
  const std::string_view field = trimmed(std::string_view(set.line1).substr(18, 14));
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be one number. The negated comparison also turns away NaN, which
  // from_chars accepts and `value < 0` would let through.
  if (error != std::errc{} || end != field.data() + field.size() || !(value >= 0) || value >= 100000) {
    return std::nullopt;
  }
  const int twoDigitYear = static_cast<int>(value / 1000);
  const double dayOfYear = value - twoDigitYear * 1000.0;
  // Day 1.0 is midnight at the start of 1 January, and day 366 of a leap year runs up to just
  // below 367.
  if (dayOfYear < 1 || dayOfYear >= 367) return std::nullopt;
  // 57 becomes 2057 and 58 becomes 1958.
  const int year = twoDigitYear + (twoDigitYear < 58 ? 2000 : 1900);
  using namespace std::chrono;
  const sys_days newYear{std::chrono::year{year} / January / 1};
  const auto offset = microseconds(std::llround((dayOfYear - 1) * 86400e6));
  return ElementSetTime(newYear) + offset;
}

}  // namespace

std::set<int> selectedSatelliteNumbers(const std::set<int>& selected) {
  return selected.empty() ? kDefaultSatelliteNumbers : selected;
}

// The set iterates in ascending order, so equal selections give equal keys. Picking exactly the
// default stations gives "25544,48274", not "default".
std::string satelliteSelectionKey(const std::set<int>& selected) {
  if (selected.empty()) return "default";
  std::string key;
  for (const int number : selected) {
    if (!key.empty()) key += ',';
    key += std::to_string(number);
  }
  return key;
}

std::vector<ElementSet> parseElementSets(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    if (!line.empty()) lines.push_back(line);
    // A last line without a line end has to stop here: npos + 1 wraps to 0, so the loop would
    // never advance.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  std::vector<ElementSet> sets;
  // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (!isLine(lines[i], '1') || !isLine(lines[i + 1], '2')) continue;
    // The name line is optional in the wider format family; without one the
    // set is named by its line 1.
    const bool named = i > 0 && !isLine(lines[i - 1], '1') && !isLine(lines[i - 1], '2');
    sets.push_back({std::string(named ? lines[i - 1] : std::string_view{}), std::string(lines[i]),
                    std::string(lines[i + 1])});
    ++i;
  }
  return sets;
}

int elementSetCatalogNumber(const ElementSet& set) {
  if (set.line1.size() < 7) return -1;
  const std::string_view field = trimmed(std::string_view(set.line1).substr(2, 5));
  int number = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
  // A field with a letter in it, such as "T0001", also ends up here as -1.
  if (field.empty() || error != std::errc{} || end != field.data() + field.size()) return -1;
  return number;
}

ElementSetTime elementSetEpoch(const ElementSet& set) {
  const std::optional<ElementSetTime> epoch = readEpoch(set);
  if (!epoch) throw std::invalid_argument("element set \"" + set.name + "\": unreadable epoch");
  return *epoch;
}

// The result refers into `sets`, so the vector must outlive it.
const ElementSet& nearestEpochElementSet(const std::vector<ElementSet>& sets, ElementSetTime time) {
  const ElementSet* best = nullptr;
  std::chrono::microseconds bestDistance{};
  for (const ElementSet& set : sets) {
    const std::optional<ElementSetTime> epoch = readEpoch(set);
    if (!epoch) continue;
    const auto distance = *epoch > time ? *epoch - time : time - *epoch;
    // The strict comparison keeps the first of two equally near sets.
    if (!best || distance < bestDistance) {
      best = &set;
      bestDistance = distance;
    }
  }
  if (!best) throw std::invalid_argument("no element set with a readable epoch");
  return *best;
}

std::vector<std::array<std::string, 3>> selectArchivedElementLines(std::string_view archiveText,
                                                                   const std::set<int>& numbers) {
  std::vector<std::array<std::string, 3>> kept;
  for (ElementSet& set : parseElementSets(archiveText)) {
    // The number is read before line1 is moved away below.
    if (!numbers.contains(elementSetCatalogNumber(set))) continue;
    kept.push_back({std::move(set.name), std::move(set.line1), std::move(set.line2)});
  }
  return kept;
}

}  // namespace orvane::aerospace
