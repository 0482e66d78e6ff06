/*
 * Wires the area into the application through two separate calls: one registers the services and
 * fills ports, the other puts the pages of each sub-area on a route registry. The thumbnail port
 * is answered by a coroutine that turns the callback of the shared thumbnail queue into an
 * awaitable task. Whoever asks through the port thus waits until the queue answers with an image
 * or an empty optional.
 */
#include "user_data/user_data_module.h"

#include <optional>
#include <string>
#include <utility>

#include <QImage>

#include "common/models/model_thumbnails.h"
#include "platform/core/completer.h"
#include "user_data/account/account_registration.h"
#include "user_data/landmark_plans/ports.h"
#include "user_data/lists/ui/lists_registration.h"
#include "user_data/marker_editor/ui/routes.h"
#include "user_data/markers/markers_registration.h"
#include "user_data/markers/ui/routes.h"
#include "user_data/mobile_import/ui/routes.h"
#include "user_data/model_builder/ui/routes.h"
#include "user_data/offline_regions/offline_summary_sheet_height.h"
#include "user_data/offline_regions/ui/offline_regions_registration.h"
#include "user_data/plans/plans_registration.h"
#include "user_data/reminders/ui/reminders_registration.h"
#include "user_data/reminders/ui/routes.h"
#include "user_data/sharing/ui/card_sharing_registration.h"
#include "user_data/sync/sync_registration.h"
#include "user_data/threed_tiles/ui/threed_tiles_registration.h"
#include "user_data/time_zones/time_zones_registration.h"
#include "user_data/tutorials/ui/routes.h"
#include "user_data/ui/routes.h"
#include "user_data/views/ui/routes.h"

namespace orvane::user_data {
namespace {

// Through the shared thumbnail queue: one render per thumbnail, one after another.
QCoro::Task<std::optional<QImage>> queueModelThumbnail(ModelThumbnailRequest request) {
  // Bridges callback and coroutine: the queue's callback completes it and the co_await below
  // resumes with the image. The callback captures a copy, so this depends on copies of a completer
  // sharing one result.
  platform::Completer<std::optional<QImage>> done;
  // Model id, pixel size and colour make up the key; the model's version and MD5 travel beside it
  // in the request.
  const std::string key = common::modelThumbnailKey(request.modelId, request.pixelSize, request.colour.rgba());
  common::modelThumbnails().requestThumbnail(
      key, {.id = request.modelId, .grammarVersion = request.modelVersion, .variant = request.modelMd5},
      request.pixelSize, request.colour, [done](std::optional<QImage> image) { done.complete(std::move(image)); });
  // An empty optional from the queue is passed on unchanged, so the caller must be ready for no
  // image.
  co_return co_await done;
}

}  // namespace

void registerUserDataAreaRoutes(platform::ui::RouteRegistry& registry) {
  user_data::registerUserDataRoutes(registry);
  user_data::registerMarkerRoutes(registry);
  user_data::registerReminderRoutes(registry);
  user_data::registerModelBuilderRoutes(registry);
  user_data::registerMarkerEditorRoutes(registry);
  user_data::registerUserDataViewRoutes(registry);
  user_data::registerTutorialRoutes(registry);
  user_data::registerMobileImportRoutes(registry);
}

void registerUserDataModule() {
  registerAccount();
  registerSync();
  registerPlans();
  registerReminders();
  registerLists();
  registerThreeDTiles();
  registerMarkers();
  registerTimeZones();
  // The offline summary sheet opens at the height it was left at.
  loadSummarySheetHeight();
  registerOfflineRegionsMap();
  registerCardSharing();
  // The landmark plans' model thumbnails.
  modelThumbnailRendererPort.fill({.renderModelThumbnail = queueModelThumbnail});
}

}  // namespace orvane::user_data
