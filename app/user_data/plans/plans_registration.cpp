#include "user_data/plans/plans_registration.h"

#include <filesystem>
#include <string>
#include <utility>

#include "base/json_parse.h"
#include "common/settings/exposure_settings.h"
#include "platform/core/async.h"
#include "user_data/markers/ports.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/marker_photo_codec.h"
#include "user_data/plans/plan_json.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/plan_shot_edits.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/shared_plan_document_writer.h"
#include "user_data/plans/working_session.h"
#include "user_data/session/usage_reports.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

// Making a plan active, forgetting it and reading its reference, and the
// exposure calculator a plan restores.
void registerPlanOpening() {
  PlanOpeningPort services;
  services.setActivePlan = &setActivePlan;
  services.clearActivePlan = [] { return user_data::clearActivePlan(currentPlanGeneration()); };
  services.activePlanReference = []() -> std::optional<std::pair<std::string, std::string>> {
    const auto& active = activePlanNotifier().value();
    if (!active) return std::nullopt;
    return std::pair{active->sid, active->title};
  };
  services.restoreExposureSettings = &common::restoreExposureSettings;
  services.setExposureApertureSnapped = &common::setExposureApertureSnapped;
  services.setShutterTime = &common::setExposureShutter;
  services.setIsoSetting = &common::setIsoSetting;
  planOpeningPort.fill(std::move(services));
}

// The plan records as the home screen's plan pill, strip and save flows use them.
void registerPlanRecords() {
  PlanRecordsPort records;
  records.activePlan = [] { return activePlanNotifier().value(); };
  records.listenActivePlan = [](std::function<void()> listener) {
    return activePlanNotifier().addListener(std::move(listener));
  };
  records.readActivePlan = []() -> QCoro::Task<std::optional<ActivePlan>> { co_return user_data::readActivePlan(); };
  records.refreshActivePlanTitle = [] { platform::runDetached(user_data::refreshActivePlanTitle()); };
  records.saveCurrentViewToPlan = &saveWorkingSession;
  records.clearActivePlan = &closeActivePlan;
  records.createActivePlan = [](std::string title) -> QCoro::Task<> {
    co_await saveAsNewPlan(user_data::newPlanRecord(std::move(title)));
  };
  records.renameStoredPlan = [](std::string sid, std::string title) {
    return renamePlanShot(userDataSyncService(), std::move(sid), std::move(title));
  };
  // The save flow's description is the plan's free text.
  records.newPlanRecord = [](std::string title, int priority, std::string description) {
    const PlanRecord record = user_data::newPlanRecord(title, std::move(description), priority);
    return buildPlanJson(record, title);
  };
  // The plan is stored already; its hotspot goes out without holding it up.
  records.reportPlanHotspot = [](nlohmann::json plan) -> QCoro::Task<> {
    platform::runDetached(savePlanHotspot(std::move(plan)));
    co_return;
  };
  planRecordsPort.fill(std::move(records));
}

// The shared plan document, and exported plan files named after the active
// plan's title. The file dialogs are the selection sheets' (PlanShareSheetPort).
void registerPlanExport() {
  PlanExportPort planExport;
  planExport.sharedPlanDocument = &buildSharedPlanDocument;
  planExport.activePlanTitle = &activePlanTitle;
  planExportPort.fill(std::move(planExport));
}

void registerMarkerPhotoCodec() {
  auto& service = userDataSyncService();
  service.outgoingDataHook = &embedMarkerPicturesForUpload;
  service.incomingDataHook = &restoreMarkerPicturesAfterDownload;
  markerPhotoLocalisationPort.fill(
      {.localiseMarkerPictures = [](nlohmann::ordered_json& marker, std::filesystem::path folder) -> QCoro::Task<> {
        const MarkerPhotoCodec codec([folder] { return folder; });
        auto extracting = codec.extractMarkerPhotos(OrvaneUserDataKind::marker, "migration", marker.dump());
        const std::string data = co_await std::move(extracting);
        marker = base::parseJson<nlohmann::ordered_json>(data);
      }});
}

}  // namespace

void registerPlans() {
  registerPlanOpening();
  registerPlanRecords();
  registerPlanExport();
  registerMarkerPhotoCodec();
}

}  // namespace orvane::user_data
