#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "home/catalogue/feature_catalog_entry.h"

namespace orvane::home {

// The catalogue of every feature of the application: the 11 top-level
// sections in order (home, learn, library, explore, planning, shooting,
// cards, general, map layers, viewfinder settings, settings). Built on first
// use; never changes afterwards. UI thread.
const std::vector<FeatureCatalogEntry>& featureCatalog();

// False only when the entry's visibility rule answers false.
bool isFeatureEntryVisible(const FeatureCatalogEntry& entry);

// The visible entry with exactly this id (case matters) in the catalogue, or
// in `roots`, with its ancestors; none when the id is absent or lies under an
// invisible entry. Descends only into the entries whose id prefixes it.
std::optional<FeatureCatalogHit> findFeatureEntry(std::string_view id);
std::optional<FeatureCatalogHit> findFeatureEntryIn(const std::vector<FeatureCatalogEntry>& roots,
                                                    std::string_view id);

// Whether findFeatureEntry finds the id.
bool featureCatalogContains(std::string_view id);

// featureTextMatchScore of the entry's label, description and keywords in
// the context's locale, for a query already trimmed and lower-cased.
int featureMatchScore(const FeatureLabelContext& context, const FeatureCatalogEntry& entry, std::string_view query);

// The visible leaves under the visible entries of the catalogue (or of
// `roots`) in catalogue order; a top-level entry without children is its own
// leaf.
std::vector<const FeatureCatalogEntry*> visibleFeatureLeaves();
std::vector<const FeatureCatalogEntry*> visibleFeatureLeavesIn(const std::vector<FeatureCatalogEntry>& roots);

}  // namespace orvane::home
