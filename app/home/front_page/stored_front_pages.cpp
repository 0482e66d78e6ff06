/*
 * Translates between card sets and the pages the display settings keep, and offers the front-page
 * operations on top of that translation. Each operation that takes a page turns it into a CardSet
 * first, so the rules for entries stay in the card set code.
 */
#include "home/front_page/stored_front_pages.h"

#include "home/front_page/card_set_json.h"
#include "home/front_page/default_card_sets.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

std::vector<common::FrontPage> toFrontPages(const std::vector<CardSet>& sets) {
  std::vector<common::FrontPage> pages;
  for (const CardSet& set : sets) pages.push_back(toFrontPage(set));
  return pages;
}

}  // namespace

common::FrontPage toFrontPage(const CardSet& set) {
  common::FrontPage page{.name = set.name, .cards = {}, .persona = set.persona};
  for (const CardEntry& entry : set.items) page.cards.push_back(nlohmann::json(cardEntryToJson(entry)));
  return page;
}

CardSet toCardSet(const common::FrontPage& page) {
  CardSet set{.name = page.name, .items = {}, .persona = page.persona};
  for (const common::CardEntryJson& stored : page.cards) {
    // A value that is no object is skipped here, but an object with a field of the wrong type
    // makes cardEntryFromJson throw, and that error passes through to the caller.
    if (!stored.is_object()) continue;
    if (auto entry = cardEntryFromJson(stored)) set.items.push_back(std::move(*entry));
  }
  return set;
}

common::FrontPageServices frontPageServices() {
  return {
      .parseFrontPages = [](const std::string& text) { return toFrontPages(readFrontPages(text)); },
      .defaultFrontPages = [] { return toFrontPages(defaultCardSets()); },
      .frontPagesFromLegacyPreferences =
          [] { return toFrontPages({cardSetFromLegacyPreferences(platform::Preferences::instance())}); },
      .frontPageToJson = [](const common::FrontPage& page) { return cardSetToJson(toCardSet(page)); },
      .upgradeDefaultFrontPages =
          [](std::vector<common::FrontPage>& pages) {
            std::vector<CardSet> sets;
            for (const common::FrontPage& page : pages) sets.push_back(toCardSet(page));
            // The pages are written back only after a real change; otherwise the caller's list
            // keeps its entries untouched.
            if (!migrateDefaultFrontPages(sets)) return false;
            pages = toFrontPages(sets);
            return true;
          },
      .flattenCardIds = [](const common::FrontPage& page) { return flattenCardIds(toCardSet(page).items); },
  };
}

}  // namespace orvane::home
