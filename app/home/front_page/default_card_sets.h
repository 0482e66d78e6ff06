#pragma once

#include <optional>
#include <string>
#include <vector>

#include "home/front_page/card_set.h"

namespace orvane::platform {
class Preferences;
}  // namespace orvane::platform

namespace orvane::home {

// The names of the built-in card sets.
inline constexpr const char* kDefaultHomeSetName = "__default_front_page_home__";
inline constexpr const char* kDefaultAuroraSetName = "__default_front_page_aurora__";
inline constexpr const char* kDefaultSeascapeSetName = "__default_front_page_seascape__";

// The built-in card sets with the cards that are usable now (at most ten);
// the home set stays, even empty, while a pinned card is usable.
std::vector<CardSet> defaultCardSets();

// The catalogue cards of `order` (first occurrence only), then every other
// catalogue card in catalogue order.
std::vector<std::string> mergeCardOrder(const std::vector<std::string>& order);

// The one set of the older single-board layout: card order, hidden cards and
// persona, each absent when not stored.
CardSet legacyCardSet(const std::optional<std::vector<std::string>>& order,
                      const std::optional<std::vector<std::string>>& hidden,
                      const std::optional<std::string>& persona);
// legacyCardSet of the preferences "front_page_card_order",
// "front_page_hidden_cards" and "front_page_persona"; a key holding another
// type of value is logged and read as absent.
CardSet cardSetFromLegacyPreferences(const platform::Preferences& prefs);

// Brings the built-in sets of the older layout up to date: both aurora groups
// in the aurora set, no aurora card in the seascape set. True when it changed
// something.
bool migrateDefaultFrontPages(std::vector<CardSet>& sets);

}  // namespace orvane::home
