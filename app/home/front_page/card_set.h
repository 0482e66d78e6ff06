#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

enum class FrontPageItemType { card, group };

// One entry of a card set: a single tool card, or a group named after a
// persona whose cards come from that persona's list.
struct CardEntry {
  FrontPageItemType type = FrontPageItemType::card;
  std::string id;  // a tool-card id, or the persona name of a group; never empty
  // Group only: the card order the user arranged, and the persona cards the
  // user took off the group.
  std::vector<std::string> cards;
  std::vector<std::string> removedCards;
  bool expanded = false;  // group only: shown opened

  friend bool operator==(const CardEntry&, const CardEntry&) = default;
};

// One page of the front page's board.
struct CardSet {
  std::optional<std::string> name;  // trimmed, never empty
  std::vector<CardEntry> items;
  std::optional<std::string> persona;

  friend bool operator==(const CardSet&, const CardSet&) = default;
};

// The ids, in order, that are catalogue cards with front-page status and not
// pinned; repeats are kept.
std::vector<std::string> visibleCardIds(const std::vector<std::string>& ids);
// A catalogue card that is not pinned, whatever its release status.
bool isStorableCardId(std::string_view id);

// Vetoes cards that cannot be offered to the current user; empty: nothing is
// vetoed.
std::function<bool(std::string_view cardId)>& cardAvailabilityHook();
// Front-page status, a catalogue card, not vetoed, and available by its entry.
bool isUsableCard(std::string_view id);
// The usable catalogue ids in catalogue order.
std::vector<std::string> usableCardIds();

// A group of the persona: `cards` through visibleCardIds when given, else
// the persona's cards.
CardEntry makeGroupEntry(const std::string& personaId, std::optional<std::vector<std::string>> cards = std::nullopt);
CardEntry makeCardEntry(const std::string& id);
// The cards a group shows: its stored order merged with the persona's current
// cards, without the removed ones; empty for a card entry.
std::vector<std::string> groupCardIds(const CardEntry& entry);
// The flat card list of the entries, groups expanded, through visibleCardIds.
std::vector<std::string> flattenCardIds(const std::vector<CardEntry>& items);

// The entries of a card set built from card ids: a known persona gives its
// single group holding the visible ones of `cards` (folded, nothing removed),
// else each visible card becomes a card entry, in the given order.
std::vector<CardEntry> cardSetItems(const std::vector<std::string>& cards, const std::optional<std::string>& persona);

// Makes a card set: given items are kept; without items they are
// cardSetItems of `cards` (none: an empty list) and the persona.
CardSet newCardSet(std::optional<std::string> name = std::nullopt,
                   std::optional<std::vector<CardEntry>> items = std::nullopt,
                   std::optional<std::vector<std::string>> cards = std::nullopt,
                   std::optional<std::string> persona = std::nullopt);

bool isAuroraChaserGroup(const CardEntry& entry);
bool isAuroraEnthusiastGroup(const CardEntry& entry);

}  // namespace orvane::home
