/*
 * Searches markers by text in three sources and merges them into one list of hits: plan shots and
 * markers from the user's store, and shared markers from the backend or their downloaded copy.
 * searchHomeMarkers directs the work: it starts the online query, opens the store, collects plan
 * shots and local hits, appends the online ones, removes duplicates, cuts the marker list to its
 * limit and puts the plan shots in front. Each source has its own conversion to MarkerSearchHit.
 * startSheetMarkerSearch runs all this detached and reports through a callback.
 */
#include "home/search/markers/home_marker_search.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "base/json_parse.h"
#include "base/number_text.h"
#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/signed_in_user.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/markers/core/marker_loose_values.h"
#include "common/markers/online_marker_query.h"
#include "common/markers/user_marker_items.h"
#include "home/shell/home_page_slot.h"
#include "map/state/home_map_layer_flags.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "user_data/items/item_document_values.h"
#include "user_data/offline_markers/offline_marker_store.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/zoned_time_formatter.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using Json = nlohmann::json;
using user_data::HomeMapMarkerSearchSource;
using user_data::MarkerSearchHit;

constexpr std::chrono::milliseconds kOnlineNameQueryLimit{12000};
constexpr const char* kOnlineMarkerKeys =
    "name,location,iconID,height,heightAbove,fromSeaLevel,radius,width,modelImported,modelRotate,model,active,"
    "updatedAt,ratings";
// Every marker the store holds: the scan stops at its eighth hit anyway.
constexpr std::int64_t kLocalItemsRead = 100000;

// A missing key and a value that itemText cannot turn into text both give "", so callers need only
// one emptiness test.
std::string textOf(const Json& data, const char* key) {
  const auto found = data.find(key);
  return found == data.end() ? std::string() : user_data::itemText(*found).value_or("");
}

// Empty parts are left out together with their separator: "" and "Pier" joined with " - " give
// "Pier", not " - Pier".
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// Used here only to let readItemPosition find the coordinates; localMarkerHit takes the title and
// icon of the hit from the item and its document.
common::StoredMarkerRow markerRow(const user_data::UserDataItem& item) {
  return {.sid = item.sid,
          .data = item.data,
          .title = item.title.value_or(""),
          .iconId = item.iconId ? std::optional<int>(static_cast<int>(*item.iconId)) : std::nullopt,
          .lat = item.lat,
          .lng = item.lng};
}

// Tokens may appear in any order and inside longer words. An empty token list matches every text.
// The comparison is case-sensitive, so the text has to be lowered beforehand, as localMarkerHit
// does.
bool holdsEveryToken(const std::string& text, const std::vector<std::string>& tokens) {
  for (const std::string& token : tokens) {
    if (text.find(token) == std::string::npos) return false;
  }
  return true;
}

// The view's text of the message; the English text where there is no view.
std::string textFor(const QObject* context, std::string_view key, const char* english) {
  return context ? common::viewMessage(context, key).toStdString() : std::string(english);
}

}  // namespace

