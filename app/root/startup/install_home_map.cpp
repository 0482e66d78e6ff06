#include "root/startup/install_home_map.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "home/banners/home_banner_center.h"
#include "home/menu/home_menu_actions.h"
#include "home/page/ports.h"
#include "home/status/ports.h"
#include "map/engines/core/google_tile_host_mode.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/offline_style_tiles.h"
#include "map/engines/ports.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "map/engines/ui/china_map_prompt.h"
#include "map/overlays/camera_fan/ui/camera_fan_handles.h"
#include "map/overlays/controller/ui/domestic_satellite_warning.h"
#include "map/overlays/map_chrome/ui/home_map_chrome.h"
#include "map/overlays/markers/ui/draggable_marker_layer_view.h"
#include "map/selection/tap_point_pick.h"
#include "map/state/home_map_camera.h"
#include "map/surface/china_layer_switch.h"
#include "map/surface/google_tile_overlays.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/home_map_host.h"
#include "map/surface/ports.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "platform/services/crash_reporter.h"
#include "root/startup/app_bootstrap.h"
#include "root/startup/install_provider_credentials.h"
#include "user_data/offline_regions/ui/area_frame_overlay.h"
#include "user_data/offline_regions/ui/offline_download_chip_host.h"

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

constexpr const char* kChinaLayerBannerId = "china_layer_stand_in";

// Google's own map gave way to its China stand-in: says why, and offers the
// base-map sources. It shows only while it holds the attention.
home::HomeBanner buildChinaLayerStandInBanner() {
  return {
      .id = kChinaLayerBannerId,
      .icon = "layers",
      .title = [](const QWidget* context) { return viviz(context, "hmprefs_china_layer_title"); },
      .message = [](const QWidget* context) { return viviz(context, "hmprefs_google_needs_vpn"); },
      .actions = {{.label = [](const QWidget* context) { return viviz(context, "raster_map_sources"); },
                   .icon = "layers",
                   .run = home::bannerActionStep([](QWidget* context) { map::showLayersSheet(context); }),
                   .dismissesBanner = true}},
      .priority = 0,
      .rememberDismissal = false,
      .transient = true,
  };
}

constexpr const char* kKakaoBannerId = "korea_map_key";

home::HomeBanner buildKakaoKeyBanner(bool rejected) {
  const std::string titleKey = rejected ? "korea_map_key_rejected_title" : "korea_map_quota_title";
  const std::string messageKey = rejected ? "korea_map_key_rejected_body" : "korea_map_quota_body";
  home::HomeBanner banner{
      .id = kKakaoBannerId,
      .icon = "vpn_key",
      .title = [titleKey](const QWidget* context) { return viviz(context, titleKey); },
      .message =
          [messageKey](const QWidget* context) {
            const auto messages = common::appMessagesOf(context);
            return QString::fromStdString(messages->formatMessage(
                messageKey, {{"provider", common::MessageArgument(messages->message("korea_map_kakao"))}}));
          },
      .actions = {},
      .priority = 1,
      .rememberDismissal = false,
      .transient = false,
  };
  banner.actions.push_back(
      {.label = [](const QWidget* context) { return viviz(context, "korea_map_credentials"); },
       .icon = "vpn_key",
       .run = home::bannerActionStep(
           [](QWidget* context) { home::openProviderCredentials(context, std::string("kakao_maps"), "map"); }),
       .dismissesBanner = true});
  return banner;
}

// The names of the web views on screen, for the crash report.
void setLiveWebView(std::string_view name, bool live) {
  static std::set<std::string> names;
  if (live) {
    names.emplace(name);
  } else {
    names.erase(std::string(name));
  }
  if (!platform::services::isCrashReportingReady()) return;
  platform::services::crashReporter().setCustomKey("live_webviews",
                                                   liveWebViewsValue(std::vector<std::string>(names.begin(), names.end())));
}

std::string providerName(geodata::HomeMapProvider provider) {
  using P = geodata::HomeMapProvider;
  switch (provider) {
    case P::amap: return "amap";
    case P::apple: return "apple";
    case P::google: return "google";
    case P::kakao: return "kakao";
    case P::mapbox: return "mapbox";
    case P::raster: return "raster";
    case P::windy: return "windy";
  }
  return "google";
}

// Fills a port member unless it is filled already (a test's own).
template <typename Member, typename Value>
void fillEmpty(Member& member, Value value) {
  if (!member) member = std::move(value);
}

