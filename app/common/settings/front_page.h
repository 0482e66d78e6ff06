#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvane::common::inline settings {

// One entry of a front page's card list (a card or a group of cards), kept as
// its JSON object: the home screen's card model reads and writes it.
using CardEntryJson = nlohmann::json;

// One page of the home screen's information cards, as the display settings
// store it.
struct FrontPage {
  std::optional<std::string> name;  // none for an unnamed page
  std::vector<CardEntryJson> cards;
  std::optional<std::string> persona;

  friend bool operator==(const FrontPage&, const FrontPage&) = default;
};

}  // namespace orvane::common::settings
