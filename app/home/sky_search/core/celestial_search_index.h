#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

// How a celestial result matched the query, best first.
enum class CelestialMatchKind { exact, alias, prefix, contains, related };

// The score of one match: kind, then rank, then (for related matches only)
// distance; lower is better.
struct CelestialMatchScore {
  CelestialMatchKind kind = CelestialMatchKind::related;
  int rank = 0;
  double distance = 0;
};
// Whether `a` is a strictly better score than `b`.
bool celestialScoreBetter(const CelestialMatchScore& a, const CelestialMatchScore& b);

// One result offered by the celestial search.
struct CelestialSearchResult {
  std::string id;
  std::string title;
  bool operator==(const CelestialSearchResult&) const = default;
};

// A deep-sky catalogue entry as the index keeps it.
struct CelestialCatalogueEntry {
  std::string id;
  std::vector<std::string> names;
};

// One localised name of a catalogue entry.
struct LocalizedCelestialName {
  std::string id;
  std::string name;
};

// The catalogue indexed a step at a time, so that one step of work stays
// short. The name tables of the locales are read through cursors that give
// the next item or none once exhausted.
class CelestialSearchIndex {
 public:
  using EntryOrder = std::function<bool(const CelestialCatalogueEntry&, const CelestialCatalogueEntry&)>;
  using NameCursorFactory = std::function<std::function<std::optional<LocalizedCelestialName>()>(std::string_view locale)>;

  // Entries and names taken per step.
  static constexpr std::size_t kStepSize = 100;

  // An empty index: no catalogue entries and no name tables.
  CelestialSearchIndex() = default;
  CelestialSearchIndex(std::vector<CelestialCatalogueEntry> catalogue, EntryOrder order, NameCursorFactory names);

  // Indexes up to kStepSize more entries and kStepSize more names of the
  // locale; true once every entry and the locale's whole table are indexed.
  bool step(std::string_view locale);

  struct NameRecord {
    std::string names;  // the entry's names joined with " "
    std::size_t entry = 0;  // in sortedEntries()
    std::string id;
  };
  const std::vector<NameRecord>& nameIndex() const { return nameIndex_; }
  const std::vector<CelestialCatalogueEntry>& sortedEntries() const { return sorted_; }
  // The names of `locale` indexed so far (empty for an unknown locale).
  const std::vector<LocalizedCelestialName>& localizedNames(std::string_view locale) const;
  bool isLocaleComplete(std::string_view locale) const { return completeLocales_.contains(std::string(locale)); }

 private:
  struct LocaleTable {
    std::vector<LocalizedCelestialName> items;
    std::function<std::optional<LocalizedCelestialName>()> cursor;
  };

  std::vector<CelestialCatalogueEntry> catalogue_;
  EntryOrder order_;
  NameCursorFactory names_;
  bool sortedReady_ = false;
  std::vector<CelestialCatalogueEntry> sorted_;
  std::vector<NameRecord> nameIndex_;
  std::map<std::string, LocaleTable, std::less<>> locales_;
  std::set<std::string> completeLocales_;
};

// What a query of the index answers: its results and each result's score.
struct CelestialQueryAnswer {
  std::vector<CelestialSearchResult> results;
  std::map<std::string, CelestialMatchScore> scores;  // by result id
};
using CelestialQuery =
    std::function<CelestialQueryAnswer(const CelestialSearchIndex& index, std::string_view query, std::string_view locale)>;

}  // namespace orvane::home
