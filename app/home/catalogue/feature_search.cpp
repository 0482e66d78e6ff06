/*
 * Turns a typed query into a short ranked list of catalogue entries. The query is normalised once,
 * a depth-first walk below each visible root collects the hits, and one integer key orders them
 * before the list is cut to the limit. The ranker borrows the context, the query text and the tour
 * test, so all three must outlive it.
 */
#include "home/catalogue/feature_search.h"

#include <algorithm>

#include "home/catalogue/core/feature_match_score.h"
#include "home/catalogue/feature_catalog.h"

namespace orvane::home {

namespace {

struct RankedHit {
  // Lower sorts first. Twice the score plus the tour rank: score 3 gives 6 with a tour and 7
  // without, so a tour never beats a better score, whose key is at most 5.
  int sortKey;
  FeatureCatalogHit hit;
};

class FeatureRanker {
 public:
  FeatureRanker(const FeatureLabelContext& context, std::string_view query, const FeatureTourTest& hasTour)
      : context_(context), query_(query), hasTour_(hasTour) {}

  void visit(const FeatureCatalogEntry& entry, std::vector<const FeatureCatalogEntry*>& ancestors) {
    if (!isFeatureEntryVisible(entry)) return;
    const int score = featureMatchScore(context_, entry, query_);
    if (score >= 0) {
      const int tourRank = hasTour_ && hasTour_(entry.id) ? 0 : 1;
      hits_.push_back({score * 2 + tourRank, {&entry, ancestors}});
    }
    // Pushed only after the entry's own hit is recorded, so a hit's path ends at its parent. The
    // pop below restores the path for the next sibling.
    ancestors.push_back(&entry);
    for (const FeatureCatalogEntry& child : entry.children) visit(child, ancestors);
    ancestors.pop_back();
  }

  std::vector<RankedHit>& hits() { return hits_; }

 private:
  const FeatureLabelContext& context_;
  std::string_view query_;
  const FeatureTourTest& hasTour_;
  std::vector<RankedHit> hits_;
};

}  // namespace

std::vector<FeatureCatalogHit> rankFeatureMatches(const FeatureLabelContext& context, std::string_view query,
                                                  int limit, const FeatureTourTest& hasTour) {
  return rankFeatureMatchesIn(featureCatalog(), context, query, limit, hasTour);
}

std::vector<FeatureCatalogHit> rankFeatureMatchesIn(const std::vector<FeatureCatalogEntry>& roots,
                                                    const FeatureLabelContext& context, std::string_view query,
                                                    int limit, const FeatureTourTest& hasTour) {
  const std::string normalized = normalizeFeatureQuery(query);
  if (normalized.empty() || limit < 1) return {};
  FeatureRanker ranker(context, normalized, hasTour);
  for (const FeatureCatalogEntry& root : roots) {
    // The sections themselves are never hits.
    if (!isFeatureEntryVisible(root)) continue;
    std::vector<const FeatureCatalogEntry*> ancestors{&root};
    for (const FeatureCatalogEntry& child : root.children) ranker.visit(child, ancestors);
  }
  std::vector<RankedHit>& hits = ranker.hits();
  // Hits arrive in catalogue order, and only a stable sort keeps that order among equal keys.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RankedHit& a, const RankedHit& b) { return a.sortKey < b.sortKey; });
  std::vector<FeatureCatalogHit> ranked;
  // A limit below 1 has already returned, so the cast cannot wrap.
  const std::size_t count = std::min(hits.size(), static_cast<std::size_t>(limit));
  ranked.reserve(count);
  for (std::size_t i = 0; i < count; ++i) ranked.push_back(std::move(hits[i].hit));
  return ranked;
}

}  // namespace orvane::home
