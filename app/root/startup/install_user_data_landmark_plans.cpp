#include "root/startup/install_user_data_landmark_plans.h"

#include <QWidget>

#include "common/models/model_thumbnails.h"
#include "home/menu/ports.h"
#include "home/shot_calendar/local_shot_reminders.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "planning/ephemeris/ports.h"
#include "platform/core/completer.h"
#include "user_data/landmark_plans/ports.h"
#include "user_data/landmark_plans/ui/server_plan_list_page.h"
#include "user_data/plan_saving/ui/batch_save_destination.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::root {
namespace {

QCoro::Task<> remindOfShots(QWidget* context, std::chrono::seconds lead, std::vector<user_data::PlanShotDraft> drafts) {
  std::vector<home::ShotReminderEntry> entries;
  for (user_data::PlanShotDraft& draft : drafts) {
    entries.push_back({.title = std::move(draft.title), .start = draft.time, .planId = std::move(draft.planSid)});
  }
  co_await home::scheduleShotReminders(context, lead, std::move(entries));
}

// Through the shared thumbnail queue: one render per thumbnail, one after another.
QCoro::Task<std::optional<QImage>> queueModelThumbnail(user_data::ModelThumbnailRequest request) {
  platform::Completer<std::optional<QImage>> done;
  const std::string key = common::modelThumbnailKey(request.modelId, request.pixelSize, request.colour.rgba());
  common::modelThumbnails().requestThumbnail(
      key, {.id = request.modelId, .grammarVersion = request.modelVersion, .variant = request.modelMd5},
      request.pixelSize, request.colour, [done](std::optional<QImage> image) { done.complete(std::move(image)); });
  co_return co_await done;
}

}  // namespace

void installLandmarkPlans() {
  user_data::modelThumbnailRendererPort.fill({.renderModelThumbnail = queueModelThumbnail});
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  hooks.openServerPlans = [](QWidget* context) { user_data::openServerPlanList(context); };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));

  home::HomeMenuPort menu = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  menu.openServerPlans = [](const QWidget* context) { user_data::openServerPlanList(context); };
  home::homeMenuPort.fill(std::move(menu));

  // The viewfinder page is not part of this version: the preview says so.
  user_data::planPreviewPort.fill({.holdPreviewOverlays = [] {
    return viewfinder::holdShotPreviewOverlays(viewfinder::OverlayPreferences::instance());
  }});
  user_data::landmarkShotSavingPort.fill(
      {.chooseBatchSaveDestination = &user_data::chooseBatchSaveDestination, .scheduleShotReminders = remindOfShots});
  user_data::landmarkMapPort.fill(
      {.placePins =
           [](common::GeoPoint scene, std::optional<std::string> label, common::GeoPoint camera) {
             map::placeHomeMapPin(common::HomeMapPinKind::scene, scene, {.sceneLabel = std::move(label)});
             map::placeHomeMapPin(common::HomeMapPinKind::camera, camera);
           },
       .moveMap =
           [](common::GeoPoint target, double zoom) {
             map::homeMapCamera().moveCamera({.target = target, .zoom = zoom, .animate = true});
           }});
}

}  // namespace orvane::root
