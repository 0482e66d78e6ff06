/*
 * Turns corridor records into JSON and back, and unpacks the transport forms of a site. Decoding
 * goes from Base64 text to gzip bytes, to checked UTF-8, to a JSON tree, and then through the
 * readers from site to corridor, section and observation. The readers share small helpers that
 * fetch a key and check its type, and lists go through elements(), which adds the position to a
 * failure. The writers follow the same nesting, adding keys in a fixed order and refusing reals
 * that are not finite. No state is kept between calls.
 */
#include "aerospace/corridors/core/corridor_json.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/base64_text.h"
#include "base/json_parse.h"
#include "base/numeric_helpers.h"
#include "base/unicode_text.h"
#include "common/archive/core/gzip_inflate.h"

namespace orvane::aerospace {
namespace {

// Shared by the site reader and writer, so that what is written is accepted when read back.
constexpr std::string_view kDatum = "WGS84";

// Being noreturn lets a function that returns a value end in a call of this one, as dateTimeMember
// does.
[[noreturn]] void fail(std::string_view where, const std::string& what) {
  throw CorridorFormatError(std::string(where) + ": " + what);
}

std::string keyText(std::string_view key) { return "\"" + std::string(key) + "\""; }

// A key set to null counts as missing. The result refers into `object`, which must outlive it.
const CorridorJson& member(const CorridorJson& object, std::string_view key, std::string_view where) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) fail(where, keyText(key) + " is missing");
  return *found;
}

// Takes JSON integers and reals alike. `name` goes into the message as it stands, so it can be a
// quoted key or a phrase for an array position.
double number(const CorridorJson& value, std::string_view name, std::string_view where) {
  if (!value.is_number()) fail(where, std::string(name) + " must be a number");
  return value.get<double>();
}

double numberMember(const CorridorJson& object, std::string_view key, std::string_view where) {
  return number(member(object, key, where), keyText(key), where);
}

// JSON integers only: 12.0 is a real and refused.
int integerMember(const CorridorJson& object, std::string_view key, std::string_view where) {
  const CorridorJson& value = member(object, key, where);
  if (!value.is_number_integer()) fail(where, keyText(key) + " must be an integer");
  // The parser stores non-negative integers as unsigned, and these are compared as such:
  // 18446744073709551615 read as a signed 64-bit value would be -1 and pass the range check. The
  // check has to come before get<int>(), which narrows without complaint.
  if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<int>::max()}
                                 : (value.get<std::int64_t>() > std::numeric_limits<int>::max() ||
                                    value.get<std::int64_t>() < std::numeric_limits<int>::min())) {
    fail(where, keyText(key) + " is out of range");
  }
  return value.get<int>();
}

// True only for the JSON literal true.
bool flagMember(const CorridorJson& object, std::string_view key) {
  // An absent key, null, 1 or "true" all read as false here; nothing fails.
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

const CorridorJson& arrayMember(const CorridorJson& object, std::string_view key, std::string_view where) {
  const CorridorJson& value = member(object, key, where);
  if (!value.is_array()) fail(where, keyText(key) + " must be an array");
  return value;
}

base::DateTime dateTimeMember(const CorridorJson& object, std::string_view key, std::string_view where) {
  const CorridorJson& value = member(object, key, where);
  if (!value.is_string()) fail(where, keyText(key) + " must be a date-time text");
  const std::string& text = value.get_ref<const std::string&>();
  // Both exception types end in the empty handlers and fall through to fail(), so the caller sees
  // a CorridorFormatError that quotes the text.
  try {
    return base::DateTime::parse(text);
  } catch (const base::DateTimeFormatError&) {
  } catch (const std::out_of_range&) {
  }
  fail(where, keyText(key) + " is no ISO 8601 date-time: " + keyText(text));
}

std::optional<bool> optionalFlag(const CorridorJson& value, std::string_view name, std::string_view where) {
  // Null stays distinct from false: it becomes an empty optional, which the observation writer can
  // turn back into null.
  if (value.is_null()) return std::nullopt;
  if (!value.is_boolean()) fail(where, std::string(name) + " must be true, false or null");
  return value.get<bool>();
}

// Reads each element with `read`, naming its position in a failure.
template <class T, class Read>
std::vector<T> elements(const CorridorJson& array, std::string_view what, Read read) {
  // Callers check that `array` is a JSON array first; indexing another type by number would raise
  // nlohmann's own exception, which is not caught below.
  std::vector<T> out;
  out.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    try {
      out.push_back(read(array[i]));
    } catch (const CorridorFormatError& error) {
      // Nested lists stack their prefixes, so a message reads like a path: "corridor 0: section 5:
      // observation 2: Corridor observation: the offset must be a number".
      throw CorridorFormatError(std::string(what) + " " + std::to_string(i) + ": " + error.what());
    }
  }
  return out;
}

