#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "home/front_page/card_set.h"

namespace orvane::home {

// Why a stored front page could not be read.
enum class FrontPageErrorKind {
  notJson,    // the text is no JSON
  notAList,   // the JSON is not a list of card sets
  wrongType,  // a field holds a JSON value of the wrong type
};

// A stored front page that cannot be read; what() names the source and the fault.
class FrontPageError : public std::runtime_error {
 public:
  FrontPageError(FrontPageErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  FrontPageErrorKind kind() const { return kind_; }

 private:
  FrontPageErrorKind kind_;
};

// The JSON objects of an entry ("type", "id", group: "cards", "removedCards"
// when any, "expanded" when true) and of a set ("name" when present, "items",
// "cards" flattened, "persona" when present), keys in that order.
nlohmann::ordered_json cardEntryToJson(const CardEntry& entry);
nlohmann::ordered_json cardSetToJson(const CardSet& set);

// The entry of a stored object; none without an id, for a group that names
// no persona, or for a card that cannot be stored. Throws FrontPageError
// (wrongType) for a field of the wrong JSON type.
std::optional<CardEntry> cardEntryFromJson(const nlohmann::json& object);
// The set of a stored object, rebuilt from "cards" and "persona" when
// "items" is no list. Throws FrontPageError (wrongType) as above.
CardSet cardSetFromJson(const nlohmann::json& object);

// The board stored as `text` under the preference "front_pages": at most ten
// sets. Throws FrontPageError naming the fault.
std::vector<CardSet> parseFrontPages(const std::string& text);
// parseFrontPages, or one empty set (with a log line naming the fault) when
// the text cannot be read or holds no set.
std::vector<CardSet> readFrontPages(const std::string& text);

}  // namespace orvane::home
