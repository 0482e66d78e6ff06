#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"

#include <algorithm>
#include <cmath>

#include "base/json_parse.h"

namespace orvane::planning {

namespace {

using nlohmann::json;

[[noreturn]] void fail(std::string_view source, const std::string& what) {
  throw DeepSkyCatalogueError("deep-sky catalogue " + std::string(source) + ": " + what);
}

std::string objectLabel(std::size_t index) { return "object " + std::to_string(index); }

// The member `key`, or null when it is missing.
const json& member(const json& record, const char* key) {
  static const json kNull;
  const auto found = record.find(key);
  return found == record.end() ? kNull : *found;
}

double requiredNumber(const json& record, const char* key, std::size_t index, std::string_view source) {
  const json& value = member(record, key);
  if (!value.is_number()) fail(source, objectLabel(index) + " \"" + key + "\" is not a number");
  const double number = value.get<double>();
  if (!std::isfinite(number)) fail(source, objectLabel(index) + " \"" + key + "\" is not finite");
  return number;
}

std::string requiredText(const json& record, const char* key, std::size_t index, std::string_view source) {
  const json& value = member(record, key);
  if (!value.is_string()) fail(source, objectLabel(index) + " \"" + key + "\" is not text");
  return value.get<std::string>();
}

std::optional<double> optionalNumber(const json& record, const char* key, std::size_t index,
                                     std::string_view source) {
  const json& value = member(record, key);
  if (value.is_null()) return std::nullopt;
  return requiredNumber(record, key, index, source);
}

std::optional<std::string> optionalText(const json& record, const char* key, std::size_t index,
                                        std::string_view source) {
  const json& value = member(record, key);
  if (value.is_null()) return std::nullopt;
  return requiredText(record, key, index, source);
}

std::string documentText(const json& document, const char* key, const char* fallback, std::string_view source) {
  const json& value = member(document, key);
  if (value.is_null()) return fallback;
  if (!value.is_string()) fail(source, std::string("\"") + key + "\" is not text");
  return value.get<std::string>();
}

// Two objects the data set lacks or files under other numbers, appended
// unless an object of the same id is already there.
std::vector<common::DeepSkyObject> addedObjects() {
  common::DeepSkyObject loop;
  loop.id = "SH2-276";
  loop.type = "HII";
  loop.raDeg = 81.875;
  loop.decDeg = -3.9666666667;
  loop.constellation = "Ori";
  loop.aliases = {"SH2-276", "Barnard's Loop", "Barnard Loop"};
  loop.majorAxis = 1200.0;
  common::DeepSkyObject rho;
  rho.id = "Rho Ophiuchi";
  rho.type = "Neb";
  rho.raDeg = 246.496;
  rho.decDeg = -25.1472;
  rho.constellation = "Oph";
  rho.aliases = {"Rho Ophiuchi", "调色盘", "调色板", "調色盤", "調色板", "蛇夫座ρ星云复合体", "蛇夫座ρ星雲複合體"};
  rho.magnitude = 4.6;
  return {loop, rho};
}

}  // namespace

bool isDeepSkyTypeCode(std::string_view type) {
  return std::find(kDeepSkyTypeCodes.begin(), kDeepSkyTypeCodes.end(), type) != kDeepSkyTypeCodes.end();
}

common::DeepSkyObject deepSkyObjectFromJson(const json& record, std::size_t index, std::string_view source) {
  if (!record.is_object()) fail(source, objectLabel(index) + " is not an object");
  common::DeepSkyObject object;
  object.id = requiredText(record, "id", index, source);
  object.type = requiredText(record, "type", index, source);
  object.raDeg = requiredNumber(record, "ra", index, source);
  object.decDeg = requiredNumber(record, "dec", index, source);
  object.constellation = optionalText(record, "const", index, source).value_or("");
  if (const json& names = member(record, "names"); !names.is_null()) {
    if (!names.is_array()) fail(source, objectLabel(index) + " \"names\" is not a list");
    object.aliases.reserve(names.size());
    for (const json& name : names) {
      if (!name.is_string()) fail(source, objectLabel(index) + " has a name that is not text");
      object.aliases.push_back(name.get<std::string>());
    }
  }
  object.magnitude = optionalNumber(record, "mag", index, source);
  object.majorAxis = optionalNumber(record, "maj", index, source);
  object.minorAxis = optionalNumber(record, "min", index, source);
  object.positionAngle = optionalNumber(record, "pa", index, source);
  object.hubbleType = optionalText(record, "hubble", index, source);
  return object;
}

DeepSkyCatalogue deepSkyCatalogueFromJson(const json& document, std::string_view source) {
  if (!document.is_object()) fail(source, "the document is not an object");
  const json& records = member(document, "objects");
  if (!records.is_array()) fail(source, "\"objects\" is not a list");
  DeepSkyCatalogue catalogue;
  catalogue.source = documentText(document, "source", "OpenNGC", source);
  catalogue.license = documentText(document, "license", "CC-BY-SA-4.0", source);
  catalogue.objects.reserve(records.size() + 2);
  for (std::size_t index = 0; index < records.size(); ++index) {
    // Every record is read, kept or not, so that a damaged one fails the load.
    common::DeepSkyObject object = deepSkyObjectFromJson(records[index], index, source);
    if (isDeepSkyTypeCode(object.type)) catalogue.objects.push_back(std::move(object));
  }
  for (common::DeepSkyObject& added : addedObjects()) {
    const bool present = std::any_of(catalogue.objects.begin(), catalogue.objects.end(),
                                     [&](const common::DeepSkyObject& object) { return object.id == added.id; });
    if (!present) catalogue.objects.push_back(std::move(added));
  }
  catalogue.objects.shrink_to_fit();
  return catalogue;
}

DeepSkyCatalogue parseDeepSkyCatalogue(std::string_view text, std::string_view source) {
  json document;
  try {
    document = base::parseJson(text);
  } catch (const json::parse_error& error) {
    fail(source, std::string("not JSON (") + error.what() + ")");
  }
  return deepSkyCatalogueFromJson(document, source);
}

}  // namespace orvane::planning
