/*
 * Reads a catalogue of asteroids from JSON and turns their elements into orbits given by
 * perihelion. Parsing is all or nothing: the first bad object throws and no partial catalogue is
 * returned. Orbits are not built while reading; orbit() makes one through smallBodyOrbit when it
 * is first asked for and keeps it in the record.
 */
#include "weather/bodies/core/small_body_elements.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "base/json_parse.h"
#include "weather/bodies/core/small_body_labels.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

// The Gaussian gravitational constant, radians per day.
constexpr double kGaussK = 0.01720209895;

// Never returns, which is why the callers use their iterators right after a failed check without
// an else branch.
[[noreturn]] void fail(std::string_view source, const std::string& what) {
  throw SmallBodyCatalogueError(std::string(source) + ": " + what);
}

double requiredNumber(const json& object, const char* key, std::size_t index, std::string_view source) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) {
    // The index counts from 0, so "object 3" is the fourth entry of the list. A number written as
    // text is refused too.
    fail(source, "object " + std::to_string(index) + " has no number \"" + key + "\"");
  }
  return found->get<double>();
}

// A value of the wrong type, null included, counts as absent here and does not stop the reading.
std::optional<double> optionalNumber(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

std::optional<std::string> optionalText(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

SmallBodyElements elementsFromJson(const json& object, std::size_t index, std::string_view source) {
  if (!object.is_object()) fail(source, "object " + std::to_string(index) + " is not an object");
  const auto id = object.find("id");
  // The id must be JSON text: "433" is taken, a bare 433 is refused.
  if (id == object.end() || !id->is_string()) fail(source, "object " + std::to_string(index) + " has no text \"id\"");
  SmallBodyElements elements;
  elements.id = id->get<std::string>();
  elements.name = optionalText(object, "name");
  elements.provisionalDesignation = optionalText(object, "prov");
  elements.classCode = optionalText(object, "cls").value_or("");
  elements.epoch = requiredNumber(object, "ep", index, source);
  elements.semiMajorAxis = requiredNumber(object, "a", index, source);
  elements.eccentricity = requiredNumber(object, "e", index, source);
  elements.inclination = requiredNumber(object, "i", index, source);
  elements.node = requiredNumber(object, "om", index, source);
  elements.argumentOfPerihelion = requiredNumber(object, "w", index, source);
  elements.meanAnomaly = requiredNumber(object, "ma", index, source);
  elements.absoluteMagnitude = requiredNumber(object, "H", index, source);
  elements.slope = optionalNumber(object, "G");
  elements.diameter = optionalNumber(object, "d");
  return elements;
}

}  // namespace

const MinorBodyOrbit& SmallBodyElements::orbit() const {
  // Copies made after this share the stored orbit, while earlier copies build their own. The
  // elements must be final before the first call, since changing them later does not rebuild the
  // orbit.
  if (!orbitCache) orbitCache = std::make_shared<const MinorBodyOrbit>(smallBodyOrbit(*this));
  return *orbitCache;
}

bool SmallBodyElements::operator==(const SmallBodyElements& o) const {
  // orbitCache is left out, as equal records may hold different pointers or none. A new element
  // field must be added to this list by hand.
  return id == o.id && name == o.name && provisionalDesignation == o.provisionalDesignation && classCode == o.classCode &&
         epoch == o.epoch && semiMajorAxis == o.semiMajorAxis && eccentricity == o.eccentricity &&
         inclination == o.inclination && node == o.node && argumentOfPerihelion == o.argumentOfPerihelion &&
         meanAnomaly == o.meanAnomaly && absoluteMagnitude == o.absoluteMagnitude && slope == o.slope &&
         diameter == o.diameter;
}

MinorBodyOrbit smallBodyOrbit(const SmallBodyElements& elements) {
  const double a = elements.semiMajorAxis;
  // Mean motion in radians per day, from Kepler's third law; it needs a positive semi-major axis
  // in AU.
  const double meanMotion = kGaussK / std::pow(a, 1.5);
  // Goes back from the epoch by the time the mean anomaly took to build up. With a = 4 the motion
  // is k / 8, so an anomaly of 90 degrees puts the perihelion about 730.5 days before the epoch.
  const double perihelionTime = elements.epoch - elements.meanAnomaly * (std::numbers::pi / 180.0) / meanMotion;
  return MinorBodyOrbit{
      .orbit = {perihelionTime, a * (1.0 - elements.eccentricity), elements.eccentricity,
                elements.argumentOfPerihelion, elements.node, elements.inclination},
      .absoluteMagnitude = elements.absoluteMagnitude,
      .slope = elements.slope.value_or(0.15),
      .label = smallBodyShortLabel(elements),
  };
}

SmallBodyCatalogue smallBodyCatalogueFromJson(std::string_view text, std::string_view source) {
  json root;
  try {
    root = base::parseJson(text);
  } catch (const json::parse_error& error) {
    // The parser's error is turned into the catalogue's own type, so callers see the source name
    // in the message.
    fail(source, std::string("not JSON: ") + error.what());
  }
  if (!root.is_object()) fail(source, "the catalogue is not an object");
  const auto objects = root.find("objects");
  if (objects == root.end() || !objects->is_array()) fail(source, "\"objects\" is missing or not a list");
  SmallBodyCatalogue catalogue;
  catalogue.objects.reserve(objects->size());
  for (std::size_t i = 0; i < objects->size(); ++i) catalogue.objects.push_back(elementsFromJson((*objects)[i], i, source));
  // If either line is absent or not text, the default set in SmallBodyCatalogue stays.
  if (auto text = optionalText(root, "source")) catalogue.source = *text;
  if (auto text = optionalText(root, "license")) catalogue.license = *text;
  return catalogue;
}

}  // namespace orvane::weather
