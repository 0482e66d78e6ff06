/*
 * Builds the card sets a board starts from and carries older stored layouts over to the present
 * form. The defaults come from fixed templates filtered down to the cards usable at the moment of
 * the call, so the result follows their availability. The older single-board preferences go
 * through mergeCardOrder, which completes the stored order from the catalogue, and then
 * legacyCardSet, which takes the hidden cards out. migrateDefaultFrontPages stands apart: it edits
 * sets that were already read, finding them by their built-in names.
 */
#include "home/front_page/default_card_sets.h"

#include <algorithm>
#include <set>

#include "home/front_page/card_persona.h"
#include "home/front_page/tool_card_catalogue.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

using Ids = std::vector<std::string>;

// Seven templates are built in, so this limit cuts nothing off until more than ten exist.
constexpr std::size_t kMaxCardSets = 10;

// Position matters: defaultCardSets lets the first template alone stay empty, so a new one belongs
// after the home set.
std::vector<CardSet> defaultTemplates() {
  return {
      newCardSet(kDefaultHomeSetName, std::nullopt, Ids{"milky_way"}),
      newCardSet("__default_front_page_night__", std::nullopt,
                  Ids{"milky_way", "skyglow_dome", "meteor_showers", "comets", "shoot_tonight", "sky_clarity"},
                  "night_hunter"),
      newCardSet(kDefaultAuroraSetName,
                  std::vector<CardEntry>{makeGroupEntry("aurora_enthusiast"), makeGroupEntry("aurora_chaser")}),
      newCardSet("__default_front_page_sun__", std::nullopt, Ids{"live_sun", "history_flare", "sun_moon_visible"},
                  "sun_watcher"),
      newCardSet("__default_front_page_flying_object__", std::nullopt, personaCardIds("sky_tracker"), "sky_tracker"),
      newCardSet(kDefaultSeascapeSetName, std::nullopt,
                  Ids{"tides", "noaa_tides", "tide_search", "burning_clouds", "horizon_bodies", "sky_clarity"}),
      newCardSet("__default_front_page_special__", std::nullopt, Ids{"cloud_sea", "firefall"}),
  };
}

// The stored value of a legacy key of the expected type; a value of another
// type is logged and read as absent.
template <typename Value>
std::optional<Value> legacyValue(const platform::Preferences& prefs, const char* key,
                                 std::optional<Value> (platform::Preferences::*get)(const std::string&) const) {
  std::optional<Value> value = (prefs.*get)(key);
  // The getter gives nothing both for a missing key and for another type of value; containsKey
  // tells the two apart, so a key never stored is not logged.
  if (!value && prefs.containsKey(key)) {
    platform::logLine(std::string("[front_page] older preference \"") + key +
                      "\" holds another type of value; it is left out");
  }
  return value;
}

}  // namespace

std::vector<CardSet> defaultCardSets() {
  const Ids usable = usableCardIds();
  const std::set<std::string> usableSet(usable.begin(), usable.end());
  // pinnedCardIds() returns a reference to one static set, so both calls give iterators of the
  // same container.
  const bool pinnedUsable = std::any_of(pinnedCardIds().begin(), pinnedCardIds().end(),
                                        [](const std::string& id) { return isUsableCard(id); });
  std::vector<CardSet> sets;
  const std::vector<CardSet> templates = defaultTemplates();
  for (std::size_t j = 0; j < templates.size() && sets.size() < kMaxCardSets; ++j) {
    std::vector<CardEntry> items;
    for (const CardEntry& entry : templates[j].items) {
      if (entry.type == FrontPageItemType::group) {
        Ids usableCards;
        for (const std::string& id : groupCardIds(entry)) {
          if (usableSet.contains(id)) usableCards.push_back(id);
        }
        // A group left without usable cards is dropped whole, so no empty group reaches the board.
        if (!usableCards.empty()) items.push_back(makeGroupEntry(entry.id, usableCards));
      } else if (usableSet.contains(entry.id)) {
        items.push_back(makeCardEntry(entry.id));
      }
    }
    CardSet set{.name = templates[j].name, .items = std::move(items), .persona = templates[j].persona};
    // With milky_way unusable the home set holds no card, yet it is kept at j == 0 if a pinned
    // card is usable; another set without cards is dropped.
    if (!flattenCardIds(set.items).empty() || (j == 0 && pinnedUsable)) sets.push_back(std::move(set));
  }
  return sets;
}

Ids mergeCardOrder(const Ids& order) {
  Ids merged;
  std::set<std::string> seen;
  for (const std::string& id : order) {
    // The catalogue test comes first, so an unknown id never enters seen. A stored order of tides,
    // an unknown id, tides, comets gives tides, comets here, and the loop below adds the rest.
    if (isCatalogueCard(id) && seen.insert(id).second) merged.push_back(id);
  }
  for (const std::string& id : allToolCardIds()) {
    if (seen.insert(id).second) merged.push_back(id);
  }
  return merged;
}

CardSet legacyCardSet(const std::optional<Ids>& order, const std::optional<Ids>& hidden,
                      const std::optional<std::string>& persona) {
  // A catalogue card that the stored order lacks is appended by the merge, so it shows up at the
  // end unless it is hidden.
  const Ids merged = mergeCardOrder(order.value_or(allToolCardIds()));
  const std::set<std::string> hiddenSet = hidden ? std::set<std::string>(hidden->begin(), hidden->end())
                                                 : std::set<std::string>{};
  Ids shown;
  for (const std::string& id : merged) {
    if (!hiddenSet.contains(id)) shown.push_back(id);
  }
  std::optional<std::string> knownPersona;
  // An empty or unknown persona is left out, and the set is then built without one.
  if (persona && !persona->empty() && findCardPersona(*persona) != nullptr) knownPersona = persona;
  return newCardSet(std::nullopt, std::nullopt, visibleCardIds(shown), knownPersona);
}

CardSet cardSetFromLegacyPreferences(const platform::Preferences& prefs) {
  return legacyCardSet(legacyValue(prefs, "front_page_card_order", &platform::Preferences::getStringList),
                       legacyValue(prefs, "front_page_hidden_cards", &platform::Preferences::getStringList),
                       legacyValue(prefs, "front_page_persona", &platform::Preferences::getString));
}

bool migrateDefaultFrontPages(std::vector<CardSet>& sets) {
  bool changed = false;
  for (CardSet& set : sets) {
    if (set.name == kDefaultAuroraSetName) {
      auto& items = set.items;
      // Both tests run before an insertion, which would invalidate chaser. A set with both groups
      // or with neither is left alone, so a second run changes nothing.
      const auto chaser = std::find_if(items.begin(), items.end(), isAuroraChaserGroup);
      const bool hasEnthusiast = std::any_of(items.begin(), items.end(), isAuroraEnthusiastGroup);
      if (chaser != items.end() && !hasEnthusiast) {
        items.insert(chaser, makeGroupEntry("aurora_enthusiast", Ids{}));
        changed = true;
      } else if (chaser == items.end() && hasEnthusiast) {
        items.push_back(makeGroupEntry("aurora_chaser", Ids{}));
        changed = true;
      }
    } else if (set.name == kDefaultSeascapeSetName) {
      const auto before = set.items.size();
      // Only entries that are single cards go; a group that contains aurora keeps it.
      std::erase_if(set.items, [](const CardEntry& entry) {
        return entry.type == FrontPageItemType::card && entry.id == "aurora";
      });
      changed |= set.items.size() != before;
    }
  }
  return changed;
}

}  // namespace orvane::home