CorridorSection sectionElement(const CorridorJson& value) {
  if (!value.is_object()) fail("Corridor section", "not an object");
  return corridorSectionFromJson(value);
}

std::vector<CorridorSection> sectionList(const CorridorJson& array) {
  return elements<CorridorSection>(array, "section", sectionElement);
}

// A value written unrounded; a NaN would be written as null and refused when
// read back, so it is refused here.
double finite(double value, std::string_view key) {
  if (!std::isfinite(value)) throw std::domain_error("Corridor value " + keyText(key) + " is not finite");
  return value;
}

// A value as written with `decimals` decimals; refuses what rounding cannot
// turn into an integer.
double written(double value, int decimals, std::string_view key) {
  // The scaled value is checked, not the value itself, because scaling can overflow: 1e305 is
  // finite, but with 6 decimals it becomes infinite and is refused.
  finite(value * std::pow(10.0, decimals), key);
  return base::roundToDecimals(decimals, value);
}

}  // namespace

CorridorObservation corridorObservationFromJson(const CorridorJson& array) {
  constexpr std::string_view where = "Corridor observation";
  if (!array.is_array()) fail(where, "not an array");
  // The length is checked before the elements are touched, since indexing a const array past its
  // end is undefined.
  if (array.size() < 4) fail(where, "has " + std::to_string(array.size()) + " elements, not at least 4");
  if (!array[0].is_string()) fail(where, "the flight id must be a text");
  CorridorObservation observation;
  observation.flightId = array[0].get<std::string>();
  observation.offset = number(array[1], "the offset", where);
  observation.altitude = number(array[2], "the altitude", where);
  observation.time = number(array[3], "the time", where);
  // The two flags are tested separately, so an array of 5 elements sets only the rotorcraft flag.
  // A short array and an explicit null both leave a flag unknown.
  if (array.size() >= 5) observation.rotorcraft = optionalFlag(array[4], "the rotorcraft flag", where);
  if (array.size() >= 6) observation.small = optionalFlag(array[5], "the small flag", where);
  return observation;
}

CorridorSection corridorSectionFromJson(const CorridorJson& object) {
  constexpr std::string_view where = "Corridor section";
  if (!object.is_object()) fail(where, "not an object");
  CorridorSection section;
  section.latitude = numberMember(object, "latW", where);
  section.longitude = numberMember(object, "lonW", where);
  section.bearing = numberMember(object, "bearing", where);
  section.left = numberMember(object, "left", where);
  section.right = numberMember(object, "right", where);
  section.low = numberMember(object, "low", where);
  section.median = numberMember(object, "median", where);
  section.high = numberMember(object, "high", where);
  section.samples = integerMember(object, "samples", where);
  // Observations may be absent or null, and the section is still valid; a value of another type is
  // an error rather than an empty list.
  const auto observations = object.find("observations");
  if (observations != object.end() && !observations->is_null()) {
    if (!observations->is_array()) fail(where, "\"observations\" must be an array");
    section.observations = elements<CorridorObservation>(*observations, "observation", corridorObservationFromJson);
  }
  return section;
}

CorridorResult corridorResultFromJson(const CorridorJson& object) {
  constexpr std::string_view where = "Corridor";
  if (!object.is_object()) fail(where, "not an object");
  CorridorResult corridor;
  corridor.sections = sectionList(arrayMember(object, "sections", where));
  corridor.passes = elements<double>(arrayMember(object, "passes", where), "pass",
                                     [](const CorridorJson& value) { return number(value, "a pass", "Corridor"); });
  // An absent or null key leaves `paths` alone, while an empty array sets it to an empty list. The
  // writer keeps that difference.
  const auto paths = object.find("paths");
  if (paths != object.end() && !paths->is_null()) {
    if (!paths->is_array()) fail(where, "\"paths\" must be an array");
    corridor.paths = elements<CorridorPathSections>(*paths, "path", [](const CorridorJson& path) {
      if (!path.is_array()) fail("Corridor path", "not an array");
      return sectionList(path);
    });
  }
  return corridor;
}

