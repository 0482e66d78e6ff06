/*
 * Holds the rules for choosing satellites: the ticked selection, the text search, the detail lines
 * of a row and the upkeep of custom element sets. The catalogue number is the identity throughout,
 * and lists are searched linearly so that their order survives. The list functions leave their
 * inputs alone and return new lists. Those that update a selection return none when nothing was
 * replaced or dropped, which lets a caller tell a change from no change.
 */
#include "aerospace/satellites/core/satellite_picker_rules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace orvane::aerospace {

namespace {

std::string lower(std::string_view text) {
  std::string result(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which the
  // bytes of UTF-8 text can be where char is signed.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  // Text of white space alone ends here, since the substr below needs a real first position.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return std::string(text.substr(first, last - first + 1));
}

std::string degrees2(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f°", value);
  return text;
}

// The sets indexed by number, a later one winning, in first-appearance order.
std::vector<CustomTle> indexedByNumber(const std::vector<CustomTle>& sets) {
  std::vector<std::int64_t> order;
  std::map<std::int64_t, CustomTle> byNumber;
  for (const CustomTle& set : sets) {
    const std::int64_t number = tleCatalogNumber(set.tle);
    // The number is noted only at its first appearance, while the map entry is overwritten each
    // time. Sets numbered 5, 7, 5 therefore give the last 5 followed by 7.
    if (!byNumber.contains(number)) order.push_back(number);
    byNumber[number] = set;
  }
  std::vector<CustomTle> result;
  for (std::int64_t number : order) result.push_back(byNumber.at(number));
  return result;
}

}  // namespace

// Going through put removes duplicates, but put does not check the limit; only toggle does.
PickerSelection::PickerSelection(const std::vector<SatelliteCatalogEntry>& start) {
  for (const SatelliteCatalogEntry& entry : start) put(entry);
}

bool PickerSelection::contains(std::int64_t number) const { return find(number) != nullptr; }

// The pointer leads into the selection's own vector, so a later put or remove can leave it
// dangling or showing another entry. Use it before changing the selection.
const SatelliteCatalogEntry* PickerSelection::find(std::int64_t number) const {
  for (const SatelliteCatalogEntry& entry : entries_) {
    if (entry.catalogNumber == number) return &entry;
  }
  return nullptr;
}

void PickerSelection::put(SatelliteCatalogEntry entry) {
  for (SatelliteCatalogEntry& known : entries_) {
    if (known.catalogNumber == entry.catalogNumber) {
      known = std::move(entry);
      return;
    }
  }
  entries_.push_back(std::move(entry));
}

void PickerSelection::remove(std::int64_t number) {
  std::erase_if(entries_, [number](const SatelliteCatalogEntry& e) { return e.catalogNumber == number; });
}

// Unticking succeeds even for a number that is not in the selection.
bool PickerSelection::toggle(const SatelliteEntry& entry, bool ticked) {
  if (!ticked) {
    remove(entry.catalogueId);
    return true;
  }
  // The limit stops new numbers only. With three picked, ticking one of them again passes and
  // refreshes its name and group in place.
  if (!contains(entry.catalogueId) && entries_.size() >= kMaxPickedSatellites) return false;
  // The source becomes the group key, so an entry from the custom listing carries the "custom" key
  // that the renaming functions below look for.
  put({.catalogNumber = entry.catalogueId, .name = entry.name, .groupKey = entry.source});
  return true;
}

std::vector<SatelliteCatalogEntry> defaultPickerSelection() {
  return {{.catalogNumber = 25544, .name = "ISS", .groupKey = "stations"},
          {.catalogNumber = 48274, .name = "CSS", .groupKey = "stations"}};
}

std::vector<SatelliteEntry> filterSatelliteEntries(const std::vector<SatelliteEntry>& entries, std::string_view query) {
  const std::string q = lower(trimmed(query));
  if (q.empty()) return entries;
  std::vector<SatelliteEntry> found;
  for (const SatelliteEntry& entry : entries) {
    // The number is matched as text anywhere in its digits, so "554" finds 25544.
    if (lower(entry.name).find(q) != std::string::npos ||
        std::to_string(entry.catalogueId).find(q) != std::string::npos) {
      found.push_back(entry);
    }
  }
  return found;
}

SatelliteRowDetail satelliteRowDetail(const SatelliteEntry& entry, const std::string& categoryLabel) {
  SatelliteRowDetail detail;
  // A train entry without a label falls through to the plain form at the end, which also keeps the
  // dereferences below valid.
  if (entry.source == "starlink-trains" && entry.trainLabel) {
    if (entry.isTrainRepresentative) {
      detail.kind = SatelliteRowDetail::Kind::trainRepresentative;
      detail.firstLine = *entry.trainLabel;
      return detail;
    }
    detail.kind = SatelliteRowDetail::Kind::trainMember;
    detail.firstLine = *entry.trainLabel + " · NORAD " + std::to_string(entry.catalogueId);
    // Without a spread test both optional lines stay empty and the member shows its first line
    // alone.
    if (entry.trainDispersion) {
      const TrainDispersion& d = *entry.trainDispersion;
      detail.dispersionLine = "(" + degrees2(d.averageSeparation) + " / " + degrees2(d.totalSeparation) + " / " +
                              std::to_string(d.pointCount) + " satellites)";
      detail.dispersedLine = d.dispersed ? "Dispersed" : "Not dispersed";
    }
    return detail;
  }
  detail.firstLine = categoryLabel + " · NORAD " + std::to_string(entry.catalogueId);
  return detail;
}

std::vector<CustomTle> mergeCustomTleList(const std::vector<CustomTle>& stored, const std::vector<CustomTle>& added,
                                          std::optional<std::int64_t> replacedNumber) {
  // Indexing first means the appended sets hold no number twice, whatever the input repeats.
  const std::vector<CustomTle> indexed = indexedByNumber(added);
  std::vector<CustomTle> result;
  for (const CustomTle& set : stored) {
    const std::int64_t number = tleCatalogNumber(set.tle);
    const bool replaced = std::any_of(indexed.begin(), indexed.end(),
                                      [&](const CustomTle& n) { return tleCatalogNumber(n.tle) == number; });
    // With no replacedNumber the comparison with an empty optional is true, so only the new
    // numbers decide. Stored 1, 2, 3 with a new 2 and replacedNumber 3 gives 1 and then the new 2.
    if (!replaced && number != replacedNumber) result.push_back(set);
  }
  result.insert(result.end(), indexed.begin(), indexed.end());
  return result;
}

std::vector<CustomTle> removeCustomTlesNumbered(const std::vector<CustomTle>& stored, std::int64_t number) {
  std::vector<CustomTle> result;
  for (const CustomTle& set : stored) {
    if (tleCatalogNumber(set.tle) != number) result.push_back(set);
  }
  return result;
}

std::optional<std::vector<SatelliteCatalogEntry>> renamedCustomSelection(
    const std::vector<SatelliteCatalogEntry>& selection, const std::vector<CustomTle>& sets) {
  const std::vector<CustomTle> indexed = indexedByNumber(sets);
  std::vector<SatelliteCatalogEntry> result = selection;
  bool replaced = false;
  for (SatelliteCatalogEntry& entry : result) {
    // Entries of other groups keep their names even when a custom set carries the same number.
    if (entry.groupKey != "custom") continue;
    for (const CustomTle& set : indexed) {
      // The indexed list has one set per number, so at most one matches; a match counts as
      // replaced even if the name stays the same.
      if (tleCatalogNumber(set.tle) == entry.catalogNumber) {
        entry = {.catalogNumber = entry.catalogNumber, .name = set.tle.name, .groupKey = "custom"};
        replaced = true;
      }
    }
  }
  if (!replaced) return std::nullopt;
  return result;
}

std::optional<std::vector<SatelliteCatalogEntry>> replacedCustomSelection(
    const std::vector<SatelliteCatalogEntry>& selection, std::int64_t oldNumber, const CustomTle& replacement) {
  std::vector<SatelliteCatalogEntry> result = selection;
  bool replaced = false;
  for (SatelliteCatalogEntry& entry : result) {
    if (entry.groupKey == "custom" && entry.catalogNumber == oldNumber) {
      // The number may change here along with the name, while the entry keeps its position in the
      // selection.
      entry = {.catalogNumber = tleCatalogNumber(replacement.tle), .name = replacement.tle.name, .groupKey = "custom"};
      replaced = true;
    }
  }
  if (!replaced) return std::nullopt;
  return result;
}

std::optional<std::vector<SatelliteCatalogEntry>> prunedSelection(
    const std::vector<SatelliteCatalogEntry>& selection,
    const std::function<bool(const SatelliteCatalogEntry&)>& predicate) {
  std::vector<SatelliteCatalogEntry> kept;
  for (const SatelliteCatalogEntry& entry : selection) {
    // The predicate names what goes, not what stays.
    if (!predicate(entry)) kept.push_back(entry);
  }
  // Entries are only ever dropped, so an equal size proves that the list is unchanged.
  if (kept.size() == selection.size()) return std::nullopt;
  return kept;
}

}  // namespace orvane::aerospace
