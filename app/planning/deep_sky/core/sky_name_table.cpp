/*
 * Resolves a language code to a column id and a column id to its name entries, and lists the
 * constellation abbreviations. A lookup runs in two steps, skyNameColumnOfLanguage and then
 * skyNameColumn; Chinese has two columns, so its id must be chosen elsewhere. The tables here are
 * compile-time constants, so the functions change no shared state.
 */
#include "planning/deep_sky/core/sky_name_table.h"

#include <array>
#include <utility>

#include "planning/deep_sky/core/sky_name_columns.h"

namespace orvane::planning {

namespace {

// Sorted without regard to case ("Cir" before "CMa"), so a binary search comparing plain bytes
// would miss entries. The array size is fixed: an entry removed without lowering 88 would leave an
// empty string at the end.
constexpr std::array<std::string_view, 88> kConstellationAbbreviations = {
    "And",
    "Ant",
    "Aps",
    "Aql",
    "Aqr",
    "Ara",
    "Ari",
    "Aur",
    "Boo",
    "Cae",
    "Cam",
    "Cap",
    "Car",
    "Cas",
    "Cen",
    "Cep",
    "Cet",
    "Cha",
    "Cir",
    "CMa",
    "CMi",
    "Cnc",
    "Col",
    "Com",
    "CrA",
    "CrB",
    "Crt",
    "Cru",
    "Crv",
    "CVn",
    "Cyg",
    "Del",
    "Dor",
    "Dra",
    "Equ",
    "Eri",
    "For",
    "Gem",
    "Gru",
    "Her",
    "Hor",
    "Hya",
    "Hyi",
    "Ind",
    "Lac",
    "Leo",
    "Lep",
    "Lib",
    "LMi",
    "Lup",
    "Lyn",
    "Lyr",
    "Men",
    "Mic",
    "Mon",
    "Mus",
    "Nor",
    "Oct",
    "Oph",
    "Ori",
    "Pav",
    "Peg",
    "Per",
    "Phe",
    "Pic",
    "PsA",
    "Psc",
    "Pup",
    "Pyx",
    "Ret",
    "Scl",
    "Sco",
    "Sct",
    "Ser",
    "Sex",
    "Sge",
    "Sgr",
    "Tau",
    "Tel",
    "TrA",
    "Tri",
    "Tuc",
    "UMa",
    "UMi",
    "Vel",
    "Vir",
    "Vol",
    "Vul",
};

// A new language needs an entry here as well as an enumerator and a case in skyNameColumn; the
// size must grow with it.
constexpr std::array<std::pair<std::string_view, SkyNameColumnId>, 14> kLanguageColumns = {{
    {"ar", SkyNameColumnId::arabic},
    {"de", SkyNameColumnId::german},
    {"el", SkyNameColumnId::greek},
    {"en", SkyNameColumnId::english},
    {"es", SkyNameColumnId::spanish},
    {"fr", SkyNameColumnId::french},
    {"he", SkyNameColumnId::hebrew},
    {"it", SkyNameColumnId::italian},
    {"ja", SkyNameColumnId::japanese},
    {"ko", SkyNameColumnId::korean},
    {"pl", SkyNameColumnId::polish},
    {"pt", SkyNameColumnId::portuguese},
    {"ru", SkyNameColumnId::russian},
    {"tr", SkyNameColumnId::turkish},
}};

}  // namespace

// The view stays valid for the whole program, as the array has static storage.
std::span<const std::string_view> constellationAbbreviations() { return kConstellationAbbreviations; }

std::optional<SkyNameColumnId> skyNameColumnOfLanguage(std::string_view language) {
  // Codes are compared exactly, so "DE" or "de-AT" finds nothing; pass the bare lower-case code.
  for (const auto& [code, column] : kLanguageColumns) {
    if (code == language) return column;
  }
  return std::nullopt;
}

// Returns the column as it stands: keys it lacks are not filled in from English here.
SkyNameColumn skyNameColumn(SkyNameColumnId column) {
  switch (column) {
    case SkyNameColumnId::english:
      return englishSkyNames();
    case SkyNameColumnId::simplifiedChinese:
      return simplifiedChineseSkyNames();
    case SkyNameColumnId::traditionalChinese:
      return traditionalChineseSkyNames();
    case SkyNameColumnId::arabic:
      return arabicSkyNames();
    case SkyNameColumnId::german:
      return germanSkyNames();
    case SkyNameColumnId::greek:
      return greekSkyNames();
    case SkyNameColumnId::spanish:
      return spanishSkyNames();
    case SkyNameColumnId::french:
      return frenchSkyNames();
    case SkyNameColumnId::hebrew:
      return hebrewSkyNames();
    case SkyNameColumnId::italian:
      return italianSkyNames();
    case SkyNameColumnId::japanese:
      return japaneseSkyNames();
    case SkyNameColumnId::korean:
      return koreanSkyNames();
    case SkyNameColumnId::polish:
      return polishSkyNames();
    case SkyNameColumnId::portuguese:
      return portugueseSkyNames();
    case SkyNameColumnId::russian:
      return russianSkyNames();
    case SkyNameColumnId::turkish:
      return turkishSkyNames();
  }
  // Reached only by a value that matches no enumerator; English serves because it is the complete
  // column.
  return englishSkyNames();
}

}  // namespace orvane::planning
