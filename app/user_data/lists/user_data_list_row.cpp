/*
 * Builds list rows from markers read from the backend and finds the time zone for a row's place.
 * rowFromOnlineMarker fills the fields in one pass, while the zone is left to RowZoneHolder, which
 * looks it up on first use.
 */
#include "user_data/lists/user_data_list_row.h"

#include <cmath>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "base/text_trim.h"
#include "base/unicode_text.h"

namespace orvane::user_data {

const std::string& markerCategoryLabel(const UserDataRowBuilder& texts, std::optional<std::int64_t> iconId) {
  return texts.categoryLabel(markerIconCategory(iconId));
}

ZonedTimeFormatter RowZoneHolder::at(std::optional<double> latitude, std::optional<double> longitude) const {
  // Works on one snapshot, so the compared position and the returned zone belong together even if
  // another thread stores a new record meanwhile. Two threads may both do the lookup; the later
  // store stays.
  const std::shared_ptr<const Cached> kept = cached_.load();
  if (kept && kept->latitude == latitude && kept->longitude == longitude) return kept->zone;
  ZonedTimeFormatter zone =
      latitude && longitude ? ZonedTimeFormatter(astro::lookupTimeZoneId(latitude, longitude)) : ZonedTimeFormatter();
  cached_.store(std::make_shared<const Cached>(Cached{latitude, longitude, zone}));
  return zone;
}

UserDataListRow rowFromOnlineMarker(const common::OnlineMarker& marker, const UserDataRowBuilder& builder) {
  UserDataListRow row;
  row.sid = marker.objectId;
  row.item.sid = marker.objectId;
  row.item.kind = OrvaneUserDataKind::marker;
  row.item.data = "{}";
  const std::string_view name = base::trimmedText(marker.name);
  row.title = name.empty() ? builder.untitledItem : std::string(name);
  // A marker without an update time gets 0, and hasModifiedAt stays false in either case.
  const std::int64_t micros = marker.updatedAt ? marker.updatedAt->microsecondsSinceEpoch() : 0;
  // Plain division rounds towards zero: -1500 µs would give -1 ms, whereas this gives -(2499 /
  // 1000) = -2.
  row.modifiedAt = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);  // rounded down
  row.searchText = base::lowerCaseText(row.title + ' ' + markerCategoryLabel(builder, marker.iconId));
  row.latitude = marker.latitude;
  row.longitude = marker.longitude;
  row.iconId = marker.iconId;
  row.height = marker.height.value_or(0);
  row.width = marker.width.value_or(0);
  row.bottomHeight = marker.heightAboveGround.value_or(0);
  const bool hasModelText = marker.model && !marker.model->empty();
  const bool hasModelId = marker.modelId && !marker.modelId->empty();
  // Model text takes precedence over an id, and an empty string counts as missing for both.
  if (hasModelText) {
    row.modelSize = static_cast<std::int64_t>(base::utf16Length(*marker.model));
  } else if (hasModelId) {
    row.modelSize = 1;
  }
  row.onlineMarker = marker;
  return row;
}

}  // namespace orvane::user_data
