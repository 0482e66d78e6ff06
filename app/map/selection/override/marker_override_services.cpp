/*
 * Connects the override sheet's flows to the running application: the local override store, the
 * backend and the user data store. The two plan helpers are coroutines, and a failure in them
 * travels to the flow that awaits them. Both deal in the JSON text of a plan, so the sheet state
 * needs no knowledge of how plans are stored.
 */
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "common/backend/backend_rest_client.h"
#include "base/json_parse.h"
#include "map/selection/override/marker_override_sheet_state.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/offline_markers/marker_override_table.h"
#include "user_data/plans/active_plan.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

// The active plan as stored: its record's title and JSON text.
QCoro::Task<std::optional<OpenPlanDocument>> activePlanDocument() {
  const auto active = user_data::activePlanNotifier().value();
  if (!active) co_return std::nullopt;
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  const auto item = user_data::readStoredItem(*store, user_data::OrvaneUserDataKind::plan, active->sid);
  if (!item) co_return std::nullopt;
  // An empty title becomes none, so sanitizePlanFileName falls back to its default stem and
  // attachPlan names the file "Plan.ruv".
  co_return OpenPlanDocument{active->title.empty() ? std::nullopt : std::optional<std::string>(active->title),
                             item->data};
}

// The planner has no document opener of its own yet, so an attached plan
// becomes a new stored plan.
QCoro::Task<> savePlanDocumentText(std::string text) {
  const nlohmann::json document = base::parseJsonOrDiscarded(text);
  // Text that does not parse is not an object either, so this one test refuses both broken JSON
  // and valid JSON such as an array.
  if (!document.is_object()) throw std::runtime_error("Attached plan is not valid.");
  co_await user_data::userDataSyncService().saveUserDataItem(document.dump(), user_data::OrvaneUserDataKind::plan);
}

}  // namespace

MarkerOverrideServices defaultMarkerOverrideServices() {
  MarkerOverrideServices services;
  services.storeOverride = [](std::string markerId, user_data::MarkerOverride override) {
    return user_data::setMarkerOverride(std::move(markerId), std::move(override));
  };
  services.removeOverride = [](std::string markerId) { return user_data::removeMarkerOverride(std::move(markerId)); };
  services.submitCorrection = [](common::MarkerCorrectionRequest request) {
    return common::submitMarkerCorrection(common::BackendRestClient(), std::move(request));
  };
  services.currentOpenPlan = activePlanDocument;
  services.openPlanDocumentText = savePlanDocumentText;
  services.picturesDirectory = user_data::markerPicturesDirectory;
  // Wall-clock time can repeat or step back; pickCorrectionPhotos raises such a stamp itself, so
  // no ordering is promised here.
  services.nowMicroseconds = [] {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  return services;
}

}  // namespace orvane::map
