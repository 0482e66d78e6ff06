/*
 * Converts marker records and their shots to and from JSON, and derives from a record its purpose,
 * its default visibility and its duplicate keys. Reading puts keys it does not know into an extra
 * map, and writing starts from that map and lays the known fields over it, so foreign keys survive
 * a round trip. Several values exist under a current and an older key: reading tries the current
 * one first, writing fills both. Normalizing works on raw JSON and moves older names and units to
 * the current ones. The duplicate keys are built on the written form, so a change to writing
 * changes them too.
 */
#include "user_data/markers/core/marker_json.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/number_text.h"
#include "common/format/core/loose_number.h"
#include "common/markers/core/marker_loose_values.h"
#include "common/markers/core/point_json.h"
#include "user_data/markers/core/marker_record_fields.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

// A key the reader handles must be listed here. Otherwise it would also land in extra, and
// writing, which starts from extra, would bring back an old value for a field that has since been
// cleared.
constexpr std::array<std::string_view, 44> kKnownKeys{
    "lat",          "lng",          "latW",        "lngW",          "title",
    "icon",         "tags",         "description", "showNameOnMap", "model",
    "modelImported", "modelTexture", "modelRotate", "modelSkipOrigin", "height",
    "bottomHeight", "heightAbove",  "width",       "depth",         "fromSeaLevel",
    "heightAboveSeaLevel", "showInViewfinder", "showNameInViewfinder", "showGroundContour", "showMarker",
    "showName",     "showGround",   "pictures",    "scenic",        "photographic",
    "road",         "trail",        "protection",  "permit",        "placePurpose",
    "shots",        "ratingsExplicit", "r1",       "r2",            "r3",
    "r4",           "r5",           "r6",          "ratings"};

// The mere presence of one of these keys marks a rating as set on purpose, even when its value is
// 0 or null.
constexpr std::array<std::string_view, 12> kExplicitRatingKeys{
    "scenic", "photographic", "road", "trail", "protection", "permit", "r1", "r2", "r3", "r4", "r5", "r6"};

bool isKnownKey(std::string_view key) {
  for (std::string_view known : kKnownKeys) {
    if (known == key) return true;
  }
  return false;
}

const Json& member(const Json& json, const char* key) {
  // A shared null stands in for a missing key, so callers can test the type without checking for
  // presence. The reference answered otherwise points into the given JSON and lasts only as long
  // as that does.
  static const Json kMissing;
  const auto found = json.find(key);
  return found == json.end() ? kMissing : *found;
}

bool hasKey(const Json& json, const char* key) { return json.find(key) != json.end(); }

// Strict on purpose of type: the number 1 and the text "true" both count as false here, unlike in
// switchOf.
bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