// Gives nothing in two cases: the item has no readable position, or some token is missing from its
// searchable text. Values come both from the item's JSON document and from its row columns, and
// which of the two wins differs by field.
std::optional<MarkerSearchHit> localMarkerHit(const user_data::UserDataItem& item,
                                              const std::vector<std::string>& tokens,
                                              const MarkerIconName& iconName, const std::string& untitled) {
  const Json data = user_data::itemDocument(item.data);
  const std::optional<common::GeoPoint> point = common::readItemPosition(markerRow(item), data);
  if (!point) return std::nullopt;

  // The document's title comes first, then the row's, then the placeholder. The chosen title is
  // part of the searchable text, so a nameless marker can be found by the words of the
  // placeholder.
  std::string title = textOf(data, "title");
  if (title.empty()) title = std::string(base::trimmedText(item.title.value_or("")));
  if (title.empty()) title = untitled;
  // The presence of the field decides, not its content: an empty tag list in the document still
  // hides the tags of the row column.
  const auto tagsField = data.find("tags");
  const std::vector<std::string> tags = tagsField != data.end()
                                            ? common::parseStringList(*tagsField)
                                            : user_data::splitItemTags(item.tags.value_or(""));
  const std::string description = textOf(data, "description");
  // Here the row column wins and the document is only the fallback, the reverse of the title.
  std::optional<std::int64_t> iconId = item.iconId;
  if (!iconId) {
    if (const auto icon = data.find("icon"); icon != data.end()) iconId = user_data::itemInteger(*icon);
  }
  // The range is checked before the cast because narrowing would silently change the number:
  // 4294967297 would become 1. Such a value, like a missing one, gives icon 0.
  const int icon = iconId && *iconId >= INT32_MIN && *iconId <= INT32_MAX ? static_cast<int>(*iconId) : 0;

  // Coordinates take part as text with six decimals, so a latitude of 48.8584 is held as
  // "48.858400" and the token "48.85" finds it. The icon name callback may be empty, as it is when
  // searchHomeMarkers calls, and then adds nothing.
  const std::string searchable = base::lowerCaseText(
      title + " " + joined(tags, " ") + " " + description + " " + textOf(data, "alternativeNames") + " " +
      (iconName ? iconName(icon) : std::string()) + " " + base::fixedTextTiesAway(point->latitude, 6) + " " +
      base::fixedTextTiesAway(point->longitude, 6));
  if (!holdsEveryToken(searchable, tokens)) return std::nullopt;

  MarkerSearchHit hit;
  hit.id = item.sid;
  hit.source = HomeMapMarkerSearchSource::local;
  const std::string uploaded = textOf(data, "uploadedServer");
  if (!uploaded.empty()) hit.uploadedObjectId = uploaded;
  hit.name = title;
  // The bound by tags.size() keeps the end iterator inside a list of fewer than three tags. Tags
  // a, b, c, d with the description "Pier" give the subtitle "a, b, c - Pier".
  const std::vector<std::string> firstTags(tags.begin(), tags.begin() + std::min<std::size_t>(tags.size(), 3));
  const std::string subtitle = joined({joined(firstTags, ", "), description}, " - ");
  if (!subtitle.empty()) hit.subtitle = subtitle;
  hit.latitude = point->latitude;
  hit.longitude = point->longitude;
  hit.kindCode = std::to_string(icon);
  hit.hasModel = !textOf(data, "model").empty();
  const auto pictures = data.find("pictures");
  hit.hasPhotos = pictures != data.end() && pictures->is_array() && !pictures->empty();
  // The two flags have opposite defaults: a marker without "readonly" can be edited, and one
  // without "active" counts as active.
  const auto readOnly = data.find("readonly");
  hit.readOnly = readOnly != data.end() && common::readLooseFlag(*readOnly);
  const auto active = data.find("active");
  hit.active = active == data.end() || common::readLooseFlag(*active);
  return hit;
}

// The store is held by reference across pauses, so it must outlive the task; the other arguments
// are copies. Hits keep the order in which the store returned the items.
QCoro::Task<std::vector<MarkerSearchHit>> searchLocalMarkers(user_data::UserDataStore& store, std::string query,
                                                             MarkerIconName iconName, std::string untitled) {
  const std::vector<std::string> tokens = user_data::queryWords(query);
  const std::vector<user_data::UserDataItem> items =
      user_data::queryUserDataItems(store, user_data::OrvaneUserDataKind::marker, kLocalItemsRead);
  std::vector<MarkerSearchHit> hits;
  int taken = 0;
  for (const user_data::UserDataItem& item : items) {
    // Counts examined items, not hits, so a search that matches nothing also gives up its turn
    // regularly. The items sit in this coroutine's own vector, which keeps the loop valid across
    // the pause.
    if (++taken % kLocalScanSlice == 0) {
      // Typing stays responsive while many markers are read.
      QCoro::Task<> turn = platform::delay(std::chrono::milliseconds(0));
      co_await std::move(turn);
    }
    std::optional<MarkerSearchHit> hit = localMarkerHit(item, tokens, iconName, untitled);
    if (!hit) continue;
    hits.push_back(std::move(*hit));
    if (static_cast<int>(hits.size()) >= kLocalMarkerHitLimit) break;
  }
  co_return hits;
}

