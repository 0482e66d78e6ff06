/*
 * Folds the answers of several geocoders into one ranked list without repeats. Each candidate is
 * scored against the query and compared with the existing entries: a match adds its names and
 * score to that entry, otherwise a new entry is appended. After each batch the part behind
 * frozenCount_ is sorted again. Frozen entries keep their place and best candidate, yet still
 * absorb names and scores, so late duplicates of them do not reappear further down.
 */
#include "home/search/core/place_merge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "home/search/core/place_name_folding.h"

namespace orvane::home {
namespace {

std::vector<std::string> namesOf(const PlaceCandidate& candidate) {
  std::vector<std::string> names;
  names.reserve(candidate.altNames.size() + 1);
  names.push_back(candidate.result.title);
  names.insert(names.end(), candidate.altNames.begin(), candidate.altNames.end());
  return names;
}

bool kindsAgree(PlaceKind a, PlaceKind b) {
  // Town and area are interchangeable here, while poi and natural each match only their own kind.
  const auto townOrArea = [](PlaceKind kind) { return kind == PlaceKind::town || kind == PlaceKind::area; };
  return a == b || (townOrArea(a) && townOrArea(b));
}

bool namesSamePlace(const MergedPlaceEntry& entry, const PlaceCandidate& candidate,
                    const std::vector<std::string>& foldedNames) {
  if (!kindsAgree(entry.best.kind, candidate.kind)) return false;
  const bool sharesName = std::any_of(foldedNames.begin(), foldedNames.end(),
                                      [&](const std::string& key) { return entry.nameKeys.contains(key); });
  if (!sharesName) return false;
  // The wider radius decides: a town against an area may lie 20 km apart, two towns only 5 km.
  const double radius = std::max(placeKindRadiusKm(entry.best.kind), placeKindRadiusKm(candidate.kind));
  // Measured from the entry's current best candidate, not from every candidate merged into it. A
  // NaN distance compares false, so such a candidate does not match.
  return placeDistanceKm(entry.best.result.point, candidate.result.point) <= radius;
}

}  // namespace

double placeDistanceKm(const common::GeoPoint& a, const common::GeoPoint& b) {
  constexpr double kRadians = std::numbers::pi / 180.0;
  const double dLat = (b.latitude - a.latitude) * kRadians;
  const double dLon = (b.longitude - a.longitude) * kRadians;
  const double sinLat = std::sin(dLat / 2);
  const double sinLon = std::sin(dLon / 2);
  const double h = sinLat * sinLat +
                   std::cos(a.latitude * kRadians) * std::cos(b.latitude * kRadians) * sinLon * sinLon;
  // The diameter times atan2 is the arc length: one degree of latitude gives about 111.2 km.
  return 12742.0 * std::atan2(std::sqrt(h), std::sqrt(1 - h));
}

namespace {

// The text score against a query already folded and compacted.
double textScoreOf(const std::string& foldedQuery, const std::string& compactQuery,
                   const std::vector<std::string>& names, const std::vector<std::string>& foldedNames) {
  // Without this exit an empty query would count as a prefix of every name and score at least 1.6.
  if (foldedQuery.empty()) return 0.5;
  double score = 0.5;
  // names and foldedNames run in parallel: index i must mean the same name in both.
  for (std::size_t i = 0; i < names.size(); ++i) {
    // 3 is the highest text score, so no later name can improve on it and the loop can stop.
    if (compactPlaceName(names[i]) == compactQuery) return 3;
    const std::string& folded = foldedNames[i];
    if (folded == foldedQuery) {
      score = std::max(score, 2.6);
    } else if (folded.starts_with(foldedQuery)) {
      score = std::max(score, 1.6);
    } else if (folded.find(foldedQuery) != std::string::npos) {
      score = std::max(score, 1.0);
    }
  }
  return score;
}

}  // namespace

double placeTextScore(std::string_view query, const std::vector<std::string>& names) {
  std::vector<std::string> folded;
  folded.reserve(names.size());
  for (const std::string& name : names) folded.push_back(foldPlaceName(name));
  return textScoreOf(foldPlaceName(query), compactPlaceName(query), names, folded);
}

PlaceMerge::PlaceMerge(std::string_view query, std::optional<common::GeoPoint> bias)
    : foldedQuery_(foldPlaceName(query)), compactQuery_(compactPlaceName(query)), bias_(bias) {}

double PlaceMerge::totalScore(const PlaceCandidate& candidate, const std::vector<std::string>& names,
                              const std::vector<std::string>& foldedNames) const {
  double proximity = 0;
  // Falls from 1 at the bias point to 0.5 at 100 km and 0.25 at 300 km, so nearness can add at
  // most 1.
  if (bias_) proximity = 1.0 / (placeDistanceKm(*bias_, candidate.result.point) / 100.0 + 1.0);
  // Scores stay finite so that the ranking is a strict order.
  if (!std::isfinite(proximity)) proximity = 0;
  // A NaN provider score counts as 0 rather than poisoning the ranking.
  const double provider = std::isnan(candidate.providerScore) ? 0.0 : std::clamp(candidate.providerScore, 0.0, 1.0);
  // The sum lies between 0.5 and 7. A prefix match (1.6) with provider score 0.5 (1.5) at 100 km
  // (0.5) totals 3.6.
  return textScoreOf(foldedQuery_, compactQuery_, names, foldedNames) + 3.0 * provider + proximity;
}

void PlaceMerge::mergeCandidates(const std::vector<PlaceCandidate>& candidates) {
  for (const PlaceCandidate& candidate : candidates) {
    const std::vector<std::string> names = namesOf(candidate);
    std::vector<std::string> folded;
    folded.reserve(names.size());
    for (const std::string& name : names) folded.push_back(foldPlaceName(name));
    const double score = totalScore(candidate, names, folded);

    // The first match in list order wins, and entries added earlier in the same batch are searched
    // too. Existing entries are never merged with each other, even if one candidate would fit
    // both.
    const auto match = std::find_if(entries_.begin(), entries_.end(), [&](const MergedPlaceEntry& entry) {
      return namesSamePlace(entry, candidate, folded);
    });
    if (match == entries_.end()) {
      entries_.push_back(MergedPlaceEntry{.best = candidate,
                                          .score = score,
                                          .sequence = nextSequence_++,
                                          .nameKeys = {folded.begin(), folded.end()}});
      continue;
    }
    // The added names widen later matching: an entry that gained an alias also catches a candidate
    // known only by that alias.
    match->nameKeys.insert(folded.begin(), folded.end());
    // The entry keeps its highest score, which may come from a different candidate than the one
    // shown as best.
    match->score = std::max(match->score, score);
    const auto position = static_cast<std::size_t>(match - entries_.begin());
    // The rank must be strictly lower: Nominatim (2) replaces Photon (3), but a second Nominatim
    // answer does not replace the first, whatever its score.
    if (position >= frozenCount_ && placeSourceRank(candidate.source) < placeSourceRank(match->best.source)) {
      match->best = candidate;
    }
  }
  // Sorting starts behind the frozen entries, so a later place with a higher score still cannot
  // move ahead of one already delivered.
  std::stable_sort(entries_.begin() + static_cast<std::ptrdiff_t>(frozenCount_), entries_.end(),
                   [](const MergedPlaceEntry& a, const MergedPlaceEntry& b) {
                     if (a.score != b.score) return a.score > b.score;
                     // Equal scores fall back to creation order, which is unique per entry and
                     // keeps the ranking the same from batch to batch.
                     return a.sequence < b.sequence;
                   });
}

std::vector<PlaceResult> PlaceMerge::results() const {
  std::vector<PlaceResult> results;
  results.reserve(entries_.size());
  for (const MergedPlaceEntry& entry : entries_) results.push_back(entry.best.result);
  return results;
}

}  // namespace orvane::home