// The value's text form: a text as it is, anything else encoded; none for null.
std::optional<std::string> textOf(const Json& value) {
  if (value.is_null()) return std::nullopt;
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::optional<double> looseNumber(const Json& value) { return common::parseLooseNumber(value); }

void putOptional(Json& json, const char* key, const std::optional<double>& value) {
  if (value) json[key] = *value;
}

std::vector<std::string> pictureList(const Json& value) {
  std::vector<std::string> out;
  if (value.is_array()) {
    for (const Json& entry : value) out.push_back(entry.is_string() ? entry.get<std::string>() : entry.dump());
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    std::size_t start = 0;
    // The bound includes the size, so a text ending in a newline takes one more pass with an empty
    // line, which is dropped.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      // A carriage return goes only when a newline followed it: "a.jpg\r\n\r\nb.jpg" gives "a.jpg"
      // and "b.jpg", with the blank line skipped.
      if (!line.empty() && line.back() == '\r' && end != std::string::npos) line.pop_back();
      if (!line.empty()) out.push_back(std::move(line));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return out;
}

// The lenient flag of the first of the two keys that yields one, else none.
std::optional<bool> switchOf(const Json& json, const char* key, const char* legacyKey) {
  for (const char* name : {key, legacyKey}) {
    if (!hasKey(json, name)) continue;
    // A current key that is present but unreadable does not end the search; the older key still
    // gets its turn.
    if (const std::optional<bool> flag = parseLenientBool(nlohmann::json(member(json, name)))) return flag;
  }
  return std::nullopt;
}

// Tests for one whitespace character in UTF-8 at the start of the text. The byte length is written
// only when the answer is true, so callers must not use it otherwise.
bool isUnicodeSpaceAt(std::string_view text, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text.empty()) return false;
  const unsigned char c = byte(0);
  if (c == ' ' || (c >= 0x09 && c <= 0x0d)) {
    length = 1;
    return true;
  }
  if (c == 0xc2 && text.size() >= 2 && (byte(1) == 0x85 || byte(1) == 0xa0)) {
    length = 2;
    return true;
  }
  // The remaining spaces take three bytes, so a shorter text cannot hold one and reading bytes 1
  // and 2 is in range from here on.
  if (text.size() < 3) return false;
  const unsigned c1 = byte(1), c2 = byte(2);
  const bool space = (c == 0xe1 && c1 == 0x9a && c2 == 0x80) ||                           // U+1680
                     (c == 0xe2 && c1 == 0x80 && ((c2 >= 0x80 && c2 <= 0x8a) ||          // U+2000..200A
                                                  c2 == 0xa8 || c2 == 0xa9 || c2 == 0xaf)) ||  // U+2028/9, 202F
                     (c == 0xe2 && c1 == 0x81 && c2 == 0x9f) ||                           // U+205F
                     (c == 0xe3 && c1 == 0x80 && c2 == 0x80) ||                           // U+3000
                     (c == 0xef && c1 == 0xbb && c2 == 0xbf);                             // U+FEFF
  if (space) length = 3;
  return space;
}

std::string_view withoutLeadingSpace(std::string_view text) {
  std::size_t length = 0;
  while (isUnicodeSpaceAt(text, length)) text.remove_prefix(length);
  return text;
}

// A text is blank when stripping its leading whitespace uses it up.
bool isBlankText(std::string_view text) {
  text = withoutLeadingSpace(text);
  return text.empty();
}

bool hasModelText(const MarkerRecord& record) { return record.model && !isBlankText(*record.model); }

// "heightAbove": the base height rounded to 2 decimals, halves away from zero,
// in its shortest form with at least one decimal, and " m".
std::string heightAboveText(double metres) {
  const double rounded = std::round(metres * 100) / 100;
  return base::shortestDoubleText(rounded) + " m";
}

// Sorts object keys at every depth, because this JSON type keeps insertion order and equal
// documents could otherwise encode differently: {"b":1,"a":2} becomes {"a":2,"b":1}. Array order
// carries meaning and stays.
Json canonical(const Json& value) {
  if (value.is_object()) {
    std::vector<std::string> keys;
    for (const auto& [key, _] : value.items()) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    Json out = Json::object();
    for (const std::string& key : keys) out[key] = canonical(value.at(key));
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& entry : value) out.push_back(canonical(entry));
    return out;
  }
  return value;
}

std::string duplicateKey(const MarkerRecord& record, int decimals) {
  Json json = markerToJson(record);
  // The coordinates leave the document because their full precision would undo the rounding in
  // front of it.
  for (const char* key : {"lat", "lng", "latW", "lngW"}) json.erase(key);
  // Adding 0.0 turns a negative zero into zero, so both print alike.
  return base::fixedTextTiesEven(record.position.latitude + 0.0, decimals) + "," +
         base::fixedTextTiesEven(record.position.longitude + 0.0, decimals) + "|" + canonical(json).dump();
}

}  // namespace

Json markerShotToJson(const MarkerShot& shot) {
  // Extra goes in first, so a known field overwrites an entry of the same name.
  Json json = shot.extra.is_object() ? shot.extra : Json::object();
  // The id is written even when empty, while the other fields are left out when they hold nothing.
  json["id"] = shot.id;
  if (!shot.name.empty()) json["name"] = shot.name;
  if (!shot.subject.empty()) json["subject"] = shot.subject;
  if (!shot.pictures.empty()) json["pictures"] = shot.pictures;
  if (shot.cover) json["cover"] = *shot.cover;
  putOptional(json, "focalLengthMm", shot.focalLengthMm);
  putOptional(json, "focalLengthMinMm", shot.focalLengthMinMm);
  putOptional(json, "focalLengthMaxMm", shot.focalLengthMaxMm);
  putOptional(json, "directionDegrees", shot.directionDegrees);
  if (!shot.frameFormat.empty()) json["frameFormat"] = shot.frameFormat;
  if (!shot.notes.empty()) json["notes"] = shot.notes;
  putOptional(json, "captureLatW", shot.captureLatW);
  putOptional(json, "captureLngW", shot.captureLngW);
  putOptional(json, "standOffsetMeters", shot.standOffsetMeters);
  return json;
}

