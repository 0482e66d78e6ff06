#include "common/sky/core/star_name_key.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvane::common::inline sky {
namespace {

constexpr std::array<std::string_view, 140> kNamedStars{
    "Acamar",        "Achernar",       "Acrux",          "Adhara",
    "Albaldah",      "Alcyone",        "Aldebaran",      "Alderamin",
    "Algenib",       "Algieba",        "Algol",          "Algorab",
    "Alhena",        "Alioth",         "Alkaid",         "Almaak",
    "Alnair",        "Alnath",         "Alnilam",        "Alnitak",
    "Alphard",       "Alphekka",       "Alpheratz",      "Alsephina",
    "Altair",        "Aludra",         "Ankaa",          "Antares",
    "Arcturus",      "Arneb",          "Atria",          "Avior",
    "Becrux",        "Bellatrix",      "Betelgeuse",     "Canopus",
    "Capella",       "Caph",           "Castor",         "Cebalrai",
    "Cih",           "Cor Caroli",     "Cursa",          "Deneb",
    "Denebola",      "Diphda",         "Dschubba",       "Dubhe",
    "Enif",          "Etamin",         "Fomalhaut",      "Gacrux",
    "Gienah",        "Gienah Ghurab",  "Gomeisa",        "Graffias",
    "Hadar",         "Hamal",          "Hassaleh",       "Hatsya",
    "Izar",          "Kaus Australis", "Kaus Borealis",  "Kaus Meridionalis",
    "Kochab",        "Kornephoros",    "Kraz",           "Markab",
    "Matar",         "Megrez",         "Menkalinan",     "Menkar",
    "Menkent",       "Merak",          "Miaplacidus",    "Mintaka",
    "Mirach",        "Mirphak",        "Mirzam",         "Mizar",
    "Mufrid",        "Naos",           "Nash",           "Nihal",
    "Nunki",         "Peacock",        "Phad",           "Phakt",
    "Polaris",       "Polaris Australis", "Pollux",      "Porrima",
    "Procyon",       "Ras Elased Australis", "Rasalgethi", "Rasalhague",
    "Rastaban",      "Regor",          "Regulus",        "Rigel",
    "Rigil Kentaurus", "Ruchbah",      "Sadalmelik",     "Sadalsuud",
    "Sadr",          "Saiph",          "Sargas",         "Scheat",
    "Shaula",        "Shedir",         "Sheratan",       "Sirius",
    "Spica",         "Taiyangshou",    "Tarazed",        "Toliman",
    "Tureis",        "Unukalhai",      "Vega",           "Vindemiatrix",
    "Wezen",         "Zaurak",         "Zosma",          "Zubenelgenubi",
    "Zubeneschemali", "Aljanah",       "Almach",         "Alphecca",
    "Aspidiske",     "Elnath",         "Eltanin",        "Larawag",
    "Markeb",        "Mimosa",         "Mirfak",         "Phecda",
    "Sabik",         "Schedar",        "Suhail",         "Tiaki",
};

}  // namespace

std::optional<std::string> starNameKey(std::string_view name) {
  if (std::find(kNamedStars.begin(), kNamedStars.end(), name) == kNamedStars.end()) return std::nullopt;
  std::string key = "star_";
  bool inSeparator = false;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      inSeparator = false;
    } else if (!inSeparator) {
      key += '_';
      inSeparator = true;
    }
  }
  return key;
}

}  // namespace orvane::common::inline sky