// Runs without suspending. The text filter is applied by the store query, and kPlanItemsExamined
// limits the rows before shots are told apart from plans, so plans among the matches use up part
// of that limit.
std::vector<MarkerSearchHit> searchPlanShots(user_data::UserDataStore& store, const QObject* context,
                                             std::string_view query, const std::string& untitled) {
  const QPointer<const QObject> view(context);
  // Without a view the times are written with a default format context.
  const common::FormatContext format = context ? common::formatContextOf(context) : common::FormatContext{};
  const std::vector<user_data::UserDataItem> items = user_data::queryUserDataItems(
      store, user_data::OrvaneUserDataKind::plan, kPlanItemsExamined, std::nullopt, base::trimmedText(query));
  std::map<std::string, std::string> parentTitles;
  std::vector<MarkerSearchHit> hits;
  for (const user_data::PlanSummary& shot : user_data::planSummaries(items)) {
    const std::string parent = user_data::planParentSid(shot.item);
    // A row without a parent is not a shot of a plan and gives no hit.
    if (parent.empty()) continue;
    // Stops when the view that was passed in has been destroyed and returns the hits found so far.
    // A search started without a view is not affected.
    if (context && !view) break;
    // Shots often share a plan, so each parent is loaded once. A parent that cannot be found is
    // remembered as "", which joined then leaves out of the subtitle.
    auto known = parentTitles.find(parent);
    if (known == parentTitles.end()) {
      const std::optional<user_data::UserDataItem> row = user_data::loadPlanRow(store, parent);
      known = parentTitles.emplace(parent, row ? std::string(base::trimmedText(row->title.value_or(""))) : "").first;
    }
    // The time is shown in the zone of the shot's own position, so two shots of one plan can use
    // different zones.
    const user_data::ZonedTimeFormatter time(astro::lookupTimeZoneId(shot.item.lat, shot.item.lng));
    const std::string title(base::trimmedText(user_data::itemText(
        user_data::itemDocument(shot.item.data).value("title", Json())).value_or(shot.item.title.value_or(""))));

    MarkerSearchHit hit;
    hit.id = shot.item.sid;
    hit.source = HomeMapMarkerSearchSource::plan;
    hit.name = title.empty() ? untitled : title;
    hit.subtitle = joined({known->second, time.formatPlanDateTime(shot.planTimeMs, format)}, " - ");
    hit.latitude = shot.item.lat.value_or(0);
    hit.longitude = shot.item.lng.value_or(0);
    hit.planIcon = "event_note";
    hit.kindCode = "0";
    hits.push_back(std::move(hit));
    if (static_cast<int>(hits.size()) >= kPlanShotHitLimit) break;
  }
  return hits;
}

// Answers an empty list for a short query, an HTTP status other than 200, an unexpected reply and
// an exception alike, so the caller cannot tell a failure from a search without matches.
QCoro::Task<std::vector<common::OnlineMarker>> searchOnlineMarkersByName(std::string query) {
  std::vector<common::OnlineMarker> markers;
  const std::string trimmed(base::trimmedText(query));
  if (base::utf16Length(trimmed) < 2) co_return markers;
  // Declared before the try block so that the log line can name it; it is still empty if building
  // the query is what failed.
  std::string url;
  try {
    // The name condition finds the text anywhere in a name, ignoring case. The text is escaped
    // first because it stands in a regular expression, where a typed "." would otherwise match any
    // character.
    nlohmann::ordered_json where;
    where["name"] = {{"$regex", user_data::escapeForRegex(trimmed)}, {"$options", "i"}};
    where["delete"] = false;
    // Staff users get no condition on "active", so their results can include inactive markers.
    if (!common::isStaffUser()) where["active"] = true;
    url = common::backendQueryUrl("Marker", where, kOnlineMarkerKeys, kOnlineMarkerNameLimit);
    const platform::HttpClient http;
    auto sending = http.get(url, common::backendClientHeaders(), kOnlineNameQueryLimit);
    const platform::HttpResponse response = co_await std::move(sending);
    if (response.status != 200) co_return markers;
    const Json reply = base::parseJson<Json>(response.body);
    const auto results = reply.is_object() ? reply.find("results") : reply.end();
    if (!reply.is_object() || results == reply.end() || !results->is_array()) co_return markers;
    for (const Json& row : *results) {
      // A row that cannot be read as a marker is skipped and the rest are kept.
      if (auto marker = common::readOnlineMarker(row)) markers.push_back(std::move(*marker));
    }
  } catch (...) {
    platform::logLine("[search] shared marker names not read from " + url + ": " +
                      platform::describeError(std::current_exception()));
    // An exception part way through the rows would leave a partial list; clearing it makes the
    // caller turn to the downloaded copy.
    markers.clear();
  }
  co_return markers;
}

// Sets neither subtitle nor photo and read-only flags, which keep the defaults of MarkerSearchHit.
// A model counts when there is a non-empty model id or a model text that is not blank.
MarkerSearchHit onlineMarkerHit(const common::OnlineMarker& marker, const std::string& untitled) {
  MarkerSearchHit hit;
  hit.id = marker.objectId;
  hit.source = HomeMapMarkerSearchSource::parse;
  hit.name = marker.name.empty() ? untitled : marker.name;
  hit.latitude = marker.latitude;
  hit.longitude = marker.longitude;
  hit.kindCode = std::to_string(marker.iconId);
  hit.hasModel = (marker.modelId && !marker.modelId->empty()) ||
                 (marker.model && !base::trimmedText(*marker.model).empty());
  hit.active = marker.active;
  return hit;
}