MarkerShot markerShotFromJson(const Json& json) {
  MarkerShot shot;
  if (!json.is_object()) return shot;
  static constexpr std::array<std::string_view, 14> kShotKeys{
      "id",       "name",          "subject",     "pictures",    "cover",       "focalLengthMm", "focalLengthMinMm",
      "focalLengthMaxMm", "directionDegrees", "frameFormat", "notes", "captureLatW", "captureLngW", "standOffsetMeters"};
  for (const auto& [key, value] : json.items()) {
    bool known = false;
    for (std::string_view name : kShotKeys) known = known || name == key;
    // Unknown keys are kept for markerShotToJson to write back.
    if (!known) shot.extra[key] = value;
  }
  // A text field given as another type is kept in its encoded form, so an id of 7 becomes "7".
  shot.id = textOf(member(json, "id")).value_or("");
  shot.name = textOf(member(json, "name")).value_or("");
  shot.subject = textOf(member(json, "subject")).value_or("");
  shot.frameFormat = textOf(member(json, "frameFormat")).value_or("");
  shot.notes = textOf(member(json, "notes")).value_or("");
  shot.cover = textOf(member(json, "cover"));
  if (const Json& pictures = member(json, "pictures"); pictures.is_array()) {
    for (const Json& entry : pictures) shot.pictures.push_back(entry.is_string() ? entry.get<std::string>() : entry.dump());
  }
  shot.focalLengthMm = looseNumber(member(json, "focalLengthMm"));
  shot.focalLengthMinMm = looseNumber(member(json, "focalLengthMinMm"));
  shot.focalLengthMaxMm = looseNumber(member(json, "focalLengthMaxMm"));
  shot.directionDegrees = looseNumber(member(json, "directionDegrees"));
  shot.captureLatW = looseNumber(member(json, "captureLatW"));
  shot.captureLngW = looseNumber(member(json, "captureLngW"));
  shot.standOffsetMeters = looseNumber(member(json, "standOffsetMeters"));
  return shot;
}

// Fields with nothing to say are mostly left out to mean their default, so the reader must supply
// the same defaults.
Json markerToJson(const MarkerRecord& record) {
  Json json = record.extra.is_object() ? record.extra : Json::object();
  json["title"] = record.title;
  const Json point = common::pointJson(record.position);
  for (const auto& [key, value] : point.items()) json[key] = value;
  json["icon"] = record.icon;
  if (!record.tags.empty()) {
    std::string joined;
    // Tags become one text with a newline between them: "alps" and "hut" give "alps\nhut".
    for (std::size_t i = 0; i < record.tags.size(); ++i) joined += (i ? "\n" : "") + record.tags[i];
    json["tags"] = joined;
  }
  if (!record.description.empty()) json["description"] = record.description;
  if (record.showNameOnMap) json["showNameOnMap"] = true;
  // Texture, rotation and the origin flag are written only beside a model; without one they do not
  // survive a save.
  if (record.model) {
    json["model"] = *record.model;
    json["modelImported"] = record.modelImported;
    if (record.modelTexture) json["modelTexture"] = *record.modelTexture;
    if (record.modelRotate != 0.0) json["modelRotate"] = record.modelRotate;
    if (record.modelSkipOrigin) json["modelSkipOrigin"] = true;
  }
  putOptional(json, "height", record.height);
  putOptional(json, "bottomHeight", record.bottomHeight);
  // This text is a second form of the base height; the reader turns to it only when "bottomHeight"
  // is missing or null.
  if (record.bottomHeight && *record.bottomHeight != 0) json["heightAbove"] = heightAboveText(*record.bottomHeight);
  putOptional(json, "width", record.width);
  putOptional(json, "depth", record.depth);
  if (record.fromSeaLevel) {
    json["fromSeaLevel"] = true;
    json["heightAboveSeaLevel"] = true;
  }
  // The current key is written for false as well, so a switch that was turned off reads back as
  // off; the older key appears only for true.
  json["showInViewfinder"] = record.showInViewfinder;
  if (record.showInViewfinder) json["showMarker"] = true;
  json["showNameInViewfinder"] = record.showNameInViewfinder;
  if (record.showNameInViewfinder) json["showName"] = true;
  json["showGroundContour"] = record.showGroundContour;
  if (record.showGroundContour) json["showGround"] = true;
  if (!record.pictures.empty()) json["pictures"] = record.pictures;
  if (record.placePurpose) json["placePurpose"] = markerPlacePurposeCode(*record.placePurpose);
  if (!record.shots.empty()) {
    Json shots = Json::array();
    for (const MarkerShot& shot : record.shots) shots.push_back(markerShotToJson(shot));
    json["shots"] = std::move(shots);
  }
  if (record.ratingsExplicit) json["ratingsExplicit"] = true;
  const std::vector<int> ratings = record.ratings();
  for (std::size_t i = 0; i < ratings.size(); ++i) {
    // The rating at index i belongs to the attribute name at index i, so both lists must keep the
    // same order.
    const std::string name(common::kMarkerRatingAttributes[i]);
    // A rating set on purpose is written under its name even at 0. The numbered keys below skip
    // zeros, so without this an intended 0 would look the same as no rating.
    if (record.explicitRatings.count(name)) json[name] = ratings[i];
  }
  for (std::size_t i = 0; i < ratings.size(); ++i) {
    if (ratings[i] != 0) json["r" + std::to_string(i + 1)] = ratings[i];
  }
  return json;
}

