#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvane::root {

// One entry of a front page's card list (a card or a group of cards), kept as
// its JSON object: the home screen's card model reads and writes it.
using CardEntry = nlohmann::json;

// One page of the home screen's information cards.
struct FrontPage {
  std::optional<std::string> name;  // none for an unnamed page
  std::vector<CardEntry> cards;
  std::optional<std::string> persona;

  friend bool operator==(const FrontPage&, const FrontPage&) = default;
};

// The home screen's operations on front pages, which the display settings
// call while loading and saving the page list. Start-up installs them; until
// then each of the functions below throws std::logic_error naming itself.
struct FrontPageServices {
  // The pages of a stored "front_pages" text: at most 10; one empty page when
  // the text is not a JSON list or gives no page.
  std::function<std::vector<FrontPage>(const std::string& storedText)> parseFrontPages;
  // The built-in default pages.
  std::function<std::vector<FrontPage>()> defaultFrontPages;
  // One page built from the legacy preferences "front_page_card_order",
  // "front_page_hidden_cards" and "front_page_persona".
  std::function<std::vector<FrontPage>()> frontPagesFromLegacyPreferences;
  // A page's JSON object ("name", "items", "cards", "persona").
  std::function<nlohmann::json(const FrontPage&)> frontPageToJson;
  // Brings the built-in pages of an older layout up to date in place; true
  // when it changed a page.
  std::function<bool(std::vector<FrontPage>&)> upgradeDefaultFrontPages;
};

// Installs the operations (start-up; tests).
void setFrontPageServices(FrontPageServices services);

std::vector<FrontPage> parseFrontPages(const std::string& storedText);
std::vector<FrontPage> defaultFrontPages();
std::vector<FrontPage> frontPagesFromLegacyPreferences();
nlohmann::json frontPageToJson(const FrontPage& page);
bool upgradeDefaultFrontPages(std::vector<FrontPage>& pages);

}  // namespace orvane::root
