/*
 * Turns a table of comet elements into the entries the comet lists show. The table may hold one
 * record under several keys, so records are compared by their values and the keys are ignored.
 * Each record seen for the first time becomes an entry whose short name is cut from its full name.
 */
#include "planning/comets_meteors/core/built_in_comets.h"

#include <cctype>
#include <set>
#include <tuple>

#include "base/text_trim.h"

namespace orvane::planning {

std::string builtInCometShortName(std::string_view fullName) {
  std::size_t digits = 0;
  while (digits < fullName.size() && std::isdigit(static_cast<unsigned char>(fullName[digits]))) ++digits;
  // In "12P/Pons-Brooks" two digits are counted, "P" follows and then "/", so "12P" is returned. A
  // bare "12P" passes too, while "2023 A3" fails at the blank.
  if (digits > 0 && digits < fullName.size() && std::string_view("PDI").find(fullName[digits]) != std::string_view::npos &&
      (digits + 1 == fullName.size() || fullName[digits + 1] == '/')) {
    return std::string(fullName.substr(0, digits + 1));
  }
  // Without " (" the find gives npos and the whole name is kept, trimmed.
  return std::string(base::trimmedText(fullName.substr(0, fullName.find(" ("))));
}

CometEntry cometEntryFromElements(const CometOrbitalElements& elements) {
  CometEntry entry;
  entry.shortName = builtInCometShortName(elements.fullName);
  entry.fullName = elements.fullName;
  entry.elements = elements;
  entry.absoluteMagnitude = elements.m1;
  entry.slope = elements.k1;
  return entry;
}

std::vector<CometEntry> builtInCometEntries(const CometElementsTable& table) {
  using RecordKey = std::tuple<std::string, double, double, double, double, double, double, double, double>;
  std::set<RecordKey> seen;
  std::vector<CometEntry> entries;
  for (const auto& [key, elements] : table) {
    const astro::OrbitalElements& o = elements.orbit;
    const RecordKey record{elements.fullName, o.perihelionTime,    o.perihelionDistance, o.eccentricity,
                           o.argumentOfPerihelion, o.ascendingNode, o.inclination,        elements.m1,
                           elements.k1};
    // Doubles are compared exactly, so records differing in even one element both stay.
    if (!seen.insert(record).second) continue;
    entries.push_back(cometEntryFromElements(elements));
  }
  return entries;
}

}  // namespace orvane::planning
