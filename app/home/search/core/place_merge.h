#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "home/search/core/place_candidate.h"

namespace orvane::home {

// Great-circle distance in km on a sphere of diameter 12742 km (haversine).
double placeDistanceKm(const common::GeoPoint& a, const common::GeoPoint& b);

// How well any of `names` matches the query: 3 when a name equals the query
// but for case and punctuation, else at least 2.6 for an equal folded name,
// 1.6 for one that starts with the folded query, 1.0 for one that contains
// it, otherwise 0.5 (also for a query that folds to nothing).
double placeTextScore(std::string_view query, const std::vector<std::string>& names);

// One place of a merged search: the best candidate seen for it and the
// folded names of every candidate merged into it.
struct MergedPlaceEntry {
  PlaceCandidate best{};
  double score = 0;
  int sequence = 0;  // order of creation, from 0
  std::set<std::string> nameKeys{};
};

// The ranked, de-duplicated list of one merged search. Entries already
// delivered (frozen) keep their positions and best candidates; later places
// are ranked behind them.
class PlaceMerge {
 public:
  PlaceMerge(std::string_view query, std::optional<common::GeoPoint> bias);

  // Merges one provider's answer, candidate by candidate in its order, then
  // re-ranks the entries that were not delivered yet.
  void mergeCandidates(const std::vector<PlaceCandidate>& candidates);

  // The best result of every entry, in entry order.
  std::vector<PlaceResult> results() const;

  // Marks every entry as delivered.
  void freeze() { frozenCount_ = entries_.size(); }

  const std::vector<MergedPlaceEntry>& entries() const { return entries_; }
  std::size_t frozenCount() const { return frozenCount_; }

 private:
  double totalScore(const PlaceCandidate& candidate, const std::vector<std::string>& names,
                    const std::vector<std::string>& foldedNames) const;

  std::string foldedQuery_;
  std::string compactQuery_;
  std::optional<common::GeoPoint> bias_;
  std::vector<MergedPlaceEntry> entries_;
  std::size_t frozenCount_ = 0;
  int nextSequence_ = 0;
};

}  // namespace orvane::home
