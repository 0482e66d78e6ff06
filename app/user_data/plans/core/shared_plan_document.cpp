/*
 * Builds the parts of a shared plan document that need only JSON: the shell copied from a plan,
 * and one entry for each stored marker. It also reads the camera and scene points back out of a
 * plan's tools. The functions keep no state and leave their inputs unchanged. Marker values are
 * read leniently, so one that does not read is dropped or replaced by a default, and positions are
 * written in both the display datum and WGS-84.
 */
#include "user_data/plans/core/shared_plan_document.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/text_trim.h"
#include "common/geo/coordinate_rounding.h"
#include "common/geo/map_datum.h"
#include "user_data/plans/core/embedded_file_text.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// Only A to Z are lowered, independent of the locale; other bytes pass through unchanged.
std::string lowerTrimmed(std::string_view text) {
  std::string out(base::trimmedText(text));
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

// None covers both an absent key and a value that does not read as a truth, so a caller can tell
// either from a plain false.
std::optional<bool> keyReadsTrue(const Json& data, const char* key) {
  const auto field = data.find(key);
  return field == data.end() ? std::nullopt : readsTrue(*field);
}

// The first of the keys whose value reads as a truth value.
bool firstTruth(const Json& data, const char* key, const char* olderKey) {
  // A readable false here is final: {"showInViewfinder": false, "showMarker": true} gives false.
  // With "maybe" under the first key, the older key decides and the result is true.
  if (const auto value = keyReadsTrue(data, key)) return *value;
  return keyReadsTrue(data, olderKey).value_or(false);
}

// A number, or a text that holds one whole; none otherwise.
std::optional<double> looseNumber(const Json& data, const char* key) {
  const auto field = data.find(key);
  if (field == data.end()) return std::nullopt;
  if (field->is_number()) {
    const double value = field->get<double>();
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
  }
  if (!field->is_string()) return std::nullopt;
  // strtod needs a terminated string, hence the copy. Trimming comes first because trailing blanks
  // would fail the whole-text test below.
  const std::string text(base::trimmedText(field->get_ref<const std::string&>()));
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The parse must reach the end of the text: "12.5" gives 12.5, but "12 m" stops after 12 and
  // gives none. The finite test drops "inf", "nan" and overflows such as "1e999".
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string trimmedTextOf(const Json& data, const char* key) {
  const auto field = data.find(key);
  if (field == data.end() || !field->is_string()) return {};
  return std::string(base::trimmedText(field->get_ref<const std::string&>()));
}

// Stricter than looseNumber: a number held in a text does not count.
std::optional<double> numberOf(const Ordered& object, const char* key) {
  const auto field = object.find(key);
  if (field == object.end() || !field->is_number()) return std::nullopt;
  const double value = field->get<double>();
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<common::GeoPoint> pointOf(const Ordered& tools, const char* latW, const char* lngW, const char* lat,
                                        const char* lng) {
  const auto wLat = numberOf(tools, latW);
  const auto wLng = numberOf(tools, lngW);
  // Both at 0 means the WGS-84 pair is unset, while a single 0 is a valid coordinate: (0, 5) is
  // taken, (0, 0) falls through to the display pair. The pairs are never mixed, so one missing
  // half discards its partner.
  if (wLat && wLng && (*wLat != 0 || *wLng != 0)) return common::GeoPoint{*wLat, *wLng};
  const auto dLat = numberOf(tools, lat);
  const auto dLng = numberOf(tools, lng);
  if (dLat && dLng) return common::gcj02ToWgs84(common::GeoPoint{*dLat, *dLng});
  return std::nullopt;
}

// None and 0 both leave the key out; other lengths are stored as text, so 2.5 becomes "2.50 m".
void putLength(Ordered& entry, const char* key, const std::optional<double>& metres) {
  if (metres && *metres != 0) entry[key] = documentLengthText(*metres);
}

}  // namespace

std::optional<bool> readsTrue(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // The conversion to double makes any nonzero number true, including 0.5 and negative ones.
  if (value.is_number()) return value.get<double>() != 0;
  if (!value.is_string()) return std::nullopt;
  const std::string text = lowerTrimmed(value.get_ref<const std::string&>());
  if (text == "true" || text == "1" || text == "yes" || text == "y") return true;
  if (text == "false" || text == "0" || text == "no" || text == "n") return false;
  return std::nullopt;
}

std::string documentLengthText(double metres) {
  char buffer[64];
  // Whole values of 1e15 and above also take the two-decimal form.
  if (metres == std::floor(metres) && std::abs(metres) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f m", metres);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f m", metres);
  }
  return buffer;
}

Ordered sharedPlanDocumentShell(const Ordered& plan) {
  if (!plan.is_object() || plan.empty()) return Ordered::object();
  Ordered document = Ordered::object();
  const auto map = plan.find("map");
  // The key is written even when the plan has no usable map, so a document from a non-empty plan
  // has an object here.
  document["map"] = map != plan.end() && map->is_object() ? *map : Ordered::object();
  const auto toolsField = plan.find("tools");
  Ordered tools = toolsField != plan.end() && toolsField->is_object() ? *toolsField : Ordered::object();
  // Presence alone decides: a null "lat1" also sets the flag, and an existing false is
  // overwritten. Without "lat1", a "pointLocked" already in the tools is kept as it was.
  if (tools.contains("lat1")) tools["pointLocked"] = true;
  if (tools.contains("lat2")) tools["secondPointLocked"] = true;
  document["tools"] = std::move(tools);
  const auto ephemeris = plan.find("ephemeris");
  if (ephemeris != plan.end() && ephemeris->is_object()) document["ephemeris"] = *ephemeris;
  return document;
}

std::optional<common::GeoPoint> documentCameraPoint(const Ordered& tools) {
  return pointOf(tools, "lat1W", "lng1W", "lat1", "lng1");
}

std::optional<common::GeoPoint> documentScenePoint(const Ordered& tools) {
  return pointOf(tools, "lat2W", "lng2W", "lat2", "lng2");
}

// The title and the icon take opposite precedence: the marker JSON's title wins over the row's,
// but the row's icon wins over the JSON's. Optional keys are mostly written only when they carry
// something, while title, coordinates and icon are present in every entry.
Ordered documentMarkerFields(const DocumentMarkerSource& source) {
  const Json& data = source.data;
  Ordered entry = Ordered::object();
  std::string title = trimmedTextOf(data, "title");
  if (title.empty() && source.rowTitle) title = std::string(base::trimmedText(*source.rowTitle));
  entry["title"] = title;
  // The datum conversion uses the unrounded position; each result is rounded to store it, so
  // rounding error does not feed into the conversion.
  const common::GeoPoint display = common::wgs84ToGcj02(source.position);
  entry["lat"] = common::roundCoordinate6(display.latitude);
  entry["lng"] = common::roundCoordinate6(display.longitude);
  entry["latW"] = common::roundCoordinate6(source.position.latitude);
  entry["lngW"] = common::roundCoordinate6(source.position.longitude);
  int icon = 0;
  // A row icon of 0 is still a set value and keeps the JSON's icon from being consulted.
  if (source.rowIcon) {
    icon = *source.rowIcon;
  } else if (const auto field = data.find("icon"); field != data.end() && field->is_number()) {
    // A number beyond the integer range (synced data may hold one) gives 0.
    const double id = std::trunc(field->get<double>());
    // The range test must precede the cast, since converting an out-of-range double to int is
    // undefined. NaN fails both comparisons and leaves 0.
    if (id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max()) icon = static_cast<int>(id);
  }
  entry["icon"] = icon;
  // Only a real boolean true counts here, unlike the flags read through firstTruth, which also
  // accept 1 or "yes".
  if (const auto field = data.find("showNameOnMap"); field != data.end() && field->is_boolean() && field->get<bool>()) {
    entry["showNameOnMap"] = true;
  }
  // The two outcomes use different keys: shown writes "showMarker" true, hidden writes
  // "showInViewfinder" false. Hidden is thus stated outright and not left to a missing key.
  if (firstTruth(data, "showInViewfinder", "showMarker")) {
    entry["showMarker"] = true;
  } else {
    entry["showInViewfinder"] = false;
  }
  if (firstTruth(data, "showNameInViewfinder", "showName")) entry["showName"] = true;
  if (firstTruth(data, "showGroundContour", "showGround")) entry["showGround"] = true;
  if (const auto field = data.find("fromSeaLevel"); field != data.end() && field->is_boolean() && field->get<bool>()) {
    entry["heightAboveSeaLevel"] = true;
  }
  putLength(entry, "height", looseNumber(data, "height"));
  putLength(entry, "width", looseNumber(data, "width"));
  std::optional<double> bottom = looseNumber(data, "bottomHeight");
  // The older key is used only when "bottomHeight" does not read. A "bottomHeight" of 0 does read,
  // so it blocks a "heightAbove" of 5, and putLength then writes nothing.
  if (!bottom) bottom = looseNumber(data, "heightAbove");
  putLength(entry, "heightAbove", bottom);
  for (const char* key : {"description", "tags"}) {
    std::string text = trimmedTextOf(data, key);
    if (!text.empty()) entry[key] = std::move(text);
  }
  const std::string model = trimmedTextOf(data, "model");
  // The other model keys depend on a model name: without one, a stored rotation or texture is not
  // carried over. With one, "modelImported" is written even when false.
  if (!model.empty()) {
    entry["model"] = model;
    const auto imported = data.find("modelImported");
    entry["modelImported"] = imported != data.end() && imported->is_boolean() && imported->get<bool>();
    if (const auto skip = data.find("modelSkipOrigin"); skip != data.end() && skip->is_boolean() && skip->get<bool>()) {
      entry["modelSkipOrigin"] = true;
    }
    // The rotation stays a JSON number, unlike the lengths above.
    if (const auto rotate = looseNumber(data, "modelRotate"); rotate && *rotate != 0) entry["modelRotate"] = *rotate;
    std::string texture = trimmedTextOf(data, "modelTexture");
    if (!texture.empty()) entry["modelTexture"] = std::move(texture);
  }
  // A present "pictures" value gives a text even when it yields no references, in which case it is
  // empty; an absent one adds no key.
  if (const auto pictures = data.find("pictures"); pictures != data.end()) {
    std::string joined;
    for (const std::string& reference : pictureReferences(*pictures)) {
      if (!joined.empty()) joined += '\n';
      joined += reference;
    }
    entry["pictures"] = std::move(joined);
  }
  return entry;
}

}  // namespace orvane::user_data
