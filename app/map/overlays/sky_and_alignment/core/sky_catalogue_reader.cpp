/*
 * Decodes the star list's JSON text into a SkyCatalogue, checking each item before it is stored.
 * The stars are read first, because figure lines are checked against their count and Hipparcos
 * numbers are written into them by row; the Milky Way outline stands apart from both. Names,
 * lines, Hipparcos numbers and outline may be missing or null, whereas the star list is required.
 * The first fault ends the read through fail, and the half-filled catalogue is discarded with the
 * stack.
 */
#include "map/overlays/sky_and_alignment/core/sky_catalogue_reader.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::map {

namespace {

using Kind = SkyCatalogueError::Kind;
using nlohmann::json;

[[noreturn]] void fail(Kind kind, std::string_view source, const std::string& what) {
  throw SkyCatalogueError(kind, "star list " + std::string(source) + ": " + what);
}

// Reads one number of a star row. The caller must have checked that the row has this item, since
// indexing a const JSON array does no bounds check of its own.
double numberAt(const json& row, std::size_t item, std::size_t rowIndex, std::string_view source) {
  const json& value = row[item];
  if (!value.is_number()) {
    fail(Kind::badStar, source,
         "star " + std::to_string(rowIndex) + " item " + std::to_string(item) + " is not a number");
  }
  const double number = value.get<double>();
  if (!std::isfinite(number)) {
    fail(Kind::badStar, source,
         "star " + std::to_string(rowIndex) + " item " + std::to_string(item) + " is not finite");
  }
  return number;
}

// Names are keyed by the row number written as decimal text, so the first star's name stands under
// "0". A row without a key has no name, but a key holding null or another non-text value is an
// error. Keys beyond the last row are never looked up and so pass unnoticed.
std::optional<std::string> nameOf(const json& names, std::size_t rowIndex, std::string_view source) {
  if (names.is_null()) return std::nullopt;
  const auto found = names.find(std::to_string(rowIndex));
  if (found == names.end()) return std::nullopt;
  if (!found->is_string())
    fail(Kind::badShape, source, "the name of star " + std::to_string(rowIndex) + " is not text");
  return found->get<std::string>();
}

int starIndexAt(const json& pair, std::size_t item, std::size_t lineIndex, std::size_t starCount,
                std::string_view source) {
  const json& value = pair[item];
  const std::string where = "line " + std::to_string(lineIndex);
  if (!value.is_number()) fail(Kind::badLine, source, where + " has a non-numeric star index");
  const double number = value.get<double>();
  // The list's indices are whole numbers; a fraction is truncated as the list's
  // producers write them, but an index must name a star of this list.
  if (!std::isfinite(number) || number < 0 || number >= static_cast<double>(starCount)) {
    // The range is tested on the double, before truncation: with 10 stars 9.7 becomes 9, while 10
    // and -0.5 are refused. It also keeps the cast below defined, as converting a double that does
    // not fit an int is not.
    fail(Kind::badLine, source, where + " names a star outside the list");
  }
  return static_cast<int>(number);
}

// Needs the stars already in the catalogue, because entry i is written into star i. Without the
// list each star keeps 0.
void readHipparcosNumbers(const json& document, SkyCatalogue& catalogue, std::string_view source) {
  const auto found = document.find("hip");
  if (found == document.end() || found->is_null()) return;
  if (!found->is_array() || found->size() != catalogue.stars.size()) {
    fail(Kind::badHipparcos, source, "\"hip\" is not one number per star");
  }
  for (std::size_t index = 0; index < found->size(); ++index) {
    const json& value = (*found)[index];
    // The type test comes first so that get is never asked to convert text. A number written as
    // 5.0 counts as floating point and is refused, as is 0, so a list that is present must give
    // every star a number. The upper bound also makes the narrower get<int> below lossless.
    if (!value.is_number_integer() || value.get<std::int64_t>() <= 0 || value.get<std::int64_t>() > 1'000'000) {
      fail(Kind::badHipparcos, source, "the Hipparcos number of star " + std::to_string(index) + " is not valid");
    }
    catalogue.stars[index].hipparcos = value.get<int>();
  }
}

void readMilkyWay(const json& document, SkyCatalogue& catalogue, std::string_view source) {
  const auto found = document.find("milkyWay");
  if (found == document.end() || found->is_null()) return;
  if (!found->is_array()) fail(Kind::badOutline, source, "\"milkyWay\" is not a list");
  for (std::size_t step = 0; step < found->size(); ++step) {
    const json& rings = (*found)[step];
    const std::string where = "Milky Way step " + std::to_string(step);
    if (!rings.is_array()) fail(Kind::badOutline, source, where + " is not a list of rings");
    // An empty step still adds its entry, so a step's position in the document stays its
    // brightness rank.
    std::vector<SkyOutlineRing>& outline = catalogue.milkyWay.emplace_back();
    for (std::size_t r = 0; r < rings.size(); ++r) {
      const json& ring = rings[r];
      // A ring needs three corners to enclose anything.
      if (!ring.is_array() || ring.size() < 6 || ring.size() % 2 != 0) {
        fail(Kind::badOutline, source, where + " ring " + std::to_string(r) + " is not a list of coordinate pairs");
      }
      SkyOutlineRing& points = outline.emplace_back();
      points.reserve(ring.size() / 2);
      for (std::size_t i = 0; i < ring.size(); i += 2) {
        const json &ra = ring[i], &dec = ring[i + 1];
        if (!ra.is_number() || !dec.is_number() || !std::isfinite(ra.get<double>()) ||
            std::abs(dec.get<double>()) > 90) {
          fail(Kind::badOutline, source, where + " ring " + std::to_string(r) + " has a point off the sky");
        }
        // Right ascension stays in degrees here, unlike the stars' hours, and its range is not
        // limited.
        points.push_back({ra.get<double>(), dec.get<double>()});
      }
    }
  }
}

}  // namespace

