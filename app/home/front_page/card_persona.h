#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

// A named list of cards the user can put on the front page as one group.
struct CardPersona {
  std::string name;
  std::vector<std::string> cardIds;
};

// The eleven personas in order; the last, everything, stands for every
// catalogue card. Built on first use.
const std::vector<CardPersona>& cardPersonas();
// The persona with the name, or nullptr.
const CardPersona* findCardPersona(std::string_view name);

// The space-weather cards whose audience level is basic (`basic` true) or not,
// in their fixed order; ids the catalogue lacks are skipped.
std::vector<std::string> auroraPersonaCardIds(bool basic);

// The visible cards of the persona without repeats; an unknown name gives
// every visible catalogue card.
std::vector<std::string> personaCardIds(std::string_view personaId);

}  // namespace orvane::home
