/*
 * Turns stored items into list rows and into markers for the 3D scene. Each conversion parses the
 * item's document, reads the values leniently and falls back to the item's own fields or to a
 * default; which source goes first differs from field to field. The shorter overloads only supply
 * the clock or an untrimmed summary and end in the same row function. Nothing is written back to
 * the item.
 */
#include "user_data/items/user_data_items.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "common/format/value_readers.h"
#include "common/geo/map_datum.h"
#include "common/markers/core/marker_loose_values.h"
#include "user_data/items/item_document_values.h"
#include "user_data/lists/core/list_row_texts.h"
#include "user_data/store/item_position.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kFutureModifiedAtToleranceMs = 300000;
constexpr std::int64_t kSmallestModifiedAtMs = 100'000'000'000;

std::int64_t nowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Turns NaN and infinity into none, so that the callers' value_or defaults apply to them as well.
std::optional<double> finite(std::optional<double> value) {
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

// A coordinate pair of `object`, both keys read as numbers.
std::optional<std::pair<double, double>> numberPair(const Json& object, const char* latitudeKey,
                                                    const char* longitudeKey) {
  const auto latitude = finite(itemNumber(object, latitudeKey));
  const auto longitude = finite(itemNumber(object, longitudeKey));
  // Half a pair counts as no pair, so a latitude is never combined with a longitude from other
  // keys.
  if (!latitude || !longitude) return std::nullopt;
  return std::pair{*latitude, *longitude};
}

// The WGS-84 pair of a plan point: its W keys as they are, else its display
// keys converted from GCJ-02.
std::optional<std::pair<double, double>> planPoint(const Json& object, const char* latW, const char* lngW,
                                                   const char* lat, const char* lng) {
  if (!object.is_object()) return std::nullopt;
  if (const auto stored = numberPair(object, latW, lngW)) return stored;
  if (const auto display = numberPair(object, lat, lng)) {
    const common::GeoPoint converted = common::gcj02ToWgs84({display->first, display->second});
    return std::pair{converted.latitude, converted.longitude};
  }
  return std::nullopt;
}

// Gives a shared null instead of failing, which lets lookups be nested, as for "currentTime"
// inside "ephemeris". Any other result refers into `data` and must not outlive it.
const Json& member(const Json& data, const char* key) {
  static const Json kNull;
  if (!data.is_object()) return kNull;
  const auto found = data.find(key);
  return found == data.end() ? kNull : *found;
}

std::string lowerCaseKey(std::string_view text) { return base::lowerCaseText(text); }

// The FNV-1a hash of the bytes: stable across runs and builds, unlike std::hash.
std::uint32_t stableHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    // The cast matters where char is signed: the byte 0xC3 would otherwise be extended to
    // 0xFFFFFFC3 and change the upper bits of the hash. The multiplication wraps modulo 2^32 by
    // design of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// A marker relies on readItemPosition alone and keeps no position when that finds none. A plan
// tries the first tools point, the second, then the map's point, and takes the first complete
// pair. What is left falls to the item's own fields and then the document, latitude and longitude
// each on their own.
void fillPosition(UserDataListRow& row, const UserDataItem& item, const Json& data) {
  if (item.kind == OrvaneUserDataKind::marker) {
    if (const auto point = readItemPosition(item, data)) {
      row.latitude = point->latitude;
      row.longitude = point->longitude;
    }
    return;
  }
  if (item.kind == OrvaneUserDataKind::plan) {
    const Json& tools = member(data, "tools");
    const Json& map = member(data, "map");
    auto pair = planPoint(tools, "lat1W", "lng1W", "lat1", "lng1");
    if (!pair) pair = planPoint(tools, "lat2W", "lng2W", "lat2", "lng2");
    if (!pair) pair = planPoint(map, "latW", "lngW", "lat", "lng");
    if (pair) {
      row.latitude = pair->first;
      row.longitude = pair->second;
      return;
    }
  }
  row.latitude = item.lat ? item.lat : finite(itemNumber(data, "lat"));
  row.longitude = item.lng ? item.lng : finite(itemNumber(data, "lng"));
}

// For each category the first source that exists decides, even when its value cannot be read: with
// "scenic" present, neither the "ratings" list nor "r1" is looked at. The order of kCategories
// fixes the position in the result, so "road" is index 2 and pairs with "r3".
std::array<std::optional<std::int64_t>, 6> readRatings(const Json& data) {
  static constexpr std::array<const char*, 6> kCategories = {"scenic",     "photographic", "road",
                                                             "trail",      "protection",   "permit"};
  std::array<std::optional<std::int64_t>, 6> ratings{};
  if (!data.is_object()) return ratings;
  const Json& list = member(data, "ratings");
  for (std::size_t i = 0; i < ratings.size(); ++i) {
    const Json* found = nullptr;
    const std::string r = "r" + std::to_string(i + 1);
    const std::string ratingHere = "rating" + std::to_string(i);
    const std::string ratingNext = "rating" + std::to_string(i + 1);
    if (data.contains(kCategories[i])) {
      found = &data.at(kCategories[i]);
    } else if (list.is_array() && list.size() > i) {
      found = &list.at(i);
    } else if (data.contains(r)) {
      found = &data.at(r);
    } else if (data.contains(ratingHere)) {
      found = &data.at(ratingHere);
    } else if (data.contains(ratingNext)) {
      found = &data.at(ratingNext);
    }
    if (found) ratings[i] = itemInteger(*found);
  }
  return ratings;
}

}  // namespace

