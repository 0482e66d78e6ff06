#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "user_data/store/core/user_data_kind.h"

namespace orvane::user_data {

// The values of an item that the store keeps in columns of their own, so
// that lists can filter, search and sort without reading the JSON. Each fills
// the column of the same name (iconId: icon_id, parentSid: parent_sid).
struct ItemIndexFields {
  std::optional<std::string> title{};
  std::optional<std::string> tags{};
  std::optional<double> lat{};  // degrees
  std::optional<double> lng{};  // degrees
  std::optional<std::int64_t> iconId{};
  std::optional<std::string> parentSid{};

  friend bool operator==(const ItemIndexFields&, const ItemIndexFields&) = default;
};

// The index fields of an item of `kind` whose document is `json`:
//   plan, legacyShot: "title", "tags", "parentSid", and "lat"/"lng" of the
//     object under "map" (a "map" that is not an object leaves every field none);
//   marker: "title", "tags", "lat", "lng" and "icon" (iconId);
//   track: "t" (title), "src" (tags), and the first point of "s" (lat, lng);
//   markerOverride, settings, credentials: "t" (title);
//   cameraElevation: "lat", "lng".
// Values are read leniently (document_values.h). A text that is not a JSON
// object, or nests deeper than base::kMaxJsonNesting, gives no fields; the
// item is still stored as it is.
ItemIndexFields extractItemIndexFields(OrvaneUserDataKind kind, std::string_view json);

}  // namespace orvane::user_data
