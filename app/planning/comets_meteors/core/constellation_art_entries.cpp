/*
 * Pairs constellation abbreviations with the paths of their artwork and finds a pair by
 * abbreviation. The list is put together on first use and then shared by all callers.
 */
#include "planning/comets_meteors/core/constellation_art_entries.h"

#include <algorithm>
#include <cctype>

namespace orvane::planning {

namespace {

// After Orion and Ursa Major, in the order the artwork table keeps them.
constexpr const char* kOtherAbbreviations[] = {
    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn", "CMa", "CMi",
    "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru",
    "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac",
    "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Pav",
    "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct", "Ser",
    "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMi", "Vel", "Vir", "Vol", "Vul",
};

// Taking each character as unsigned char keeps std::tolower defined for bytes beyond ASCII.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

const std::vector<ConstellationArtEntry>& constellationArtEntries() {
  // A function-local static is built once, even with several threads, and is not changed
  // afterwards, so references and pointers into it stay valid while the program runs.
  static const std::vector<ConstellationArtEntry> entries = [] {
    std::vector<ConstellationArtEntry> list{
        {"Ori", "assets/sky/constellation_art_orion.webp"},
        {"UMa", "assets/sky/constellation_art_ursa_major.webp"},
    };
    for (const char* abbreviation : kOtherAbbreviations) {
      // The two entries above have file names of their own; here the name follows from the
      // abbreviation, so "CVn" gives "assets/sky/constellation_art_cvn.webp".
      list.push_back({abbreviation, "assets/sky/constellation_art_" + lowerCase(abbreviation) + ".webp"});
    }
    return list;
  }();
  return entries;
}

// The match is exact in case: "Ori" is found, "ori" gives null. The caller does not own the entry
// returned.
const ConstellationArtEntry* findConstellationArtEntry(std::string_view abbreviation) {
  for (const ConstellationArtEntry& entry : constellationArtEntries()) {
    if (entry.abbreviation == abbreviation) return &entry;
  }
  return nullptr;
}

}  // namespace orvane::planning
