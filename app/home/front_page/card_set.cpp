/*
 * Decides which card ids may be shown, stored or offered, and builds and expands the entries of a
 * card set. Groups keep the user's order and removals, and groupCardIds merges these with the
 * persona's current list on each read. visibleCardIds filters the ids when entries are built from
 * lists and again when they are flattened.
 */
#include "home/front_page/card_set.h"

#include <algorithm>
#include <set>

#include "home/front_page/card_persona.h"
#include "home/front_page/tool_card_catalogue.h"

namespace orvane::home {

std::vector<std::string> visibleCardIds(const std::vector<std::string>& ids) {
  std::vector<std::string> visible;
  for (const std::string& id : ids) {
    if (isCatalogueCard(id) && hasFrontPageStatus(id) && !isPinnedCard(id)) visible.push_back(id);
  }
  return visible;
}

// Front-page status is not tested, so a stored card without it survives reading and is left out by
// visibleCardIds when the list is flattened.
bool isStorableCardId(std::string_view id) { return isCatalogueCard(id) && !isPinnedCard(id); }

std::function<bool(std::string_view cardId)>& cardAvailabilityHook() {
  static std::function<bool(std::string_view)> hook;
  return hook;
}

bool isUsableCard(std::string_view id) {
  if (!hasFrontPageStatus(id)) return false;
  const ToolCardEntry* entry = findToolCard(id);
  if (entry == nullptr) return false;
  const auto& vetoes = cardAvailabilityHook();
  // The hook answers true for a card that may be offered and false for a vetoed one.
  if (vetoes && !vetoes(id)) return false;
  // An entry without its own check counts as available. Pinned cards can pass, since pinning is
  // not tested here.
  return !entry->isAvailable || entry->isAvailable();
}

std::vector<std::string> usableCardIds() {
  std::vector<std::string> ids;
  for (const std::string& id : allToolCardIds()) {
    if (isUsableCard(id)) ids.push_back(id);
  }
  return ids;
}

CardEntry makeGroupEntry(const std::string& personaId, std::optional<std::vector<std::string>> cards) {
  // A given empty list stays empty here; the persona's cards join it in groupCardIds.
  return CardEntry{.type = FrontPageItemType::group,
                   .id = personaId,
                   .cards = cards ? visibleCardIds(*cards) : personaCardIds(personaId),
                   .removedCards = {},
                   .expanded = false};
}

CardEntry makeCardEntry(const std::string& id) {
  return CardEntry{.type = FrontPageItemType::card, .id = id, .cards = {}, .removedCards = {}, .expanded = false};
}

// For tide_tracker with the stored order burning_clouds, tides and with tide_search removed, the
// result is burning_clouds, tides, noaa_tides, provided all are visible.
std::vector<std::string> groupCardIds(const CardEntry& entry) {
  if (entry.type != FrontPageItemType::group) return {};
  const std::vector<std::string> persona = personaCardIds(entry.id);
  const std::set<std::string> removed(entry.removedCards.begin(), entry.removedCards.end());
  std::vector<std::string> result;
  std::set<std::string> taken;
  auto take = [&](const std::string& id) {
    if (removed.contains(id) || taken.contains(id)) return;
    taken.insert(id);
    result.push_back(id);
  };
  // The user's order first, for the cards the persona still lists; then the
  // cards it gained.
  for (const std::string& id : entry.cards) {
    if (std::find(persona.begin(), persona.end(), id) != persona.end()) take(id);
  }
  for (const std::string& id : persona) take(id);
  return visibleCardIds(result);
}

std::vector<std::string> flattenCardIds(const std::vector<CardEntry>& items) {
  std::vector<std::string> ids;
  for (const CardEntry& entry : items) {
    if (entry.type == FrontPageItemType::group) {
      const std::vector<std::string> group = groupCardIds(entry);
      ids.insert(ids.end(), group.begin(), group.end());
    } else {
      ids.push_back(entry.id);
    }
  }
  // Repeats survive: a card that stands alone and in a group is listed twice.
  return visibleCardIds(ids);
}

std::vector<CardEntry> cardSetItems(const std::vector<std::string>& cards, const std::optional<std::string>& persona) {
  if (persona && !persona->empty() && findCardPersona(*persona) != nullptr) return {makeGroupEntry(*persona, cards)};
  std::vector<CardEntry> items;
  for (const std::string& id : visibleCardIds(cards)) items.push_back(makeCardEntry(id));
  return items;
}

CardSet newCardSet(std::optional<std::string> name, std::optional<std::vector<CardEntry>> items,
                   std::optional<std::vector<std::string>> cards, std::optional<std::string> persona) {
  // persona is moved into the set first, so the next line has to read set.persona.
  CardSet set{.name = std::move(name), .items = {}, .persona = std::move(persona)};
  // Given items win even when empty, and cards is then ignored.
  set.items = items ? std::move(*items) : cardSetItems(cards.value_or(std::vector<std::string>{}), set.persona);
  return set;
}

bool isAuroraChaserGroup(const CardEntry& entry) {
  return entry.type == FrontPageItemType::group && entry.id == "aurora_chaser";
}

bool isAuroraEnthusiastGroup(const CardEntry& entry) {
  return entry.type == FrontPageItemType::group && entry.id == "aurora_enthusiast";
}

}  // namespace orvane::home