SkyCatalogue readSkyCatalogue(std::string_view text, std::string_view source) {
  json document;
  try {
    document = base::parseJson(text);
  } catch (const json::parse_error& error) {
    fail(Kind::notJson, source, std::string("not JSON (") + error.what() + ")");
  }
  if (!document.is_object()) fail(Kind::badShape, source, "the document is not an object");

  // Stays null when the document has no names, which nameOf takes as no star being named.
  json names;  // null: no names
  if (const auto found = document.find("names"); found != document.end() && !found->is_null()) {
    if (!found->is_object()) fail(Kind::badShape, source, "\"names\" is not an object");
    names = *found;
  }
  const auto stars = document.find("stars");
  // An empty list is accepted, but then any figure line fails, as no index can lie below a count
  // of 0.
  if (stars == document.end() || !stars->is_array()) fail(Kind::badShape, source, "\"stars\" is not a list");

  SkyCatalogue catalogue;
  catalogue.stars.reserve(stars->size());
  for (std::size_t index = 0; index < stars->size(); ++index) {
    const json& row = (*stars)[index];
    if (!row.is_array() || row.size() < 3) {
      fail(Kind::badStar, source, "star " + std::to_string(index) + " is not a list of at least three numbers");
    }
    CatalogStar star;
    // Degrees to hours, 360 degrees being 24 hours: 270 becomes 18.
    star.rightAscension = numberAt(row, 0, index, source) / 15.0;
    star.declination = numberAt(row, 1, index, source);
    star.magnitude = numberAt(row, 2, index, source);
    // A row of three items keeps the default colour index set in CatalogStar.
    if (row.size() >= 4) star.colourIndex = numberAt(row, 3, index, source);
    // The fifth and sixth numbers are stored as a pair; a row of five leaves both at 0.
    if (row.size() >= 6) {
      star.extraA = numberAt(row, 4, index, source);
      star.extraB = numberAt(row, 5, index, source);
    } else if (row.size() == 5) {
      numberAt(row, 4, index, source);  // still a number, though unused
    }
    // Items past the sixth are not kept, yet a non-number among them still rejects the list.
    for (std::size_t item = 6; item < row.size(); ++item) numberAt(row, item, index, source);
    star.name = nameOf(names, index, source);
    catalogue.stars.push_back(std::move(star));
  }

  if (const auto lines = document.find("lines"); lines != document.end() && !lines->is_null()) {
    if (!lines->is_array()) fail(Kind::badShape, source, "\"lines\" is not a list");
    catalogue.segments.reserve(lines->size());
    for (std::size_t index = 0; index < lines->size(); ++index) {
      const json& pair = (*lines)[index];
      if (!pair.is_array() || pair.size() != 2) {
        fail(Kind::badLine, source, "line " + std::to_string(index) + " is not a pair");
      }
      const std::size_t count = catalogue.stars.size();
      // Both ends are checked against the full star count; a line joining a star to itself passes.
      catalogue.segments.push_back(
          {starIndexAt(pair, 0, index, count, source), starIndexAt(pair, 1, index, count, source)});
    }
  }
  readHipparcosNumbers(document, catalogue, source);
  readMilkyWay(document, catalogue, source);
  return catalogue;
}

}  // namespace orvane::map
