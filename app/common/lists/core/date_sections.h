#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::common::inline lists {

// One section of a dated list: its label and count text (both none for a run
// of undated items), its items in list order (at least one), and an optional
// tappable badge beside the label.
template <typename Item>
struct DateSection {
  std::optional<std::string> label;
  std::optional<std::string> countText;
  std::vector<Item> items;
  std::optional<std::string> badgeText{};
  std::function<void()> badgeAction{};
};

// The section an item belongs to: the key compared between neighbours and the
// label shown over the section.
struct DateSectionKey {
  std::string key;
  std::string label;

  friend bool operator==(const DateSectionKey&, const DateSectionKey&) = default;
};

// Walks the items in their given order and cuts them into runs of neighbours
// with the same key (an item without a key, like an undated one, shares the
// absent key with its undated neighbours). A labelled section's count text is
// its item count in decimal. Only neighbours are compared, so a key that comes
// back after another one opens a second section: callers sort by date first.
template <typename Item>
std::vector<DateSection<Item>> groupIntoDateSections(
    const std::vector<Item>& items, const std::function<std::optional<DateSectionKey>(const Item&)>& keyOf) {
  std::vector<DateSection<Item>> sections;
  std::optional<std::string> openKey;
  DateSection<Item> open;
  const auto close = [&] {
    if (open.items.empty()) return;
    if (open.label) open.countText = std::to_string(open.items.size());
    sections.push_back(std::move(open));
    open = DateSection<Item>{};
  };
  bool first = true;
  for (const Item& item : items) {
    std::optional<DateSectionKey> key = keyOf(item);
    std::optional<std::string> keyText = key ? std::optional(key->key) : std::nullopt;
    if (first || keyText != openKey) {
      close();
      open.label = key ? std::optional(std::move(key->label)) : std::nullopt;
      openKey = std::move(keyText);
    }
    open.items.push_back(item);
    first = false;
  }
  close();
  return sections;
}

}  // namespace orvane::common::lists
