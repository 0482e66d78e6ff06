#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/l10n/message_override_store.h"

namespace orvane::translation {

// Which of a locale's pending rewrites the My Changes page has selected: all
// of them but those the user deselected. Reads the override store each time,
// so rewrites added or removed meanwhile are taken as they are.
class TranslationChangesSelection {
 public:
  explicit TranslationChangesSelection(std::string locale,
                                       const common::MessageOverrideStore& store = common::MessageOverrideStore::instance())
      : locale_(std::move(locale)), store_(store) {}

  const std::string& locale() const { return locale_; }

  // The locale's entries that are not accepted, in the store's order.
  std::vector<common::MessageOverrideEntry> pending() const;
  // The locale's accepted entries, in the store's order.
  std::vector<common::MessageOverrideEntry> accepted() const;
  // The pending entries that are not deselected.
  std::vector<common::MessageOverrideEntry> selected() const;

  bool isSelected(std::string_view id) const { return !deselected_.contains(id); }
  // Whether there are pending entries and every one is selected.
  bool allSelected() const;

  // Deselects a selected id, selects a deselected one.
  void toggle(const std::string& id);
  // Deselects every pending entry when all are selected, else selects all.
  void toggleAll();
  // Forgets the choice about `id` (after its entry is gone).
  void forget(std::string_view id);

 private:
  std::string locale_;
  const common::MessageOverrideStore& store_;
  std::set<std::string, std::less<>> deselected_;
};

}  // namespace orvane::translation