QCoro::Task<std::vector<common::OnlineMarker>> searchOnlineAndOfflineMarkers(std::string query) {
  // The query is passed as a copy because it is needed again below. That second lookup also runs
  // when the backend did answer but found nothing.
  QCoro::Task<std::vector<common::OnlineMarker>> asking = searchOnlineMarkersByName(query);
  std::vector<common::OnlineMarker> markers = co_await std::move(asking);
  // Without an answer from the backend the downloaded copy stands in.
  if (markers.empty()) markers = user_data::OfflineMarkerStore::instance().searchOfflineMarkersByName(query);
  co_return markers;
}

QCoro::Task<std::vector<MarkerSearchHit>> searchHomeMarkers(const QObject* context, std::string query,
                                                            bool keepCopies) {
  const std::string trimmed(base::trimmedText(query));
  if (base::utf16Length(trimmed) < 2) co_return std::vector<MarkerSearchHit>{};
  // The page may be destroyed while the store is opening. The guard is set and both placeholder
  // texts are read before the first suspension, while the pointer is still good; afterwards only
  // the guard is used.
  const QPointer<const QObject> view(context);
  const std::string untitledShot = textFor(context, "udl_untitled_shot", user_data::kUntitledPlanTitle);
  const std::string untitledMarker = textFor(context, "udl_untitled_marker", "Untitled marker");

  // The backend is asked at once; the store answers meanwhile.
  QCoro::Task<std::vector<common::OnlineMarker>> online = searchOnlineAndOfflineMarkers(trimmed);
  QCoro::Task<user_data::UserDataStore*> opening = user_data::userDataSyncService().getUserDataStore();
  user_data::UserDataStore* store = co_await std::move(opening);
  // If the page has gone by now, null is passed and the plan shots are still searched, with the
  // default time format.
  std::vector<MarkerSearchHit> plans = searchPlanShots(*store, context ? view.data() : nullptr, trimmed, untitledShot);
  QCoro::Task<std::vector<MarkerSearchHit>> scanning = searchLocalMarkers(*store, trimmed, {}, untitledMarker);
  std::vector<MarkerSearchHit> markers = co_await std::move(scanning);
  for (const common::OnlineMarker& marker : co_await std::move(online)) {
    markers.push_back(onlineMarkerHit(marker, untitledMarker));
  }
  // Duplicates can be found only after the online hits have joined the local ones. The cut comes
  // after that, so a dropped copy takes no place under the limit; plan shots are added later and
  // do not count toward it.
  markers = user_data::dropDuplicateLocalHits(markers, keepCopies);
  if (static_cast<int>(markers.size()) > kMarkerHitLimit) markers.resize(kMarkerHitLimit);
  plans.insert(plans.end(), markers.begin(), markers.end());
  co_return plans;
}

namespace {

// The callback gets nullopt when the search threw and an empty list when it found nothing. It is
// called after the try block, so an exception of its own is not logged as a failed search.
QCoro::Task<> runSheetMarkerSearch(std::string query,
                                   std::function<void(std::optional<std::vector<MarkerSearchHit>>)> done) {
  const map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
  // Copies are dropped only when server markers are shown and published originals are not:
  // originals off with server markers on gives false, the other three combinations give true.
  const bool keepCopies = flags.publishedMarkerOriginals.value() || !flags.serverMarkers.value();
  std::optional<std::vector<MarkerSearchHit>> hits;
  try {
    QCoro::Task<std::vector<MarkerSearchHit>> searching = searchHomeMarkers(currentHomePage(), query, keepCopies);
    hits = co_await std::move(searching);
  } catch (...) {
    platform::logLine("[search] the marker search failed: " + platform::describeError(std::current_exception()));
  }
  done(std::move(hits));
}

}  // namespace

// Query and callback are moved into the coroutine, which keeps them alive after this returns. A
// query shorter than two characters completes without suspending, so the callback can run before
// this function returns.
void startSheetMarkerSearch(std::string query,
                            std::function<void(std::optional<std::vector<MarkerSearchHit>>)> done) {
  platform::runDetached(runSheetMarkerSearch(std::move(query), std::move(done)));
}

}  // namespace orvane::home
