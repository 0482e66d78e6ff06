#include "root/startup/install_home_map.h"

#include <utility>

#include "home/banners/home_banner_center.h"
#include "home/menu/home_menu_actions.h"
#include "home/page/ports.h"
#include "common/l10n/message_lookup.h"
#include "map/engines/ports.h"
#include "map/surface/home_map_host.h"
#include "map/surface/ports.h"
#include "map/surface/ui/home_map_layers_sheet.h"

namespace orvane::root {
namespace {

constexpr const char* kGoogleBannerId = "google_maps_js";
constexpr const char* kGoogleProviderId = "google_maps_js";

QString viviz(const QWidget* context, const std::string& key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

std::string userGoogleMapsKey() {
  const map::MapEnginesCredentialsPort& credentials = map::mapEnginesCredentialsPort.get();
  if (!credentials.credentialFor) return {};
  if (credentials.providerEnabledFlag && !credentials.providerEnabledFlag(kGoogleProviderId)) return {};
  return credentials.credentialFor(kGoogleProviderId);
}

home::HomeBanner buildGoogleBanner(map::GoogleFallbackBanner banner, std::function<void()> retryGoogle) {
  using Action = map::GoogleFallbackBanner::Action;
  home::HomeBanner home{
      .id = kGoogleBannerId,
      .icon = banner.icon,
      .title = [key = banner.titleKey](const QWidget* context) { return viviz(context, key); },
      .message =
          [key = banner.messageKey, reason = banner.rejected](const QWidget* context) {
            if (!reason) return viviz(context, key);
            return QString::fromStdString(
                common::appMessagesOf(context)->formatMessage(key, {{"reason", common::MessageArgument(*reason)}}));
          },
      .actions = {},
      .priority = 1,
      .rememberDismissal = false,
      .transient = false,
  };
  for (const auto& row : banner.actions) {
    std::function<void(QWidget*)> step;
    switch (row.action) {
      case Action::openCredentials:
        step = [](QWidget* context) { home::openProviderCredentials(context, kGoogleProviderId); };
        break;
      case Action::retryGoogle:
        step = [retryGoogle](QWidget*) { retryGoogle(); };
        break;
      case Action::openMapSources:
        step = [](QWidget* context) { map::showLayersSheet(context); };
        break;
    }
    home.actions.push_back({.label = [key = row.labelKey](const QWidget* context) { return viviz(context, key); },
                            .icon = row.icon,
                            .run = home::bannerActionStep(std::move(step)),
                            .dismissesBanner = row.action != Action::retryGoogle});
  }
  return home;
}

}  // namespace

void installHomeMapPorts() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildMapView = [](bool visible) -> QWidget* {
    auto* host = new map::HomeMapHost({.bannerMode = true});
    if (!visible) host->hide();
    return host;
  };
  home::homePageViewsPort.fill(std::move(views));

  map::desktopMapShellPort.fill({
      .userGoogleMapsKey = userGoogleMapsKey,
      .listenToCredentials = {},
      .postGoogleBanner = [](map::GoogleFallbackBanner banner, std::function<void()> retryGoogle) {
        home::postHomeBanner(buildGoogleBanner(std::move(banner), std::move(retryGoogle)));
      },
      .removeGoogleBanner = [] { home::removeHomeBanner(kGoogleBannerId); },
  });
}

}  // namespace orvane::root