// Position and sid come from the caller; coordinates inside the JSON are neither used nor kept in
// extra. Missing or unreadable members fall back to defaults instead of failing.
MarkerRecord markerFromJson(const Json& json, const common::GeoPoint& position, std::optional<std::string> sid) {
  MarkerRecord record;
  record.position = position;
  record.sid = std::move(sid);
  record.bottomHeight = 0.0;
  if (!json.is_object()) {
    // Even a default record needs this flag worked out, so it is consistent with one read from an
    // object.
    record.viewfinderVisibilityManuallySet = record.showInViewfinder != defaultShowInViewfinder(record);
    return record;
  }
  for (const auto& [key, value] : json.items()) {
    if (!isKnownKey(key)) record.extra[key] = value;
  }
  record.tags = common::parseStringList(member(json, "tags"));
  record.pictures = pictureList(member(json, "pictures"));
  for (std::string_view key : kExplicitRatingKeys) {
    if (hasKey(json, std::string(key).c_str())) record.explicitRatings.insert(std::string(key));
  }
  // The older array form counts an entry as set on purpose when it is not null, matched to its
  // attribute by index; entries beyond the known attributes are ignored.
  if (const Json& ratings = member(json, "ratings"); ratings.is_array()) {
    for (std::size_t i = 0; i < ratings.size() && i < common::kMarkerRatingAttributes.size(); ++i) {
      if (!ratings[i].is_null()) record.explicitRatings.insert(std::string(common::kMarkerRatingAttributes[i]));
    }
  }
  if (const Json& shots = member(json, "shots"); shots.is_array()) {
    for (const Json& shot : shots) {
      // Entries that are not objects are dropped, since they would otherwise turn into empty
      // shots.
      if (shot.is_object()) record.shots.push_back(markerShotFromJson(shot));
    }
  }
  record.title = textOf(member(json, "title")).value_or("");
  record.description = textOf(member(json, "description")).value_or("");
  record.model = textOf(member(json, "model"));
  record.modelTexture = textOf(member(json, "modelTexture"));
  if (const Json& icon = member(json, "icon"); icon.is_number()) {
    const std::optional<std::int64_t> id = common::readLooseInt(icon);
    // An id outside the range of int becomes 0 instead of being cut to some unrelated icon.
    record.icon = id && *id >= std::numeric_limits<int>::min() && *id <= std::numeric_limits<int>::max()
                      ? static_cast<int>(*id)
                      : 0;
  }
  record.height = looseNumber(member(json, "height"));
  record.width = looseNumber(member(json, "width"));
  record.depth = looseNumber(member(json, "depth"));
  record.modelRotate = looseNumber(member(json, "modelRotate")).value_or(0.0);
  const Json& bottom = member(json, "bottomHeight");
  // The fallback depends on null, not on readability: a "bottomHeight" holding unreadable text
  // gives 0 even when "heightAbove" has a number.
  record.bottomHeight = looseNumber(bottom.is_null() ? member(json, "heightAbove") : bottom).value_or(0.0);
  record.fromSeaLevel = isTrue(member(json, "fromSeaLevel")) || isTrue(member(json, "heightAboveSeaLevel"));
  record.modelImported = isTrue(member(json, "modelImported"));
  record.modelSkipOrigin = isTrue(member(json, "modelSkipOrigin"));
  record.showNameOnMap = isTrue(member(json, "showNameOnMap"));
  record.ratingsExplicit = isTrue(member(json, "ratingsExplicit"));
  record.showInViewfinder = switchOf(json, "showInViewfinder", "showMarker").value_or(false);
  record.showNameInViewfinder = switchOf(json, "showNameInViewfinder", "showName").value_or(false);
  record.showGroundContour = switchOf(json, "showGroundContour", "showGround").value_or(false);
  for (int i = 0; i < 6; ++i) record.rating(i) = common::readMarkerRating(json, i);
  if (const Json& purpose = member(json, "placePurpose"); purpose.is_string()) {
    record.placePurpose = markerPlacePurposeFromCode(purpose.get_ref<const std::string&>());
  }
  // This has to come after icon, model, height, width and purpose are read, because the default is
  // worked out from them. A stored switch that differs from the default is taken as the user's own
  // choice.
  record.viewfinderVisibilityManuallySet = record.showInViewfinder != defaultShowInViewfinder(record);
  return record;
}

