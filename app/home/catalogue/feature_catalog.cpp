/*
 * Holds the feature tree and answers searches over it by id, by text and by visible leaf. The tree
 * is built once, and the results point into it instead of copying entries. Both walks test
 * visibility on the way down, so a hidden entry takes its whole subtree with it.
 */
#include "home/catalogue/feature_catalog.h"

#include "home/catalogue/core/feature_match_score.h"
#include "home/catalogue/feature_catalog_sections.h"

namespace orvane::home {

namespace {

// Works depth first, with ancestors holding the path from the root to the current level.
std::optional<FeatureCatalogHit> findIn(const std::vector<FeatureCatalogEntry>& entries, std::string_view id,
                                        std::vector<const FeatureCatalogEntry*>& ancestors) {
  for (const FeatureCatalogEntry& entry : entries) {
    if (!isFeatureEntryVisible(entry)) continue;
    if (entry.id == id) return FeatureCatalogHit{&entry, ancestors};
    // The dot test makes the prefix end at a whole segment: "cards.star" leads to
    // "cards.star.polar" but would not lead to "cards.starfish".
    if (id.size() > entry.id.size() && id.starts_with(entry.id) && id[entry.id.size()] == '.') {
      ancestors.push_back(&entry);
      if (auto hit = findIn(entry.children, id, ancestors)) return hit;
      // A miss below this entry takes it off the path again before the next sibling is tried.
      ancestors.pop_back();
    }
  }
  return std::nullopt;
}

// Expects an entry already found visible. One whose children are all hidden adds nothing, not even
// itself.
void appendLeaves(const FeatureCatalogEntry& entry, std::vector<const FeatureCatalogEntry*>& leaves) {
  if (entry.children.empty()) {
    leaves.push_back(&entry);
    return;
  }
  for (const FeatureCatalogEntry& child : entry.children) {
    if (isFeatureEntryVisible(child)) appendLeaves(child, leaves);
  }
}

}  // namespace

const std::vector<FeatureCatalogEntry>& featureCatalog() {
  // The sections are built at the first call, and the cards section reads its port then, so that
  // port has to be filled before anything asks for the catalogue.
  static const std::vector<FeatureCatalogEntry> catalog{
      buildHomeSection(),    buildLearnSection(),   buildLibrarySection(),   buildExploreSection(),
      buildPlanningSection(), buildShootingSection(), buildCardsSection(),     buildGeneralSection(),
      buildMapLayersSection(), buildViewfinderSettingsSection(), buildSettingsSection()};
  return catalog;
}

bool isFeatureEntryVisible(const FeatureCatalogEntry& entry) {
  if (!entry.visibleWhen) return true;
  // A rule may also answer with no value, which counts as visible.
  return entry.visibleWhen().value_or(true);
}

std::optional<FeatureCatalogHit> findFeatureEntry(std::string_view id) {
  return findFeatureEntryIn(featureCatalog(), id);
}

std::optional<FeatureCatalogHit> findFeatureEntryIn(const std::vector<FeatureCatalogEntry>& roots,
                                                    std::string_view id) {
  std::vector<const FeatureCatalogEntry*> ancestors;
  return findIn(roots, id, ancestors);
}

bool featureCatalogContains(std::string_view id) { return findFeatureEntry(id).has_value(); }

int featureMatchScore(const FeatureLabelContext& context, const FeatureCatalogEntry& entry, std::string_view query) {
  return featureTextMatchScore(entry.label(context), entry.description(context), entry.keywords, query);
}

std::vector<const FeatureCatalogEntry*> visibleFeatureLeaves() { return visibleFeatureLeavesIn(featureCatalog()); }

// The result points into roots, which must outlive it and stay unchanged.
std::vector<const FeatureCatalogEntry*> visibleFeatureLeavesIn(const std::vector<FeatureCatalogEntry>& roots) {
  std::vector<const FeatureCatalogEntry*> leaves;
  for (const FeatureCatalogEntry& root : roots) {
    if (isFeatureEntryVisible(root)) appendLeaves(root, leaves);
  }
  return leaves;
}

}  // namespace orvane::home
