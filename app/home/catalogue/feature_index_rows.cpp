/*
 * Flattens the catalogue tree into the rows of an index, depth first with parents before children,
 * and holds the text matching that the search relies on. RowBuilder carries the settings of one
 * pass and collects the rows; the matching functions build on each other from label to entry to
 * subtree. Without a query the expanded set decides what is open, and with one the collapsed set
 * does.
 */
#include "home/catalogue/feature_index_rows.h"

#include "base/unicode_text.h"
#include "home/catalogue/feature_catalog.h"

namespace orvane::home {

namespace {

// Lower-cases the text but not the query, so callers must pass the query in lower case. An empty
// query matches everything.
bool contains(const std::string& text, std::string_view query) {
  return base::lowerCaseText(text).find(query) != std::string::npos;
}

void appendDescendants(const FeatureCatalogEntry& entry, std::vector<const FeatureCatalogEntry*>& into) {
  for (const FeatureCatalogEntry& child : entry.children) {
    into.push_back(&child);
    appendDescendants(child, into);
  }
}

// Keeps references to the constructor's arguments, so it must not outlive them.
class RowBuilder {
 public:
  RowBuilder(const std::set<std::string>& expanded, const FeatureLabelContext& labels, std::string_view query,
             const std::set<std::string>& collapsed)
      : expanded_(expanded), labels_(labels), query_(query), collapsed_(collapsed) {}

  void visit(const FeatureCatalogEntry& entry, int depth, bool forced) {
    if (!isFeatureEntryVisible(entry)) return;
    const bool searching = !query_.empty();
    // An ancestor stays if something visible below it matches. The query "sharpcap" hits a keyword
    // of shooting.remote.sharpcap, which keeps "shooting" at depth 0 and "shooting.remote" at
    // depth 1 above it.
    if (searching && !forced && !subtreeMatchesQuery(entry, labels_, query_)) return;
    bool open = false;
    // While searching, entries are open unless collapsed; otherwise they are closed unless
    // expanded. Entries without children are not open in either case.
    if (!entry.children.empty()) open = searching ? !collapsed_.contains(entry.id) : expanded_.contains(entry.id);
    // The row points into the tree, so the roots must outlive the rows and stay unmodified.
    rows_.push_back({&entry, depth, open});
    if (!open) return;
    // A match in the label shows the whole visible subtree, as forced is passed on downwards. A
    // match in the description or a keyword does not.
    const bool forceChildren = forced || (searching && labelMatchesQuery(entry, labels_, query_));
    for (const FeatureCatalogEntry& child : entry.children) visit(child, depth + 1, forceChildren);
  }

  // Moves the rows out, so it is meant to be called once, after the last visit.
  std::vector<FeatureIndexRow> take() { return std::move(rows_); }

 private:
  const std::set<std::string>& expanded_;
  const FeatureLabelContext& labels_;
  std::string_view query_;
  const std::set<std::string>& collapsed_;
  std::vector<FeatureIndexRow> rows_;
};

}  // namespace

bool labelMatchesQuery(const FeatureCatalogEntry& entry, const FeatureLabelContext& labels, std::string_view query) {
  return contains(entry.label(labels), query);
}

bool entryMatchesQuery(const FeatureCatalogEntry& entry, const FeatureLabelContext& labels, std::string_view query) {
  if (labelMatchesQuery(entry, labels, query) || contains(entry.description(labels), query)) return true;
  for (const std::string& keyword : entry.keywords) {
    if (contains(keyword, query)) return true;
  }
  return false;
}

bool subtreeMatchesQuery(const FeatureCatalogEntry& entry, const FeatureLabelContext& labels,
                         std::string_view query) {
  if (entryMatchesQuery(entry, labels, query)) return true;
  for (const FeatureCatalogEntry& child : entry.children) {
    // Hidden children are skipped, so they cannot keep a parent in the results.
    if (isFeatureEntryVisible(child) && subtreeMatchesQuery(child, labels, query)) return true;
  }
  return false;
}

// Lists parents before their children, leaves out the entry itself and includes hidden entries.
std::vector<const FeatureCatalogEntry*> allDescendantFeatures(const FeatureCatalogEntry& entry) {
  std::vector<const FeatureCatalogEntry*> descendants;
  appendDescendants(entry, descendants);
  return descendants;
}

std::vector<FeatureIndexRow> buildFeatureIndexRows(const std::set<std::string>& expanded,
                                                   const FeatureLabelContext& labels, std::string_view query,
                                                   const std::set<std::string>& collapsedWhileSearching) {
  return buildFeatureIndexRowsIn(featureCatalog(), expanded, labels, query, collapsedWhileSearching);
}

std::vector<FeatureIndexRow> buildFeatureIndexRowsIn(const std::vector<FeatureCatalogEntry>& roots,
                                                     const std::set<std::string>& expanded,
                                                     const FeatureLabelContext& labels, std::string_view query,
                                                     const std::set<std::string>& collapsedWhileSearching) {
  RowBuilder builder(expanded, labels, query, collapsedWhileSearching);
  for (const FeatureCatalogEntry& root : roots) builder.visit(root, 0, false);
  return builder.take();
}

std::set<std::string> expandableFeatureIds(const std::vector<FeatureCatalogEntry>& roots) {
  std::set<std::string> ids;
  for (const FeatureCatalogEntry& root : roots) {
    // Roots are added even without children; visit ignores the expanded state of such entries.
    ids.insert(root.id);
    for (const FeatureCatalogEntry* entry : allDescendantFeatures(root)) {
      if (!entry->children.empty()) ids.insert(entry->id);
    }
  }
  return ids;
}

}  // namespace orvane::home
