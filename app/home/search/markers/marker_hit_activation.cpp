/*
 * Carries out the choice of a search hit by branching on the hit's source. A plan is loaded from
 * the user-data store, opened and announced, and the coroutine ends there. The two marker sources
 * first select or focus the point, then share the camera move at the end.
 */
#include "home/search/markers/marker_hit_activation.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/overlays/controller/home_map_controller.h"
#include "map/pins/map_focus.h"
#include "platform/core/log.h"
#include "user_data/home_map/ports.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {

QCoro::Task<> activateMarkerSearchHit(QWidget* home, user_data::MarkerSearchHit hit) {
  // The page may be destroyed while the plan is being loaded or opened; the QPointer then reads as
  // null and the message is skipped, where a plain pointer would dangle.
  const QPointer<QWidget> view(home);
  switch (hit.source) {
    case user_data::HomeMapMarkerSearchSource::plan: {
      QCoro::Task<user_data::UserDataStore*> opening = user_data::userDataSyncService().getUserDataStore();
      user_data::UserDataStore* store = co_await std::move(opening);
      std::optional<user_data::UserDataItem> row = user_data::loadPlanRow(*store, hit.id);
      if (!row) co_return;
      QCoro::Task<> planOpening = user_data::openSavedPlan(*store, std::move(*row), user_data::usualPlanningTimeSetter());
      co_await std::move(planOpening);
      if (view && view->isVisible()) {
        common::showSnackMessage(view, common::viewMessage(view, "plan_opened_toast", {{"title", hit.name}}));
      }
      co_return;
    }
    case user_data::HomeMapMarkerSearchSource::parse: {
      const auto& select = user_data::homeMapSelectionPort.get().selectMapLocation;
      // An unset function costs only the selection: the case still breaks to the camera move
      // below.
      if (select) {
        select(common::GeoPoint{hit.latitude, hit.longitude}, hit.name, false, false);
      } else {
        platform::logLine("[search] the map selection is not available for a shared marker");
      }
      break;
    }
    case user_data::HomeMapMarkerSearchSource::local: {
      QCoro::Task<> focusing = map::focusMarkerOnMap(hit.id, false);
      co_await std::move(focusing);
      break;
    }
  }
  map::HomeMapController& controller = map::HomeMapController::instance();
  // 19 is both the fallback and the lower bound: a current zoom of 17, or none, gives 19, while
  // 20.5 stays 20.5.
  const double zoom = std::max(controller.currentCameraZoom().value_or(kMarkerHitZoom), kMarkerHitZoom);
  controller.moveCamera({.target = common::GeoPoint{hit.latitude, hit.longitude}, .zoom = zoom});
}

}  // namespace orvane::home