bool isSessionAutosaveSid(std::string_view sid) { return sid == kSessionAutosaveSid; }

// For example, 1,700,000,000 becomes 1,700,000,000,000, while 1,700,000,000,000 is returned
// unchanged. Only values below 10^11 in size are multiplied, so the product cannot overflow.
std::int64_t modifiedAtMilliseconds(std::int64_t stored) {
  const bool seconds = stored > -kSmallestModifiedAtMs && stored < kSmallestModifiedAtMs;
  return seconds ? stored * 1000 : stored;
}

std::int64_t itemModifiedAt(const UserDataItem& item, std::int64_t nowMs) {
  const Json data = itemDocument(item.data);
  if (const auto modifiedAt = itemInteger(member(data, "modifiedAt"))) return modifiedAtMilliseconds(*modifiedAt);
  // The limit applies to the local update time only, not to a date from the document. With nowMs
  // at 1,000,000, a time of 1,300,000 is kept and 1,300,001 becomes 1,000,000.
  if (item.localUpdatedAt > nowMs + kFutureModifiedAtToleranceMs) return nowMs;
  return item.localUpdatedAt;
}

std::int64_t itemModifiedAt(const UserDataItem& item) { return itemModifiedAt(item, nowMilliseconds()); }

UserDataItemSummary summaryOfItem(const UserDataItem& item) {
  // The zero counts make the row function take model size and pictures from the document itself.
  return UserDataItemSummary{.item = item, .trimmed = false, .modelBytes = 0, .pictureCount = 0};
}

