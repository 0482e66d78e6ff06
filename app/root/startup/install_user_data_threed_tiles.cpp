/*
 * Joins the 3D tiles code of the user data module to the map engines, the home page and the shared
 * terrain lookup by filling four ports with callbacks. Three of them are read, changed and written
 * back, so hooks already there survive; the ground services port is filled whole. The automatic
 * ground passes the home page around as an opaque context, which is made here from the current
 * page and unwrapped here again for the probe.
 */
#include "root/startup/install_user_data_threed_tiles.h"

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "common/terrain/point_elevation_lookup.h"
#include "common/terrain/ports.h"
#include "common/terrain/three_d_tiles_ground.h"
#include "home/shell/home_page_slot.h"
#include "map/engines/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "map/engines/providers/three_d_tiles_provider.h"
#include "map/pins/ports.h"
#include "platform/core/async.h"
#include "user_data/camera_elevation/ports.h"
#include "user_data/offline_regions/ui/ground_surfaces_sheet.h"
#include "user_data/threed_tiles/ports.h"
#include "user_data/threed_tiles/ui/deck_camera_height_prompt.h"
#include "user_data/threed_tiles/ui/three_d_tiles_surface_probe.h"

namespace orvane::root {
namespace {

// The home page as the automatic 3D ground sees it.
class HomePageWidget : public common::HomePageContext {
 public:
  explicit HomePageWidget(QWidget* page) : page_(page) {}
  // False for a page that has been destroyed as well as for a hidden one.
  bool isShown() const override { return page_ && page_->isVisible(); }
  QWidget* widget() const { return page_; }

 private:
  // A guarded pointer, because the context is shared and can outlive the page while a lookup is
  // under way; it turns null when the widget is destroyed.
  QPointer<QWidget> page_;
};

// Gets the page back out of the opaque context. The result is null for no context, for a context
// of another type and for a page already destroyed, so null can reach the probe.
QWidget* widgetOf(const std::shared_ptr<const common::HomePageContext>& context) {
  const auto* home = dynamic_cast<const HomePageWidget*>(context.get());
  return home ? home->widget() : nullptr;
}

// Takes the id by value, because the coroutine still needs it after the wait for the credentials
// store.
QCoro::Task<> recordUse(std::string providerId) {
  co_await map::ProviderCredentialsStore::instance().load();
  map::recordProviderUsage(providerId);
}

}  // namespace

void installThreeDTilesPorts() {
  user_data::ThreeDTilesViewServices view = user_data::threeDTilesViewServicesPort.get();
  view.markLiveWebView = [](std::string_view name, bool live) {
    // The map shell's port is read at each call, so a hook filled in later is still found; without
    // one the mark is dropped.
    if (const auto& mark = map::mapEnginesShellPort.get().setLiveWebView) mark(name, live);
  };
  view.recordProviderUsage = [](std::string providerId) { return recordUse(std::move(providerId)); };
  user_data::threeDTilesViewServicesPort.fill(std::move(view));

  common::threeDTilesGroundServicesPort.fill({
      .homePageContext = []() -> std::shared_ptr<const common::HomePageContext> {
        QWidget* page = home::currentHomePage();
        // With no home page the context itself is null, rather than a wrapper around nothing.
        return page ? std::make_shared<HomePageWidget>(page) : nullptr;
      },
      .isThreeDTilesAvailable = [] { return map::isThreeDTilesAvailable(); },
      .lookupElevation = [](common::GeoPoint point) -> QCoro::Task<std::optional<double>> {
        const auto reading = co_await common::lookupPointElevation(point);
        // Two cases end without a value: no reading at all, and a reading that has no height.
        co_return reading ? reading->height : std::nullopt;
      },
      .sampleThreeDTilesGround =
          [](std::shared_ptr<const common::HomePageContext> context, double terrain, common::GeoPoint point,
             bool force) {
            return user_data::probeThreeDTilesSurface(widgetOf(context), terrain, point.latitude, point.longitude,
                                                      force);
          },
      .offerThreeDTilesDeckHeight =
          [](common::GeoPoint point, common::ThreeDTilesGround ground, double groundHeight) {
            // Uses the home page of the moment the offer is made, which need not be the page the
            // ground was probed on.
            return user_data::suggestDeckCameraHeight(home::currentHomePage(), point, ground, groundHeight);
          },
  });

  // The camera pin's ground falls back on the 3D tiles when the setting is on.
  user_data::CameraGroundHooksPort hooks = user_data::cameraGroundHooksPort.get();
  hooks.autoGroundLookup = [](common::GeoPoint point) { return common::threeDTilesGroundAt(point); };
  user_data::cameraGroundHooksPort.fill(std::move(hooks));

  map::CameraHeightEditorsPort editors = map::cameraHeightEditorsPort.get();
  editors.isThreeDTilesAvailable = [] { return map::isThreeDTilesAvailable(); };
  editors.pickThreeDTilesGround = [](const QWidget* context, common::GeoPoint camera,
                                     double startGroundM) -> QCoro::Task<std::optional<map::ThreeDTilesPick>> {
    const auto row = co_await user_data::pickGroundSurface(context, camera, startGroundM);
    if (!row) co_return std::nullopt;
    // The two heights are passed on separately and not added up: a surface 15 m above ground at
    // 120 m gives 120 and 15, not 135.
    co_return map::ThreeDTilesPick{.groundElevationM = row->groundHeight, .surfaceHeightM = row->heightAboveGround};
  };
  map::cameraHeightEditorsPort.fill(std::move(editors));
}

}  // namespace orvane::root
