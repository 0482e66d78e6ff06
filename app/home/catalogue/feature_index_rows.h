#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "home/catalogue/feature_catalog_entry.h"

namespace orvane::home {

// One row of the Feature Index tree: the entry, its depth (0 for a top-level
// section) and whether it shows its children (never for a leaf).
struct FeatureIndexRow {
  const FeatureCatalogEntry* entry = nullptr;
  int depth = 0;
  bool expanded = false;
};

// The Feature Index's text matching, for a query already trimmed and
// lower-cased: a plain substring test in the lower-cased texts.
bool labelMatchesQuery(const FeatureCatalogEntry& entry, const FeatureLabelContext& labels, std::string_view query);
// The label, the description or one of the keywords contains the query.
bool entryMatchesQuery(const FeatureCatalogEntry& entry, const FeatureLabelContext& labels, std::string_view query);
// The entry or any visible entry below it matches.
bool subtreeMatchesQuery(const FeatureCatalogEntry& entry, const FeatureLabelContext& labels, std::string_view query);

// Every entry below `entry`, depth first, visible or not.
std::vector<const FeatureCatalogEntry*> allDescendantFeatures(const FeatureCatalogEntry& entry);

// The rows of the tree over `roots` (the catalogue by default). Browsing (an
// empty query), a node shows its children when its id is in `expanded`.
// Searching, only entries whose subtree matches are listed, every node is
// open unless its id is in `collapsedWhileSearching`, and below a node whose
// own label matches its whole visible subtree is listed. Invisible entries
// and everything below them never appear.
std::vector<FeatureIndexRow> buildFeatureIndexRows(const std::set<std::string>& expanded,
                                                   const FeatureLabelContext& labels, std::string_view query,
                                                   const std::set<std::string>& collapsedWhileSearching);
std::vector<FeatureIndexRow> buildFeatureIndexRowsIn(const std::vector<FeatureCatalogEntry>& roots,
                                                     const std::set<std::string>& expanded,
                                                     const FeatureLabelContext& labels, std::string_view query,
                                                     const std::set<std::string>& collapsedWhileSearching);

// The ids that "Expand all" opens: every top-level entry and every entry
// below one that has children.
std::set<std::string> expandableFeatureIds(const std::vector<FeatureCatalogEntry>& roots);

}  // namespace orvane::home