UserDataListRow userDataListRowFromItem(const UserDataItemSummary& summary, const UserDataRowBuilder& texts,
                                        std::int64_t nowMs) {
  const UserDataItem& item = summary.item;
  const Json data = itemDocument(item.data);
  UserDataListRow row;
  row.sid = item.sid;
  row.item = item;

  // 1. Title.
  if (isSessionAutosaveSid(item.sid)) {
    // The autosave is recognised by its id, and a title in its document is ignored.
    row.title = texts.draftPlanTitle;
  } else if (const auto title = itemText(member(data, "title"))) {
    row.title = *title;
  } else if (item.title) {
    row.title = std::string(base::trimmedText(*item.title));
  } else {
    row.title = item.kind == OrvaneUserDataKind::plan ? texts.untitledPlan : texts.untitledItem;
  }
  // Catches a title that exists but is blank: an item title of two spaces is trimmed to nothing
  // and ends here, while a missing one has already got an untitled text.
  if (row.title.empty()) row.title = texts.emptyTitle;

  // 2. Tags.
  const auto tagText = itemText(member(data, "tags"));
  // The document's tags win over the item's. The view points into tagText, which has to stay alive
  // during the call.
  row.tags = splitTags(tagText ? std::optional<std::string_view>(*tagText) : item.tags);

  // 3. Description; 4. ratings.
  row.description = itemText(member(data, "description")).value_or("");
  row.ratings = readRatings(data);

  // 5. Search text.
  std::string joinedTags;
  for (const auto& tag : row.tags) {
    if (!joinedTags.empty()) joinedTags += ' ';
    joinedTags += tag;
  }
  const auto dataIcon = itemInteger(member(data, "icon"));
  // The search label prefers the document's icon, whereas row.iconId in step 8 prefers the item's.
  const auto searchIcon = dataIcon ? dataIcon : item.iconId;
  const std::string& categoryLabel = markerCategoryLabel(texts, searchIcon);
  // Spaces keep the words of neighbouring fields from running together. Everything is lower-cased
  // at once, so a search term has to be lower-cased too in order to match.
  row.searchText = lowerCaseKey(row.title + ' ' + joinedTags + ' ' + row.description + ' ' +
                                itemText(member(data, "alternativeNames")).value_or("") + ' ' + categoryLabel);

  // 6. Position.
  fillPosition(row, item, data);

  // 7. Modified at.
  row.modifiedAt = itemModifiedAt(item, nowMs);
  // Tells a date from the document apart from one that fell back to the local update time.
  row.hasModifiedAt = itemInteger(member(data, "modifiedAt")).has_value();

  // 8. Parent, icon, plan time.
  row.parentSid = item.parentSid ? item.parentSid : itemText(member(data, "parentSid"));
  row.iconId = item.iconId ? item.iconId : dataIcon;
  row.planTime = itemInteger(member(member(data, "ephemeris"), "currentTime"));

  // 9. Sizes.
  row.height = finite(itemNumber(data, "height")).value_or(0);
  row.width = finite(itemNumber(data, "width")).value_or(0);
  // The presence of "bottomHeight" decides, not whether it can be read: an unreadable one gives 0
  // and "heightAbove" is not tried.
  const auto bottom = data.is_object() && data.contains("bottomHeight") ? itemNumber(data, "bottomHeight")
                                                                         : itemNumber(data, "heightAbove");
  row.bottomHeight = finite(bottom).value_or(0);

  // 10. Model and pictures.
  if (summary.modelBytes >= 1) {
    row.modelSize = summary.modelBytes;
  } else if (const Json& model = member(data, "model"); model.is_string()) {
    // Without a count in the summary, the size is the text's length in UTF-16 units, not its UTF-8
    // bytes: "é" counts 1, not 2. The reference avoids copying the model text.
    row.modelSize = static_cast<std::int64_t>(base::utf16Length(model.get_ref<const std::string&>()));
  }
  const Json& pictures = member(data, "pictures");
  // Either source is enough: a count in the summary or a non-empty list in the document.
  row.hasPictures = summary.pictureCount >= 1 || (pictures.is_array() && !pictures.empty());

  // 11. Priority.
  if (item.kind == OrvaneUserDataKind::plan) {
    if (const auto priority = finite(itemNumber(data, "priority"))) {
      // The fraction is cut and the result held within 0 to 3: 2.9 gives 2, -4 gives 0 and 7 gives
      // 3. Clamping before the cast matters, since converting a huge double to int is undefined.
      row.priority = static_cast<int>(std::clamp(std::trunc(*priority), 0.0, 3.0));
    }
  }
  return row;
}

UserDataListRow userDataListRowFromItem(const UserDataItemSummary& summary, const UserDataRowBuilder& texts) {
  return userDataListRowFromItem(summary, texts, nowMilliseconds());
}

UserDataListRow listRowFromItem(const UserDataItem& item, const UserDataRowBuilder& texts) {
  return userDataListRowFromItem(summaryOfItem(item), texts);
}

