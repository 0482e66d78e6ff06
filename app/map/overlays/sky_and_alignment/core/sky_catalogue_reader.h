#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "map/overlays/sky_and_alignment/core/catalog_star.h"

namespace orvane::map {

// Why a star list could not be read.
class SkyCatalogueError : public std::runtime_error {
 public:
  enum class Kind {
    notJson,       // the text is not JSON
    badShape,      // not an object, or "names", "stars" or "lines" of the wrong type
    badStar,       // a star row with fewer than three items or a non-numeric item
    badLine,       // a line that is not a pair of star indices inside the list
    badHipparcos,  // "hip" not one whole number per star
    badOutline,    // "milkyWay" not a list of steps of rings of coordinate pairs
  };
  SkyCatalogueError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Decodes the star list document: {"names": {"<row>": name}, "stars": [[ra
// degrees, dec degrees, magnitude, colour index?, extraA?, extraB?]], "hip":
// [Hipparcos number per star]?, "lines": [[i, j]], "milkyWay": [[[ra, dec, ra,
// dec, ...] per ring] per step]?}. Throws SkyCatalogueError naming `source` and the faulty item; a
// partly decoded list is never returned.
SkyCatalogue readSkyCatalogue(std::string_view text, std::string_view source);

}  // namespace orvane::map
