#include "user_data/store/item_index_fields.h"

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "user_data/store/document_values.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

// The member's value, or null when the object has no such member.
const Json& member(const Json& object, const char* key) {
  static const Json kNull;
  const auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

std::optional<std::string> textOf(const Json& object, const char* key) { return documentText(member(object, key)); }
std::optional<double> realOf(const Json& object, const char* key) { return documentReal(member(object, key)); }

std::optional<ItemIndexFields> planFields(const Json& document) {
  ItemIndexFields fields{.title = textOf(document, "title"),
                         .tags = textOf(document, "tags"),
                         .parentSid = textOf(document, "parentSid")};
  const Json& map = member(document, "map");
  if (map.is_null()) return fields;
  if (!map.is_object()) return std::nullopt;
  fields.lat = realOf(map, "lat");
  fields.lng = realOf(map, "lng");
  return fields;
}

ItemIndexFields trackFields(const Json& document) {
  ItemIndexFields fields{.title = textOf(document, "t"), .tags = textOf(document, "src")};
  const Json& points = member(document, "s");
  if (points.is_array() && !points.empty() && points.front().is_array()) {
    const Json& first = points.front();
    if (!first.empty()) fields.lat = documentReal(first[0]);
    if (first.size() >= 2) fields.lng = documentReal(first[1]);
  }
  return fields;
}

}  // namespace

ItemIndexFields extractItemIndexFields(OrvaneUserDataKind kind, std::string_view json) {
  const Json document = base::parseJsonOrDiscarded<Json>(json);
  if (document.is_discarded() || !document.is_object()) return {};
  switch (kind) {
    case OrvaneUserDataKind::plan:
    case OrvaneUserDataKind::legacyShot: return planFields(document).value_or(ItemIndexFields{});
    case OrvaneUserDataKind::marker:
      return {.title = textOf(document, "title"),
              .tags = textOf(document, "tags"),
              .lat = realOf(document, "lat"),
              .lng = realOf(document, "lng"),
              .iconId = documentInteger(member(document, "icon"))};
    case OrvaneUserDataKind::track: return trackFields(document);
    case OrvaneUserDataKind::markerOverride:
    case OrvaneUserDataKind::settings:
    case OrvaneUserDataKind::credentials: return {.title = textOf(document, "t")};
    case OrvaneUserDataKind::cameraElevation: return {.lat = realOf(document, "lat"), .lng = realOf(document, "lng")};
  }
  return {};
}

}  // namespace orvane::user_data
