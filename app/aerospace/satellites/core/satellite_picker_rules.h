#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/satellites/core/satellite_entry.h"
#include "aerospace/satellites/core/tle_record.h"

namespace orvane::aerospace {

// At most this many satellites are ticked across all categories.
inline constexpr std::size_t kMaxPickedSatellites = 3;

// The ticked satellites keyed by catalogue number in the order they were
// first ticked; a key that is put again keeps its place.
class PickerSelection {
 public:
  PickerSelection() = default;
  // From a starting list (a later duplicate overwrites the value, keeping
  // the first position).
  explicit PickerSelection(const std::vector<SatelliteCatalogEntry>& start);

  bool contains(std::int64_t number) const;
  const SatelliteCatalogEntry* find(std::int64_t number) const;
  std::size_t size() const { return entries_.size(); }
  const std::vector<SatelliteCatalogEntry>& values() const { return entries_; }
  // Puts the entry under its number (in place when known, else at the end).
  void put(SatelliteCatalogEntry entry);
  void remove(std::int64_t number);
  // Ticks or unticks a listed entry. Ticking a new one while the limit is
  // reached changes nothing and gives false.
  bool toggle(const SatelliteEntry& entry, bool ticked);

 private:
  std::vector<SatelliteCatalogEntry> entries_;
};

// The default choice: the ISS and the Chinese station.
std::vector<SatelliteCatalogEntry> defaultPickerSelection();

// The entries whose lower-case name contains the trimmed lower-case query or
// whose catalogue number in decimal contains it, in listing order; all of
// them for an empty query.
std::vector<SatelliteEntry> filterSatelliteEntries(const std::vector<SatelliteEntry>& entries, std::string_view query);

// The row detail of a listing entry.
struct SatelliteRowDetail {
  enum class Kind { plain, trainMember, trainRepresentative };
  Kind kind = Kind::plain;
  // plain: "<category> · NORAD <id>"; member: "<train> · NORAD <id>";
  // representative: the train label.
  std::string firstLine;
  // Members with a spread test: "(0.42° / 12.60° / 31 satellites)".
  std::optional<std::string> dispersionLine;
  // Members with a spread test: "Dispersed" or "Not dispersed".
  std::optional<std::string> dispersedLine;
};
SatelliteRowDetail satelliteRowDetail(const SatelliteEntry& entry, const std::string& categoryLabel);

// The stored list with the new sets merged in: every stored set whose number
// is among the new ones or equals `replacedNumber` goes, then the new sets
// follow, indexed by number (a later one of a number wins) in the order their
// numbers first appeared.
std::vector<CustomTle> mergeCustomTleList(const std::vector<CustomTle>& stored, const std::vector<CustomTle>& added,
                                          std::optional<std::int64_t> replacedNumber);
// The stored list without the sets of catalogue number `number`.
std::vector<CustomTle> removeCustomTlesNumbered(const std::vector<CustomTle>& stored, std::int64_t number);

// The app-wide choice after renaming the custom entries whose numbers the
// new sets carry; none when nothing was replaced.
std::optional<std::vector<SatelliteCatalogEntry>> renamedCustomSelection(
    const std::vector<SatelliteCatalogEntry>& selection, const std::vector<CustomTle>& sets);
// The choice with every custom entry of `oldNumber` replaced by the new set;
// none when there is no such entry.
std::optional<std::vector<SatelliteCatalogEntry>> replacedCustomSelection(
    const std::vector<SatelliteCatalogEntry>& selection, std::int64_t oldNumber, const CustomTle& replacement);
// The choice without the entries the predicate holds for; none when nothing went.
std::optional<std::vector<SatelliteCatalogEntry>> prunedSelection(
    const std::vector<SatelliteCatalogEntry>& selection,
    const std::function<bool(const SatelliteCatalogEntry&)>& predicate);

}  // namespace orvane::aerospace