// One matching line among several is enough, and leading whitespace is ignored: "a.glb\n  kml_12"
// counts as a reference.
bool isKmlModelReference(const std::optional<std::string>& model) {
  if (!model) return false;
  const std::string_view text = *model;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = withoutLeadingSpace(text.substr(start, end == std::string::npos ? end : end - start));
    if (line.substr(0, 4) == "kml_") return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// The first rule that applies wins: the stored purpose, then a camera icon, then a model of its
// own, then a building icon. Icon 200 with a model is therefore still a camera spot.
MarkerPlacePurpose effectivePlacePurpose(const MarkerRecord& record) {
  if (record.placePurpose) return *record.placePurpose;
  const int icon = record.icon;
  // These are the ids of the camera group in marker_icon_groups.cpp, so a change there needs one
  // here.
  if (icon == 200 || icon == 201 || (icon >= 216 && icon <= 220)) return MarkerPlacePurpose::cameraSpot;
  if (hasModelText(record) && !isKmlModelReference(record.model)) return MarkerPlacePurpose::model;
  if (icon >= 300 && icon <= 399) return MarkerPlacePurpose::model;
  return MarkerPlacePurpose::general;
}

// Hides camera spots and icons 200 to 299 first, then shows whatever has a model or a size.
// Without a model, height or width must be other than 0; depth alone is not enough.
bool defaultShowInViewfinder(const MarkerRecord& record) {
  if (effectivePlacePurpose(record) == MarkerPlacePurpose::cameraSpot) return false;
  if (record.icon >= 200 && record.icon <= 299) return false;
  // A KML reference counts as a model here, although effectivePlacePurpose leaves it out.
  if (hasModelText(record)) return true;
  return record.height.value_or(0) != 0 || record.width.value_or(0) != 0;
}

Json normalizeMarkerJson(const Json& json) {
  Json out = json.is_object() ? json : Json::object();
  // A key holding null counts as missing, so an older key can still fill it.
  const auto missing = [&](const char* key) { return !hasKey(out, key) || out[key].is_null(); };
  if (missing("title")) out["title"] = member(out, "name");
  if (missing("lat")) out["lat"] = member(out, "latitude");
  // The shorter "lon" is preferred, and "longitude" is read only when "lon" is missing too.
  if (missing("lng")) out["lng"] = missing("lon") ? member(out, "longitude") : member(out, "lon");
  if (missing("fromSeaLevel")) out["fromSeaLevel"] = member(out, "heightAboveSeaLevel");
  if (missing("showInViewfinder")) out["showInViewfinder"] = switchOf(out, "showInViewfinder", "showMarker").value_or(false);
  // Unlike the switch above, this one is added only when the older key exists, so a document with
  // neither key gains none.
  if (!hasKey(out, "showNameInViewfinder") && hasKey(out, "showName")) {
    out["showNameInViewfinder"] = switchOf(out, "showNameInViewfinder", "showName").value_or(false);
  }
  if (!hasKey(out, "showGroundContour") && hasKey(out, "showGround")) {
    out["showGroundContour"] = switchOf(out, "showGroundContour", "showGround").value_or(false);
  }
  // Lengths end up as plain numbers in metres; one that cannot be read is removed, so no
  // unreadable text is left under these keys.
  for (const char* key : {"height", "width"}) {
    if (const std::optional<double> metres = legacyLengthMetres(nlohmann::json(member(out, key)))) {
      out[key] = *metres;
    } else {
      out.erase(key);
    }
  }
  // The older key is looked up only when the current one is missing, and the result is always
  // stored under "bottomHeight".
  const Json bottom = missing("bottomHeight") ? member(out, "heightAbove") : member(out, "bottomHeight");
  if (const std::optional<double> metres = legacyLengthMetres(nlohmann::json(bottom))) {
    out["bottomHeight"] = *metres;
  } else {
    out.erase("bottomHeight");
  }
  return out;
}

std::string markerContentKey(MarkerRecord& record) {
  // This writes to the caller's record. Filling in the purpose gives a marker with icon 200 and no
  // stored purpose the same key as one stored as a camera spot.
  if (!record.placePurpose) record.placePurpose = effectivePlacePurpose(record);
  return duplicateKey(record, 6);
}

// Coarser than the content key, at about a metre, and the record stays untouched: a missing
// purpose is not filled in, so it sets two markers apart.
std::string markerImportKey(const MarkerRecord& record) { return duplicateKey(record, 5); }

}  // namespace orvane::user_data
