#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/engine/orbital_elements.h"

namespace orvane::weather {

// The two-body orbit of an asteroid by its perihelion, with the magnitude
// parameters and the label other features show for it.
struct MinorBodyOrbit {
  astro::OrbitalElements orbit;
  double absoluteMagnitude = 0;  // H
  double slope = 0.15;           // G
  std::string label;
};

// One asteroid of the small-body catalogue: osculating elements on the
// ecliptic and equinox of J2000 at the epoch (a Julian day).
struct SmallBodyElements {
  std::string id;  // the number as decimal text, "433"
  std::optional<std::string> name;
  std::optional<std::string> provisionalDesignation;
  std::string classCode;  // JPL orbit class, possibly empty
  double epoch = 0;
  double semiMajorAxis = 0;  // AU
  double eccentricity = 0;
  double inclination = 0;  // degrees
  double node = 0;         // degrees
  double argumentOfPerihelion = 0;  // degrees
  double meanAnomaly = 0;  // degrees at the epoch
  double absoluteMagnitude = 0;  // H
  std::optional<double> slope;     // G
  std::optional<double> diameter;  // km

  // Built on first use and then kept; shared by the copies of the record.
  const MinorBodyOrbit& orbit() const;
  // orbit()'s store; public only so that the record stays an aggregate.
  mutable std::shared_ptr<const MinorBodyOrbit> orbitCache{};

  // The same asteroid: every element equal, whether or not an orbit is built.
  bool operator==(const SmallBodyElements& other) const;
};

// The catalogue in asset order, with the source and licence lines shown under the list.
struct SmallBodyCatalogue {
  std::vector<SmallBodyElements> objects;
  std::string source = "JPL SBDB";
  std::string license = "Public domain (NASA/JPL)";
};

// A catalogue text that is not what the reader takes; the message names the
// source and what was wrong.
class SmallBodyCatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The orbit record of the elements: perihelion time epoch − M / n with
// n = k / a^1.5, q = a (1 − e), G 0.15 where absent, label smallBodyShortLabel.
MinorBodyOrbit smallBodyOrbit(const SmallBodyElements& elements);

// The catalogue of the asset's JSON text; throws SmallBodyCatalogueError
// naming `source` for bad JSON, a missing or non-list "objects", or an object
// with a required key missing or of the wrong type.
SmallBodyCatalogue smallBodyCatalogueFromJson(std::string_view text, std::string_view source);

}  // namespace orvane::weather