// The Google tile host decision and its failure flag, for the home status
// banner and the Google engine's substitute styles.
void installGoogleTileHostPorts() {
  home::HomeStatusMapPort status = home::homeStatusMapPort.get();
  fillEmpty(status.tileInputs, [] {
    return std::vector<platform::Listenable*>{&map::homeMapProviderChoice(), &map::googleEngineTileSource(),
                                              &map::rasterStyleChoice(), &map::googleTileHostState().tilesFailing};
  });
  fillEmpty(status.baseMapEngine, [] { return providerName(map::homeMapProviderChoice().value()); });
  fillEmpty(status.homeMapStyle, []() -> std::optional<std::string> {
    // With the Google engine, Google tiles are drawn only as its substitute style.
    if (map::homeMapProviderChoice().value() == geodata::HomeMapProvider::google) {
      const auto substitute = map::googleEngineTileSource().value();
      if (!substitute) return std::nullopt;
      return std::string(map::styleId(*substitute));
    }
    return std::string(map::styleId(map::rasterStyleChoice().value()));
  });
  fillEmpty(status.googleTilesUnreachable, [] { return map::googleTileHostState().tilesFailing.value(); });
  fillEmpty(status.detectGoogleTileRegion, [](bool force) { return map::detectGoogleTileRegion(force); });
  fillEmpty(status.refreshGoogleTileOverlays, [] { map::refreshGoogleTileOverlays(); });
  fillEmpty(status.reloadTileOverlay,
            [](const std::string& id) { map::homeMapCamera().refreshTileSource(id); });
  home::homeStatusMapPort.fill(std::move(status));

  map::GoogleSubstitutePort substitute = map::googleSubstitutePort.get();
  fillEmpty(substitute.probeGoogleReachability, []() -> QCoro::Task<std::optional<bool>> {
    co_return co_await map::checkOfficialGoogleHostShared();
  });
  fillEmpty(substitute.googleTileHostModeOfficial, [] {
    return map::googleTileHostState().mode.value() == map::GoogleTileHostMode::official;
  });
  fillEmpty(substitute.refreshGoogleSubstitute, [] { map::updateChinaLayerSwitch(); });
  fillEmpty(substitute.postChinaLayerStandInBanner, [] { home::postHomeBanner(buildChinaLayerStandInBanner()); });
  fillEmpty(substitute.removeChinaLayerStandInBanner, [] { home::removeHomeBanner(kChinaLayerBannerId); });
  fillEmpty(substitute.clearStyleTileCache, [](map::HomeMapStyle style) { return map::clearOfflineStyleTiles(style); });
  map::googleSubstitutePort.fill(std::move(substitute));
  map::chinaMapPromptPort.fill({.askChinaMapFirstRun = [](QWidget* context) { return map::askChinaMapFirstRun(context); }});
}

}  // namespace

void installHomeMapPorts() {
  installGoogleTileHostPorts();
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildMapView = [](bool visible) -> QWidget* {
    auto* host = new map::HomeMapHost({.bannerMode = true, .chinaMapFirstRunCheck = true, .layerHosts = true});
    // The markers' hit boxes, pin dots and drags over whichever engine the host shows.
    new map::DraggableMarkerLayerView(host);
    new map::HomeMapChrome(host);
    // Over the web map, whose page draws the camera fan, the fan's drag handles.
    new map::CameraFanHandles(host);
    // The offline flow's area frame and its minimised-download chip.
    new user_data::AreaFrameOverlay(host);
    new user_data::OfflineDownloadChipHost(host);
    if (!visible) host->hide();
    // The home map warns once per source when Chinese satellite imagery turns blurry.
    auto* warner = new map::DomesticSatelliteWarner(host);
    QObject::connect(host, &QObject::destroyed, [warner] { delete warner; });
    return host;
  };
  home::homePageViewsPort.fill(std::move(views));

  map::desktopMapShellPort.fill({
      .userGoogleMapsKey = userGoogleMapsKey,
      .listenToCredentials = listenToProviderCredentials,
      .postGoogleBanner = [](map::GoogleFallbackBanner banner, std::function<void()> retryGoogle) {
        home::postHomeBanner(buildGoogleBanner(std::move(banner), std::move(retryGoogle)));
      },
      .removeGoogleBanner = [] { home::removeHomeBanner(kGoogleBannerId); },
  });

  map::mapEnginesShellPort.fill({
      .setLiveWebView = setLiveWebView,
      .recordProviderUsage = [](std::string_view id, int count) { map::recordProviderUsage(id, count); },
      .openProviderCredentials =
          [](QWidget* context, std::string_view providerId, std::string_view category) {
            home::openProviderCredentials(context, std::string(providerId), std::string(category));
          },
      .listenToCredentials = listenToProviderCredentials,
      .postKakaoKeyBanner = [](bool rejected) { home::postHomeBanner(buildKakaoKeyBanner(rejected)); },
      .removeKakaoKeyBanner = [] { home::removeHomeBanner(kKakaoBannerId); },
      .offerTapPoint = {},
      // A tap on a pin of the Korea map: what lies there, the map centre among it.
      .selectAtPoint = [](common::GeoPoint point) { map::chooseAtPoint(point); },
  });
}

}  // namespace orvane::root
