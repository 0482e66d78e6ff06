/*
 * Works out which pending rewrites of a locale are selected by remembering just the ids that were
 * deselected. The lists are fetched from the store on each call and filtered against that set, so
 * a rewrite that appears later starts out selected, and an id whose entry has gone has no effect
 * on the lists.
 */
#include "translation/translation_changes_selection.h"

#include <algorithm>

#include "translation/core/translation_catalog_entry.h"

namespace orvane::translation {
namespace {

std::string idOf(const common::MessageOverrideEntry& entry) {
  return translationTextId(entry.messageNamespace, entry.key);
}

}  // namespace

std::vector<common::MessageOverrideEntry> TranslationChangesSelection::pending() const {
  return store_.pendingOverrideEntriesForLocale(locale_);
}

std::vector<common::MessageOverrideEntry> TranslationChangesSelection::accepted() const {
  std::vector<common::MessageOverrideEntry> entries = store_.overrideEntriesForLocale(locale_);
  std::erase_if(entries, [](const common::MessageOverrideEntry& entry) { return !entry.accepted; });
  return entries;
}

std::vector<common::MessageOverrideEntry> TranslationChangesSelection::selected() const {
  std::vector<common::MessageOverrideEntry> entries = pending();
  std::erase_if(entries, [this](const common::MessageOverrideEntry& entry) { return !isSelected(idOf(entry)); });
  return entries;
}

// An empty list counts as not all selected, since all_of alone would be true for it.
bool TranslationChangesSelection::allSelected() const {
  const std::vector<common::MessageOverrideEntry> entries = pending();
  return !entries.empty() && std::all_of(entries.begin(), entries.end(), [this](const auto& entry) {
    return isSelected(idOf(entry));
  });
}

void TranslationChangesSelection::toggle(const std::string& id) {
  if (const auto found = deselected_.find(id); found != deselected_.end()) {
    deselected_.erase(found);
  } else {
    deselected_.insert(id);
  }
}

// With three pending and one deselected, allSelected is false and the set is cleared, selecting
// all three; a second call then deselects all three.
void TranslationChangesSelection::toggleAll() {
  if (allSelected()) {
    for (const auto& entry : pending()) deselected_.insert(idOf(entry));
  } else {
    deselected_.clear();
  }
}

// If the same message is rewritten again later, it starts out selected.
void TranslationChangesSelection::forget(std::string_view id) {
  if (const auto found = deselected_.find(id); found != deselected_.end()) deselected_.erase(found);
}

}  // namespace orvane::translation
