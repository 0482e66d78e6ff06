/*
 * Writes card sets as JSON and reads them back from the stored text. readFrontPages calls
 * parseFrontPages, which hands each object to cardSetFromJson and from there each item to
 * cardEntryFromJson. Unknown cards and personas are dropped quietly, while a text or list field of
 * the wrong type throws and ends the whole parse; readFrontPages then logs the error and answers
 * one empty set.
 */
#include "home/front_page/card_set_json.h"

#include <string_view>

#include "base/json_parse.h"
#include "home/front_page/card_persona.h"
#include "platform/core/log.h"

namespace orvane::home {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxCardSets = 10;

[[noreturn]] void wrongType(std::string_view field, const json& value, std::string_view expected) {
  throw FrontPageError(FrontPageErrorKind::wrongType, "front_pages: \"" + std::string(field) + "\" is " +
                                                          value.type_name() + ", not " + std::string(expected));
}

// A text field; absent or null gives none.
std::optional<std::string> optionalText(const json& object, const char* field) {
  const auto found = object.find(field);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) wrongType(field, *found, "a text");
  return found->get<std::string>();
}

// A list field, each element in its text form (a list or object as the empty
// text); absent or null gives an empty list.
std::vector<std::string> textList(const json& object, const char* field) {
  std::vector<std::string> texts;
  const auto found = object.find(field);
  if (found == object.end() || found->is_null()) return texts;
  if (!found->is_array()) wrongType(field, *found, "a list");
  for (const json& element : *found) {
    // A list or object is never a card id; leaving it unwritten also spares
    // the deep recursion of writing a deeply nested value.
    if (element.is_structured()) {
      texts.emplace_back();
    } else {
      // A number 12 becomes "12" and true becomes "true"; the callers then drop texts that are no
      // card id.
      texts.push_back(element.is_string() ? element.get<std::string>() : element.dump());
    }
  }
  return texts;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  // For two blanks, "Tides" and one blank, first is 2 and last is 6, which gives 5 characters.
  return text.substr(first, last - first + 1);
}

}  // namespace

nlohmann::ordered_json cardEntryToJson(const CardEntry& entry) {
  nlohmann::ordered_json object;
  object["type"] = entry.type == FrontPageItemType::group ? "group" : "card";
  object["id"] = entry.id;
  if (entry.type == FrontPageItemType::group) {
    object["cards"] = entry.cards;
    // Fields at their default are left out; the reader takes an absent list as empty and an absent
    // flag as false.
    if (!entry.removedCards.empty()) object["removedCards"] = entry.removedCards;
    if (entry.expanded) object["expanded"] = true;
  }
  return object;
}

nlohmann::ordered_json cardSetToJson(const CardSet& set) {
  nlohmann::ordered_json object;
  if (set.name && !set.name->empty()) object["name"] = *set.name;
  // Set explicitly so that a set without entries writes an empty list and not null.
  object["items"] = nlohmann::ordered_json::array();
  for (const CardEntry& entry : set.items) object["items"].push_back(cardEntryToJson(entry));
  // A flat copy derived from the items; cardSetFromJson builds entries from it just when no items
  // list is stored.
  object["cards"] = flattenCardIds(set.items);
  if (set.persona) object["persona"] = *set.persona;
  return object;
}

std::optional<CardEntry> cardEntryFromJson(const nlohmann::json& object) {
  const std::optional<std::string> type = optionalText(object, "type");
  const std::optional<std::string> id = optionalText(object, "id");
  if (!id || id->empty()) return std::nullopt;
  // An absent type is unequal to "group", so such an entry is read as a card.
  if (type == "group") {
    if (findCardPersona(*id) == nullptr) return std::nullopt;
    const auto expanded = object.find("expanded");
    // A group's lists lose ids without front-page status here, whereas a single card keeps its
    // entry through isStorableCardId. An expanded value that is not a boolean counts as folded.
    return CardEntry{.type = FrontPageItemType::group,
                     .id = *id,
                     .cards = visibleCardIds(textList(object, "cards")),
                     .removedCards = visibleCardIds(textList(object, "removedCards")),
                     .expanded = expanded != object.end() && expanded->is_boolean() && expanded->get<bool>()};
  }
  if (!isStorableCardId(*id)) return std::nullopt;
  return makeCardEntry(*id);
}

CardSet cardSetFromJson(const nlohmann::json& object) {
  std::optional<std::string> name = optionalText(object, "name");
  if (name) name = trimmed(*name);
  if (name && name->empty()) name.reset();

  std::optional<std::vector<CardEntry>> items;
  const auto storedItems = object.find("items");
  // An items value that is no list is treated as absent, so the cards list is used; a stored empty
  // list stays and gives a set without entries.
  if (storedItems != object.end() && storedItems->is_array()) {
    items.emplace();
    for (const json& element : *storedItems) {
      if (!element.is_object()) continue;
      if (auto entry = cardEntryFromJson(element)) items->push_back(std::move(*entry));
    }
  }

  std::vector<std::string> cards;
  for (const std::string& id : textList(object, "cards")) {
    if (isStorableCardId(id)) cards.push_back(id);
  }

  std::optional<std::string> persona = optionalText(object, "persona");
  if (persona && (persona->empty() || findCardPersona(*persona) == nullptr)) persona.reset();
  return newCardSet(std::move(name), std::move(items), std::move(cards), std::move(persona));
}

std::vector<CardSet> parseFrontPages(const std::string& text) {
  json stored;
  try {
    stored = base::parseJson(text);
  } catch (const json::parse_error& e) {
    throw FrontPageError(FrontPageErrorKind::notJson, std::string("front_pages: not JSON: ") + e.what());
  }
  if (!stored.is_array()) {
    throw FrontPageError(FrontPageErrorKind::notAList,
                         std::string("front_pages: ") + stored.type_name() + " where a list of card sets belongs");
  }
  std::vector<CardSet> sets;
  for (const json& element : stored) {
    // Skipped elements do not count towards the limit. After ten sets nothing further is read, so
    // a bad field in an eleventh raises no error.
    if (!element.is_object()) continue;
    sets.push_back(cardSetFromJson(element));
    if (sets.size() == kMaxCardSets) break;
  }
  return sets;
}

std::vector<CardSet> readFrontPages(const std::string& text) {
  try {
    std::vector<CardSet> sets = parseFrontPages(text);
    if (!sets.empty()) return sets;
    platform::logLine("[front_page] front_pages holds no card set; starting with an empty one");
  } catch (const FrontPageError& e) {
    platform::logLine(std::string("[front_page] ") + e.what() + "; starting with an empty card set");
  }
  // The result holds at least one set, so callers can take the first without a test for empty.
  return {CardSet{}};
}

}  // namespace orvane::home