CorridorSiteResult corridorSiteFromJson(const CorridorJson& object) {
  constexpr std::string_view where = "Corridor site";
  if (!object.is_object()) fail(where, "not an object");
  // Checked before the coordinates are read, so that positions on another datum are not taken for
  // WGS84. A missing, non-text or different datum gives the same message.
  const auto datum = object.find("datum");
  if (datum == object.end() || !datum->is_string() || datum->get_ref<const std::string&>() != kDatum) {
    throw CorridorFormatError("Corridor datum");
  }
  CorridorSiteResult site;
  site.latitude = numberMember(object, "latW", where);
  site.longitude = numberMember(object, "lonW", where);
  site.radius = numberMember(object, "radius", where);
  site.start = dateTimeMember(object, "start", where);
  site.end = dateTimeMember(object, "end", where);
  site.flights = integerMember(object, "flights", where);
  // These two are the only site keys that may be missing; they then read as false.
  site.truncated = flagMember(object, "truncated");
  site.hasAircraftCategories = flagMember(object, "hasAircraftCategories");
  site.corridors = elements<CorridorResult>(arrayMember(object, "corridors", where), "corridor",
                                            [](const CorridorJson& value) {
                                              if (!value.is_object()) fail("Corridor", "not an object");
                                              return corridorResultFromJson(value);
                                            });
  return site;
}

CorridorJson corridorObservationToJson(const CorridorObservation& observation) {
  CorridorJson array = CorridorJson::array();
  array.push_back(observation.flightId);
  array.push_back(written(observation.offset, 3, "offset"));
  const double feet = written(observation.altitude, 0, "altitude");
  // Whole feet as a JSON integer; no aircraft flies beyond the int64 range.
  if (std::abs(feet) >= 9.2e18) throw std::domain_error("Corridor value \"altitude\" is out of range");
  // The range check has to precede this cast, because converting a double outside the int64 range
  // is undefined; 9.2e18 lies just under the limit of about 9.223e18. As an integer, 35000 is
  // dumped without a trailing ".0".
  array.push_back(static_cast<std::int64_t>(feet));
  array.push_back(written(observation.time, 1, "time"));
  // The flags are known by position, so a null holds the rotorcraft place when only `small` is
  // set: the array then ends in null, true. With neither set it has 4 elements, and with only the
  // rotorcraft flag it has 5.
  if (observation.rotorcraft || observation.small) {
    array.push_back(observation.rotorcraft ? CorridorJson(*observation.rotorcraft) : CorridorJson(nullptr));
  }
  if (observation.small) array.push_back(*observation.small);
  return array;
}

CorridorJson corridorSectionToJson(const CorridorSection& section) {
  CorridorJson object = CorridorJson::object();
  object["latW"] = written(section.latitude, 6, "latW");
  object["lonW"] = written(section.longitude, 6, "lonW");
  // The bearing is in radians, as CorridorLocalFrame passes it straight to sine and cosine, so 6
  // decimals here mean a millionth of a radian, not of a degree.
  object["bearing"] = written(section.bearing, 6, "bearing");
  object["left"] = written(section.left, 3, "left");
  object["right"] = written(section.right, 3, "right");
  object["low"] = written(section.low, 1, "low");
  object["median"] = written(section.median, 1, "median");
  object["high"] = written(section.high, 1, "high");
  object["samples"] = section.samples;
  // The key is written even when there are no observations, as an empty array, which the reader
  // accepts just like an absent key.
  CorridorJson observations = CorridorJson::array();
  for (const CorridorObservation& observation : section.observations) {
    observations.push_back(corridorObservationToJson(observation));
  }
  object["observations"] = std::move(observations);
  return object;
}

