#include "home/front_page/feature_tool_cards.h"

#include <deque>

#include "home/front_page/tool_card_catalogue.h"

namespace orvane::home {
namespace {

// A deque keeps the entries where they are, so the pointers handed out stay valid.
std::deque<ToolCardEntry>& featureCards() {
  static std::deque<ToolCardEntry> cards;
  return cards;
}

}  // namespace

void registerFeatureToolCard(ToolCardEntry entry) {
  for (ToolCardEntry& card : featureCards()) {
    if (card.id == entry.id) {
      card = std::move(entry);
      return;
    }
  }
  featureCards().push_back(std::move(entry));
}

const ToolCardEntry* findGroupToolCard(std::string_view id) {
  if (const ToolCardEntry* entry = findToolCard(id)) return entry;
  for (const ToolCardEntry& card : featureCards()) {
    if (card.id == id) return &card;
  }
  return nullptr;
}

}  // namespace orvane::home
