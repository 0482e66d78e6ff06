/*
 * Writes stored markers into a share document and reads such a document back. Writing is lenient:
 * markerShareEntry accepts loosely typed stored values and leaves out what it can't use,
 * buildMarkerShareDocument wraps the entries with the map view, and encodeMarkerShareDocument
 * turns the result into text. Reading is strict: readMarkerShareDocument checks the outer
 * structure, then passes the markers through readEntry in order, and the first bad one ends the
 * read with a MarkerShareDocumentError. The ordered JSON type keeps keys in insertion order, so
 * the order of assignments is the order in the file.
 */
#include "map/selection/core/marker_share_document.h"

#include <cmath>
#include <cstdlib>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/geo/map_datum.h"

namespace orvane::map {
namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// Reads a stored flag in several forms: a boolean, a non-zero number, or the text "true" or "1" in
// any letter case. Null, lists, objects and other texts such as "yes" count as false.
bool truthValue(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (!value.is_string()) return false;
  std::string lower;
  for (const char c : value.get_ref<const std::string&>()) {
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return lower == "true" || lower == "1";
}

// A missing key counts as false, the same as a stored false.
bool flagSet(const Json& data, const char* key) {
  const auto field = data.find(key);
  return field != data.end() && truthValue(*field);
}

// A number, or a text that holds one whole (" 12.5 "), as the editors store both.
std::optional<double> looseNumber(const Json& data, const char* key) {
  const auto field = data.find(key);
  if (field == data.end()) return std::nullopt;
  if (field->is_number()) {
    const double value = field->get<double>();
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
  }
  if (!field->is_string()) return std::nullopt;
  // The copy gives strtod a terminated string and a fixed end to compare with.
  const std::string text(base::trimmedText(field->get_ref<const std::string&>()));
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be consumed, so "12.5" passes while "12.5m" stops at the "m" and gives
  // none. The finite test is needed because strtod also accepts "inf" and "nan".
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Blank text gives none just like a missing key, so callers can fall back or leave the field out.
std::optional<std::string> trimmedTextOf(const Json& data, const char* key) {
  const auto field = data.find(key);
  if (field == data.end() || !field->is_string()) return std::nullopt;
  const std::string_view text = base::trimmedText(field->get_ref<const std::string&>());
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

bool nonEmptyList(const Json& data, const char* key) {
  const auto field = data.find(key);
  return field != data.end() && field->is_array() && !field->empty();
}

std::string located(std::string_view source, const std::string& what) {
  return std::string(source) + ": " + what;
}

// Never returns, which lets callers use a value straight after the check that guards it.
[[noreturn]] void fail(MarkerShareDocumentError::Kind kind, std::string_view source, const std::string& what) {
  throw MarkerShareDocumentError(kind, located(source, what));
}

// Stricter than looseNumber: a number stored as text is not accepted from a share document.
std::optional<double> finiteNumber(const Ordered& object, const char* key) {
  const auto field = object.find(key);
  if (field == object.end() || !field->is_number()) return std::nullopt;
  const double value = field->get<double>();
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Gives a point when both coordinates are present and in range. The limits themselves are valid,
// so latitude 90 passes and 90.1 gives none.
std::optional<common::GeoPoint> pointIn(const Ordered& object, const char* latKey, const char* lngKey) {
  const auto latitude = finiteNumber(object, latKey);
  const auto longitude = finiteNumber(object, lngKey);
  if (!latitude || !longitude) return std::nullopt;
  if (std::abs(*latitude) > 90 || std::abs(*longitude) > 180) return std::nullopt;
  return common::GeoPoint{*latitude, *longitude};
}

// Takes the type test as a member pointer so one function serves flags, numbers and texts. An
// absent key passes, but an explicit null is present and fails the test.
void requireType(const Ordered& entry, const char* key, bool (Ordered::*check)() const noexcept, const char* kind,
                 std::string_view source, std::size_t index) {
  const auto field = entry.find(key);
  if (field == entry.end() || ((*field).*check)()) return;
  // The index counts from 0 and the message from 1, so index 0 is reported as "marker 1".
  fail(MarkerShareDocumentError::Kind::badEntry, source,
       "marker " + std::to_string(index + 1) + ": \"" + key + "\" is not " + kind);
}

void requireTextList(const Ordered& entry, const char* key, std::string_view source, std::size_t index) {
  const auto field = entry.find(key);
  if (field == entry.end()) return;
  bool texts = field->is_array();
  if (texts) {
    // An empty list passes; a single item that isn't text makes the whole list fail.
    for (const Ordered& item : *field) texts = texts && item.is_string();
  }
  if (!texts) {
    fail(MarkerShareDocumentError::Kind::badEntry, source,
         "marker " + std::to_string(index + 1) + ": \"" + key + "\" is not a list of texts");
  }
}

// Checks one entry and copies it whole into the result, so keys not checked here are still found
// in values. The object test must come first because the lookups below expect an object.
SharedMarkerEntry readEntry(const Ordered& entry, std::string_view source, std::size_t index) {
  const std::string where = "marker " + std::to_string(index + 1);
  if (!entry.is_object()) fail(MarkerShareDocumentError::Kind::badEntry, source, where + " is not an object");
  const auto title = entry.find("title");
  if (title == entry.end() || !title->is_string()) {
    fail(MarkerShareDocumentError::Kind::badEntry, source, where + " has no text \"title\"");
  }
  std::optional<common::GeoPoint> position = pointIn(entry, "latW", "lngW");
  if (!position) {
    // The fallback takes the display pair as a whole and converts it, so a latitude from one datum
    // is never combined with a longitude from the other.
    if (const auto display = pointIn(entry, "lat", "lng")) position = common::gcj02ToWgs84(*display);
  }
  if (!position) fail(MarkerShareDocumentError::Kind::badEntry, source, where + " has no valid position");
  int iconId = 0;
  if (const auto icon = entry.find("icon"); icon != entry.end()) {
    // The type test runs before the value is fetched, and it refuses 12.0 because that is parsed
    // as a floating-point number. The range test keeps the later cast to int from overflowing.
    if (!icon->is_number_integer() || icon->get<std::int64_t>() < 0 || icon->get<std::int64_t>() > 1'000'000) {
      fail(MarkerShareDocumentError::Kind::badEntry, source, where + ": \"icon\" is not an icon number");
    }
    iconId = static_cast<int>(icon->get<std::int64_t>());
  }
  // These keys are optional, but a present one must have the right type; the text "true" is
  // refused here although truthValue accepts it when writing.
  for (const char* flag : {"showNameOnMap", "showMarker", "showInViewfinder", "showName", "showGround",
                           "heightAboveSeaLevel", "modelImported", "modelSkipOrigin"}) {
    requireType(entry, flag, &Ordered::is_boolean, "true or false", source, index);
  }
  for (const char* number : {"height", "width", "heightAbove", "modelRotate"}) {
    requireType(entry, number, &Ordered::is_number, "a number", source, index);
  }
  for (const char* text : {"description", "model", "modelTexture", "modelTextureData"}) {
    requireType(entry, text, &Ordered::is_string, "a text", source, index);
  }
  requireTextList(entry, "tags", source, index);
  requireTextList(entry, "pictures", source, index);
  return SharedMarkerEntry{title->get<std::string>(), *position, iconId, entry};
}

}  // namespace

// With 6 decimals, 31.2304567 becomes 31230456.7, rounds to 31230457 and returns as 31.230457.
double roundedTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

Ordered markerShareEntry(const MarkerShareSource& source) {
  // Data that isn't an object is treated as empty, so the marker still gets its title, coordinates
  // and icon.
  const Json& data = source.data.is_object() ? source.data : Json::object();
  Ordered entry = Ordered::object();
  const auto dataTitle = trimmedTextOf(data, "title");
  entry["title"] = dataTitle ? *dataTitle : std::string(base::trimmedText(source.rowTitle));
  const common::GeoPoint wgs = source.position.value_or(common::GeoPoint{});
  // Both pairs come from the same unrounded point, so rounding one doesn't shift the other.
  const common::GeoPoint display = common::toDisplayDatum(wgs);
  entry["lat"] = roundedTo(display.latitude, 6);
  entry["lng"] = roundedTo(display.longitude, 6);
  entry["latW"] = roundedTo(wgs.latitude, 6);
  entry["lngW"] = roundedTo(wgs.longitude, 6);
  entry["icon"] = source.iconId;
  if (flagSet(data, "showNameOnMap")) entry["showNameOnMap"] = true;
  // A set showMarker takes precedence and showInViewfinder is then not written. Otherwise
  // showInViewfinder appears just when it is stored as false, and a marker with neither key gets
  // neither.
  if (flagSet(data, "showMarker")) {
    entry["showMarker"] = true;
  } else if (const auto viewfinder = data.find("showInViewfinder");
             viewfinder != data.end() && !truthValue(*viewfinder)) {
    entry["showInViewfinder"] = false;
  }
  if (flagSet(data, "showName")) entry["showName"] = true;
  if (flagSet(data, "showGround")) entry["showGround"] = true;
  // The stored key and the shared key differ; readEntry checks the shared name.
  if (flagSet(data, "fromSeaLevel")) entry["heightAboveSeaLevel"] = true;
  if (const auto height = looseNumber(data, "height")) entry["height"] = *height;
  if (const auto width = looseNumber(data, "width")) entry["width"] = *width;
  // The presence of bottomHeight decides which key is read, so a stored heightAbove doesn't
  // replace a bottomHeight that holds no number.
  const auto above = data.contains("bottomHeight") ? looseNumber(data, "bottomHeight") : looseNumber(data, "heightAbove");
  if (above) entry["heightAbove"] = *above;
  if (const auto description = trimmedTextOf(data, "description")) entry["description"] = *description;
  if (nonEmptyList(data, "tags")) {
    Ordered tags = Ordered::array();
    for (const Json& tag : data.at("tags")) {
      // Items that aren't text are dropped because requireTextList would refuse the whole entry on
      // reading. If none remain, the key is left out.
      if (tag.is_string()) tags.push_back(tag.get<std::string>());
    }
    if (!tags.empty()) entry["tags"] = std::move(tags);
  }
  // The other model fields depend on this one: without a model name none of them is written.
  if (const auto model = trimmedTextOf(data, "model")) {
    entry["model"] = *model;
    // Written even when false, unlike the flags around it, so an entry with a model states this
    // outright.
    entry["modelImported"] = flagSet(data, "modelImported");
    if (flagSet(data, "modelSkipOrigin")) entry["modelSkipOrigin"] = true;
    if (const auto rotate = looseNumber(data, "modelRotate"); rotate && *rotate != 0) entry["modelRotate"] = *rotate;
    if (const auto texture = trimmedTextOf(data, "modelTexture")) entry["modelTexture"] = *texture;
  }
  if (nonEmptyList(data, "pictures")) {
    Ordered pictures = Ordered::array();
    for (const Json& picture : data.at("pictures")) {
      if (picture.is_string()) pictures.push_back(picture.get<std::string>());
    }
    if (!pictures.empty()) entry["pictures"] = std::move(pictures);
  }
  return entry;
}

Ordered buildMarkerShareDocument(std::optional<common::GeoPoint> centre, std::optional<double> zoom,
                                 std::vector<Ordered> entries) {
  Ordered map = Ordered::object();
  if (centre) {
    // The centre arrives in WGS-84 and is stored converted; readMarkerShareDocument returns it as
    // stored, without converting back.
    const common::GeoPoint shown = common::wgs84ToGcj02(*centre);
    map["lat"] = roundedTo(shown.latitude, 6);
    map["lng"] = roundedTo(shown.longitude, 6);
  }
  // A zoom that isn't finite is left out, since JSON has no number for it; 14.256 is written as
  // 14.26.
  if (zoom && std::isfinite(*zoom)) map["zoom"] = roundedTo(*zoom, 2);
  Ordered markers = Ordered::array();
  for (Ordered& entry : entries) markers.push_back(std::move(entry));
  // Set even when there are no entries, because reading requires a "markers" list.
  map["markers"] = std::move(markers);
  Ordered document = Ordered::object();
  document["map"] = std::move(map);
  return document;
}

std::string encodeMarkerShareDocument(const Ordered& document) {
  // Non-ASCII text is written as it is, and invalid UTF-8 is replaced instead of making dump
  // throw.
  return document.dump(2, ' ', false, Ordered::error_handler_t::replace);
}

MarkerShareDocument readMarkerShareDocument(std::string_view text, std::string_view source) {
  Ordered document;
  try {
    document = base::parseJson<Ordered>(text);
  } catch (const Ordered::exception& error) {
    fail(MarkerShareDocumentError::Kind::notJson, source, std::string("not a JSON document (") + error.what() + ")");
  }
  if (!document.is_object()) fail(MarkerShareDocumentError::Kind::notObject, source, "not a JSON object");
  const auto map = document.find("map");
  if (map == document.end() || !map->is_object()) {
    fail(MarkerShareDocumentError::Kind::missingMarkers, source, "no \"map\" object");
  }
  const auto markers = map->find("markers");
  if (markers == map->end() || !markers->is_array()) {
    fail(MarkerShareDocumentError::Kind::missingMarkers, source, "no \"markers\" list");
  }
  MarkerShareDocument read;
  read.centre = pointIn(*map, "lat", "lng");
  // An unusable centre or a zoom outside 0 to 30 is left empty, not reported; just the markers are
  // strict.
  if (const auto zoom = finiteNumber(*map, "zoom"); zoom && *zoom >= 0 && *zoom <= 30) read.zoom = *zoom;
  read.markers.reserve(markers->size());
  for (std::size_t i = 0; i < markers->size(); ++i) read.markers.push_back(readEntry((*markers)[i], source, i));
  return read;
}

}  // namespace orvane::map