std::string localModelDigest(std::string_view modelText) {
  // The length separates texts whose 32-bit hashes happen to be equal but whose lengths differ. An
  // empty text gives "0:2166136261", the start value of the hash.
  return std::to_string(base::utf16Length(modelText)) + ":" + std::to_string(stableHash(modelText));
}

std::optional<std::pair<common::OnlineModelMarker, std::string>> sceneMarkerFromItem(
    const UserDataItem& item, const std::set<std::string>& hiddenTags) {
  const Json data = itemDocument(item.data);
  // The first key wins whenever it reads as a flag, also when it is false: "showInViewfinder"
  // false with "showMarker" true gives false.
  const auto flagOr = [&](const char* key, const char* fallbackKey) {
    const auto first = itemFlag(member(data, key));
    if (first) return *first;
    return itemFlag(member(data, fallbackKey)).value_or(false);
  };
  // 1-2. Shown and active.
  const bool showInScene = flagOr("showInViewfinder", "showMarker");
  const bool showName = flagOr("showNameInViewfinder", "showName");
  if (!showInScene && !showName) return std::nullopt;
  // Only an explicit false hides the marker; an absent or unreadable flag compares unequal to
  // false and passes.
  if (itemFlag(member(data, "active")) == false) return std::nullopt;
  // 3. Hidden tags.
  if (!hiddenTags.empty()) {
    // Only the document's tags are compared here, exactly and with case; item.tags is not
    // consulted.
    for (const auto& tag : common::parseStringList(member(data, "tags"))) {
      if (hiddenTags.contains(tag)) return std::nullopt;
    }
  }
  // 4. Position.
  const auto point = readItemPosition(item, data);
  if (!point) return std::nullopt;

  common::OnlineModelMarker marker;
  marker.id = item.sid;
  marker.latitude = point->latitude;
  marker.longitude = point->longitude;
  marker.showInScene = showInScene;
  marker.showName = showName;
  // 5. Model.
  const std::string model = itemText(member(data, "model")).value_or("");
  if (!model.empty()) {
    // The id comes from the sid and the digest from the text, so an edited model keeps its id
    // while its digest changes. Without a model text these fields keep their defaults.
    marker.modelId = "local:" + item.sid;
    marker.modelDigest = localModelDigest(model);
    marker.modelTexture = itemText(member(data, "modelTexture")).value_or("");
    marker.modelImported = itemFlag(member(data, "modelImported")).value_or(true);
  }
  // 6. Name.
  if (const auto title = itemText(member(data, "title"))) {
    marker.name = *title;
  } else if (item.title) {
    marker.name = *item.title;
  } else {
    marker.name = "My marker";
  }
  // 7. Heights and size, in thousandths of metres.
  const auto bottom = data.contains("bottomHeight") ? itemNumber(data, "bottomHeight") : itemNumber(data, "heightAbove");
  // A height of 2.5 is stored as 2500. The rotation below is no length and stays unscaled.
  marker.bottomHeight = finite(bottom).value_or(0) * 1000;
  marker.fromSeaLevel = flagOr("fromSeaLevel", "heightAboveSeaLevel");
  marker.modelRotation = finite(itemNumber(data, "modelRotate")).value_or(0);
  marker.width = finite(itemNumber(data, "width")).value_or(0) * 1000;
  marker.height = finite(itemNumber(data, "height")).value_or(0) * 1000;
  // 8. Icon, version, times, server.
  marker.iconId = itemInteger(member(data, "icon")).value_or(0);
  marker.modelVersion = 1;
  // Without a positive update time the marker keeps its default instead of a date at or before
  // 1970.
  if (item.localUpdatedAt > 0) marker.updatedAt = base::DateTime::fromMillisecondsSinceEpoch(item.localUpdatedAt);
  marker.uploadedServer = itemText(member(data, "uploadedServer"));
  // Inactive markers have already been turned away above.
  marker.active = true;
  return std::pair{std::move(marker), model};
}

}  // namespace orvane::user_data