CorridorJson corridorResultToJson(const CorridorResult& corridor) {
  CorridorJson object = CorridorJson::object();
  CorridorJson sections = CorridorJson::array();
  for (const CorridorSection& section : corridor.sections) sections.push_back(corridorSectionToJson(section));
  object["sections"] = std::move(sections);
  CorridorJson passes = CorridorJson::array();
  // Passes are only checked, not rounded, unlike the observation times, which are cut to one
  // decimal.
  for (const double pass : corridor.passes) passes.push_back(finite(pass, "passes"));
  object["passes"] = std::move(passes);
  // Leaving the key out is how an unset `paths` is stored; a set but empty list is written as [].
  if (corridor.paths) {
    CorridorJson paths = CorridorJson::array();
    for (const CorridorPathSections& path : *corridor.paths) {
      CorridorJson sectionsOfPath = CorridorJson::array();
      for (const CorridorSection& section : path) sectionsOfPath.push_back(corridorSectionToJson(section));
      paths.push_back(std::move(sectionsOfPath));
    }
    object["paths"] = std::move(paths);
  }
  return object;
}

CorridorJson corridorSiteToJson(const CorridorSiteResult& site) {
  CorridorJson object = CorridorJson::object();
  object["datum"] = kDatum;
  // The site's own position and radius keep their full precision, whereas section positions are
  // rounded to 6 decimals.
  object["latW"] = finite(site.latitude, "latW");
  object["lonW"] = finite(site.longitude, "lonW");
  object["radius"] = finite(site.radius, "radius");
  object["start"] = site.start.toIso8601String();
  object["end"] = site.end.toIso8601String();
  object["flights"] = site.flights;
  object["truncated"] = site.truncated;
  object["hasAircraftCategories"] = site.hasAircraftCategories;
  CorridorJson corridors = CorridorJson::array();
  for (const CorridorResult& corridor : site.corridors) corridors.push_back(corridorResultToJson(corridor));
  object["corridors"] = std::move(corridors);
  return object;
}

// The library finds these overloads by argument-dependent lookup, so they must stay in this
// namespace. They take the ordered JSON type only; a plain nlohmann::json does not match them.
void to_json(CorridorJson& json, const CorridorSiteResult& site) { json = corridorSiteToJson(site); }
void to_json(CorridorJson& json, const CorridorResult& corridor) { json = corridorResultToJson(corridor); }
void to_json(CorridorJson& json, const CorridorSection& section) { json = corridorSectionToJson(section); }
void to_json(CorridorJson& json, const CorridorObservation& observation) {
  json = corridorObservationToJson(observation);
}

CorridorSiteResult decodeCorridorSiteBytes(std::string_view bytes) {
  constexpr std::string_view where = "Corridor site bytes";
  std::string text;
  try {
    // An inflate failure is rethrown as a CorridorFormatError, so callers need not know the
    // archive code's exceptions.
    text = common::inflateGzip(bytes, kMaxCorridorSiteJsonBytes);
  } catch (const common::GzipInflateError& error) {
    fail(where, error.what());
  }
  // Tested ahead of parsing so that bad bytes get a message of their own. Invalid text in a flight
  // id would otherwise surface late, as dump() throws on it by default.
  if (!base::isValidUtf8(text)) fail(where, "the unpacked text is not UTF-8");
  CorridorJson document;
  try {
    // The handler covers parsing alone; corridorSiteFromJson runs outside it and reports with its
    // own messages.
    document = base::parseJson<CorridorJson>(text);
  } catch (const nlohmann::json::exception& error) {
    fail(where, std::string("not JSON (") + error.what() + ")");
  }
  if (!document.is_object()) fail(where, "the JSON text is not an object");
  return corridorSiteFromJson(document);
}

CorridorSiteResult decodeCorridorSiteText(std::string_view text) {
  const std::optional<std::string> bytes = base::decodeBase64(text);
  if (!bytes) fail("Corridor site text", "not Base64");
  return decodeCorridorSiteBytes(*bytes);
}

// Feeding the result to decodeCorridorSiteText gives the same site as decodeCorridorSiteBytes does
// for `bytes`.
std::string encodeBytesAsBase64(std::string_view bytes) { return base::encodeBase64(bytes); }

}  // namespace orvane::aerospace
