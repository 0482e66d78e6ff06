/*
 * Builds the shareable document of a plan by extending a shell taken from its JSON with markers
 * from the local store. Sids are collected first, under the camera and then around the scene pin;
 * their rows are read back from the store, and each is turned into a JSON entry at the end of the
 * marker list. A marker source or a single marker that fails is logged and the rest goes on. An
 * empty shell ends the work early, and the text form then answers its input.
 */
#include "user_data/plans/shared_plan_document_writer.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <utility>

#include "base/json_parse.h"
#include "common/geo/geodesy.h"
#include "common/markers/nearby_markers.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "user_data/plans/core/shared_plan_document.h"
#include "user_data/plans/plan_file_embedder.h"
#include "user_data/store/item_position.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using Ordered = nlohmann::ordered_json;

constexpr double kScenePinRadius = 5;
// Handed to the box query, so the rows that markersNear drops afterwards, deleted or too far away,
// count towards it as well.
constexpr std::int64_t kNearbyRowLimit = 3000;

// Keeps the order of first finding: with a and b already in the list, adding b and c gives a, b,
// c. Both containers must be passed on together from call to call.
void addOnce(std::vector<std::string>& sids, std::set<std::string>& seen, const std::vector<std::string>& found) {
  for (const std::string& sid : found) {
    if (seen.insert(sid).second) sids.push_back(sid);
  }
}

}  // namespace

QCoro::Task<std::vector<std::string>> markersNear(common::GeoPoint point, double radius) {
  UserDataStore* store = co_await userDataSyncService().getUserDataStore();
  // The box only preselects; the distance test below decides. For the scene pin's radius of 5 the
  // box is searched with 705.
  const common::GeoBox box = common::markerSearchBox(point, 700 + radius);
  std::vector<std::pair<double, std::string>> near;
  for (const UserDataItem& item :
       queryUserDataItemsInBox(*store, kNearbyRowLimit, box.north, box.east, box.south, box.west)) {
    if (item.deleted) continue;
    const nlohmann::json data = base::parseJsonOrDiscarded(item.data);
    // Data that is no JSON object is replaced by an empty object, so the position reader is given
    // an object in either case.
    const std::optional<common::GeoPoint> position = readItemPosition(item, data.is_object() ? data : nlohmann::json::object());
    if (!position) continue;
    const double distance = common::distanceBetween(point, *position);
    if (distance <= radius) near.emplace_back(distance, item.sid);
  }
  // Compares the distance alone; being stable, it leaves markers at equal distance in the order
  // the query gave them.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> sids;
  for (auto& [distance, sid] : near) sids.push_back(std::move(sid));
  co_return sids;
}

// Takes the plan by value so that the coroutine owns it across its suspensions. A "tools" field
// that is missing or no object counts as an empty one.
QCoro::Task<std::vector<UserDataItem>> documentMarkerRows(Ordered plan) {
  const auto toolsField = plan.find("tools");
  const Ordered tools = toolsField != plan.end() && toolsField->is_object() ? *toolsField : Ordered::object();
  const std::optional<common::GeoPoint> camera = documentCameraPoint(tools);
  const std::optional<common::GeoPoint> scene = documentScenePoint(tools);
  std::vector<std::string> sids;
  std::set<std::string> seen;
  if (camera) {
    try {
      auto finding = common::localMarkerIdsUnder(*camera);
      addOnce(sids, seen, co_await std::move(finding));
    } catch (const std::exception& error) {
      platform::logLine(std::string("[plan-document] the markers under the camera are not known: ") + error.what());
    }
  }
  if (scene) {
    try {
      auto finding = markersNear(*scene, kScenePinRadius);
      addOnce(sids, seen, co_await std::move(finding));
    } catch (const std::exception& error) {
      platform::logLine(std::string("[plan-document] the markers at the scene pin are not known: ") + error.what());
    }
  }
  std::vector<UserDataItem> rows;
  if (sids.empty()) co_return rows;
  UserDataStore* store = co_await userDataSyncService().getUserDataStore();
  for (const std::string& sid : sids) {
    try {
      std::optional<UserDataItem> row = readStoredItem(*store, OrvaneUserDataKind::marker, sid);
      // The row is looked up anew by its sid, so one that is gone or marked deleted by now is
      // passed over.
      if (row && !row->deleted) rows.push_back(std::move(*row));
    } catch (const std::exception& error) {
      platform::logLine("[plan-document] marker " + sid + " could not be read: " + error.what());
    }
  }
  co_return rows;
}

QCoro::Task<Ordered> buildSharedPlanDocument(std::string planText) {
  const Ordered plan = base::parseJsonOrDiscarded<Ordered>(planText);
  Ordered document = sharedPlanDocumentShell(plan);
  if (document.empty()) co_return document;
  auto finding = documentMarkerRows(plan);
  const std::vector<UserDataItem> rows = co_await std::move(finding);
  // Without rows the shell is returned as it is, and no "markers" list is added to it.
  if (rows.empty()) co_return document;
  const PlanFileEmbedder embedder;
  Ordered& map = document["map"];
  const auto existing = map.find("markers");
  // Entries already in the list stay in front. A "markers" value that is no array is replaced by a
  // new list.
  Ordered markers = existing != map.end() && existing->is_array() ? *existing : Ordered::array();
  for (const UserDataItem& row : rows) {
    try {
      auto entry = embedder.documentMarkerEntry(row);
      // The entry is appended once it is complete; an embedding that throws leaves nothing of that
      // marker in the list.
      markers.push_back(co_await std::move(entry));
    } catch (const std::exception& error) {
      platform::logLine("[plan-document] marker " + row.sid + " left out: " + error.what());
    }
  }
  map["markers"] = std::move(markers);
  co_return document;
}

QCoro::Task<std::string> sharedPlanDocumentText(std::string planText) {
  // Passes a copy, because the original text is still needed as the answer when the document is
  // empty.
  auto building = buildSharedPlanDocument(planText);
  const Ordered document = co_await std::move(building);
  if (document.empty()) co_return planText;
  co_return document.dump(2);
}

}  // namespace orvane::user_data
