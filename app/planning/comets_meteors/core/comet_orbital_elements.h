#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "astronomy/engine/orbital_elements.h"
#include "base/insertion_ordered_map.h"

namespace orvane::planning {

// One comet's elements as the small-body database lists them: the orbit
// (angles to the ecliptic and equinox of J2000.0, perihelion time as a Julian
// day taken unchanged) and the total-magnitude parameters.
struct CometOrbitalElements {
  astro::OrbitalElements orbit;
  double m1 = 8.0;   // total-magnitude parameter (absolute magnitude H)
  double k1 = 10.0;  // magnitude slope parameter K
  std::string fullName;

  friend bool operator==(const CometOrbitalElements& a, const CometOrbitalElements& b) {
    const auto& x = a.orbit;
    const auto& y = b.orbit;
    return x.perihelionTime == y.perihelionTime && x.perihelionDistance == y.perihelionDistance &&
           x.eccentricity == y.eccentricity && x.argumentOfPerihelion == y.argumentOfPerihelion &&
           x.ascendingNode == y.ascendingNode && x.inclination == y.inclination && a.m1 == b.m1 && a.k1 == b.k1 &&
           a.fullName == b.fullName;
  }
};

// Designation key -> elements, in the order of the table's rows; one record
// may stand under several keys.
using CometElementsTable = base::InsertionOrderedMap<std::string, CometOrbitalElements>;

// Text from outside (the small-body answer, the shipped comet table, the
// observation list) that is not what its reader takes; the message names the
// source and what was wrong.
class CometDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text with every blank and hyphen removed, upper case: "C/2023 A3" ->
// "C/2023A3".
std::string normalizeCometKey(std::string_view text);

// The designation at the start of a full name: "C/2023 A3 (Tsuchinshan-ATLAS)"
// -> "C/2023 A3", "12P/Pons-Brooks" -> "12P", "P/2010 H2 (Vales)" -> "P/2010 H2".
std::string cometDesignationFromFullName(std::string_view fullName);

// The elements of a small-body answer ({"fields": [...], "data": [[...], ...]}).
// A table without the required columns gives an empty map and a row lacking a
// required value is skipped; a text that is no JSON throws CometDataError
// naming `source`.
CometElementsTable parseJplCometElements(std::string_view text, std::string_view source);

}  // namespace orvane::planning
