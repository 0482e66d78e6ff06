#include "home/sky_search/core/celestial_search_index.h"

#include <algorithm>

namespace orvane::home {

bool celestialScoreBetter(const CelestialMatchScore& a, const CelestialMatchScore& b) {
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.rank != b.rank) return a.rank < b.rank;
  if (a.kind == CelestialMatchKind::related) return a.distance < b.distance;
  return false;
}

CelestialSearchIndex::CelestialSearchIndex(std::vector<CelestialCatalogueEntry> catalogue, EntryOrder order,
                                           NameCursorFactory names)
    : catalogue_(std::move(catalogue)), order_(std::move(order)), names_(std::move(names)) {}

bool CelestialSearchIndex::step(std::string_view locale) {
  if (!sortedReady_) {
    sorted_ = catalogue_;
    if (order_) std::stable_sort(sorted_.begin(), sorted_.end(), order_);
    sortedReady_ = true;
  }
  const std::size_t end = std::min(sorted_.size(), nameIndex_.size() + kStepSize);
  for (std::size_t i = nameIndex_.size(); i < end; ++i) {
    std::string joined;
    for (const std::string& name : sorted_[i].names) {
      if (!joined.empty()) joined += ' ';
      joined += name;
    }
    nameIndex_.push_back({std::move(joined), i, sorted_[i].id});
  }

  const std::string key(locale);
  auto table = locales_.find(key);
  if (table == locales_.end()) {
    LocaleTable fresh;
    if (names_) fresh.cursor = names_(locale);
    table = locales_.emplace(key, std::move(fresh)).first;
  }
  if (!completeLocales_.contains(key)) {
    for (std::size_t taken = 0; taken < kStepSize; ++taken) {
      std::optional<LocalizedCelestialName> next =
          table->second.cursor ? table->second.cursor() : std::optional<LocalizedCelestialName>{};
      if (!next) {
        completeLocales_.insert(key);
        break;
      }
      table->second.items.push_back(std::move(*next));
    }
  }
  return nameIndex_.size() >= sorted_.size() && completeLocales_.contains(key);
}

const std::vector<LocalizedCelestialName>& CelestialSearchIndex::localizedNames(std::string_view locale) const {
  static const std::vector<LocalizedCelestialName> kNone;
  const auto found = locales_.find(locale);
  return found == locales_.end() ? kNone : found->second.items;
}

}  // namespace orvane::home
