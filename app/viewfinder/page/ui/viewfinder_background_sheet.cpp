/*
 * Offers the viewfinder's backgrounds in a choice sheet and opens the key page of a provider. The
 * choices are worked out when the sheet opens, from the page's controls, the connected camera and
 * the stored provider keys. Each one travels through the sheet as an integer id, which is turned
 * back into a background when it is picked. The page is then asked for that background from the
 * event loop.
 */
#include "viewfinder/page/ui/viewfinder_background_sheet.h"

#include <QPointer>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

#include "camera/connections/active_camera_driver.h"
#include "common/l10n/message_lookup.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/three_d_tiles_provider.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_sheets.h"
#include "viewfinder/page/viewfinder_control_labels.h"

namespace orvane::viewfinder {
namespace {

// The map's service credentials page, registered under this route name; its
// "providerId" argument opens it at that provider.
constexpr const char* kProviderCredentialsRoute = "map.providerCredentials";

ProviderKeyState storedKeyState(std::string_view providerId) {
  const map::ProviderCredentialsStore& store = map::ProviderCredentialsStore::instance();
  return providerKeyStateFrom(store.isProviderKeyActive(providerId), store.hasProviderKey(providerId));
}

// The parameters are held by value because the coroutine can outlive its caller's arguments: the
// string is its own copy, and the widget pointer goes null if the widget is destroyed.
QCoro::Task<> pushProviderKeyPage(QPointer<const QWidget> context, std::string providerId) {
  if (!context) co_return;
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  if (navigator == nullptr) {
    platform::logLine("ridizu[vr]: no navigator for the key page of " + providerId);
    co_return;
  }
  // Only an unregistered route is caught and logged here; other exceptions leave the coroutine.
  try {
    co_await navigator->pushNamed(kProviderCredentialsRoute, {{"providerId", providerId}});
  } catch (const platform::ui::UnknownRouteError& error) {
    platform::logLine(std::string("ridizu[vr]: key page not available: ") + error.what());
  }
}

}  // namespace

bool isCameraConnected() {
  // The shared pointer keeps the driver alive through the connected() call, even if another driver
  // becomes active meanwhile.
  const std::shared_ptr<camera::CameraDriver> driver = camera::activeCameraDriverValue().value();
  return driver != nullptr && driver->connected();
}

ProviderKeyState backgroundKeyState(ViewfinderBackground background) {
  return viewfinderBackgroundKeyState(background, storedKeyState(kStreetViewProvider),
                                      storedKeyState(kGoogle3dTilesProvider), storedKeyState(kCesiumIonProvider));
}

BackgroundChoiceInput backgroundChoiceInputOf(const ViewfinderPage& page) {
  // ThreeDTilesBackground::open() asks the same function for its provider, so the sheet names the
  // one the tiles would use. With no provider the Cesium ion flag is false.
  const std::optional<map::ThreeDTilesProvider> tiles = map::chooseThreeDTilesProvider();
  return {.hasCameraPosition = controlStateOf(page).hasCameraPosition,
          .cameraConnected = isCameraConnected(),
          .streetViewKey = backgroundKeyState(ViewfinderBackground::streetView),
          .threeDTilesKey = backgroundKeyState(ViewfinderBackground::google3dTiles),
          .threeDTilesViaCesiumIon = tiles && tiles->providerId == kCesiumIonProvider};
}

void openProviderKeyPage(const QWidget* context, std::string_view providerId) {
  platform::runDetached(pushProviderKeyPage(QPointer<const QWidget>(context), std::string(providerId)));
}

QCoro::Task<> openViewfinderBackgroundSheet(ViewfinderPage* page, std::function<void()> sheetRefresh) {
  if (page == nullptr) co_return;
  const common::LocalizationScope* texts = common::LocalizationScope::nearest(page);
  if (texts == nullptr) co_return;
  std::vector<common::ChoiceOption> options;
  for (const BackgroundChoice& choice : backgroundChoices(backgroundChoiceInputOf(*page))) {
    common::ChoiceOption option{.id = backgroundChoiceValue(choice.background),
                                .label = QString::fromStdString(backgroundChoiceLabel(*texts->viviz(), choice))};
    if (const std::optional<std::string> subtitle = backgroundChoiceSubtitle(*texts->viviz(), choice)) {
      option.subtitle = QString::fromStdString(*subtitle);
    }
    options.push_back(std::move(option));
  }
  const QString title =
      QString::fromStdString(controlLabel(*texts->cards(), *texts->viviz(), control_ids::kBackground));
  // The page may be destroyed while the sheet is open, so the callback holds a guarded pointer,
  // which the timer checks just before use.
  const QPointer<ViewfinderPage> target(page);
  co_await showViewfinderChoiceSheet(
      page, title, std::move(options), backgroundChoiceValue(page->state().background),
      [target, sheetRefresh = std::move(sheetRefresh)](std::int64_t value) {
        // A value that stands for no background is dropped, and neither the request nor the
        // refresh runs.
        const std::optional<ViewfinderBackground> background = backgroundOfChoiceValue(static_cast<int>(value));
        if (!background) return;
        // The sheet closes as this returns; the request follows it.
        QTimer::singleShot(0, [target, background, sheetRefresh] {
          if (!target) return;
          // The request comes before the refresh, so the caller's sheet is redrawn after the page
          // has been asked. If the page is gone, both are skipped.
          target->requestBackground(*background);
          if (sheetRefresh) sheetRefresh();
        });
      });
}

}  // namespace orvane::viewfinder
