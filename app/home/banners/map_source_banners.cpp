/*
 * Turns conditions of the map engines into home page banners and wires the callbacks that map code
 * reaches through its ports. registerMapSourceBanners is the entry: it completes the Google
 * substitute port, fills the layers and desktop shell ports, then adds its members to the engines
 * port. From then on a post callback builds a HomeBanner and hands it to the banner centre, and
 * the matching remove callback takes it away by the same id constant. Button handlers go through
 * bannerActionStep, so their tasks finish at once.
 */
#include "home/banners/map_source_banners.h"

#include <string>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "home/banners/home_banner_center.h"
#include "home/menu/home_menu_actions.h"
#include "home/page/ports.h"
#include "home/tour/feature_anchor_registry.h"
#include "map/engines/core/google_tile_host_mode.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/offline_style_tiles.h"
#include "map/engines/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "map/selection/tap_point_offer.h"
#include "map/selection/tap_point_pick.h"
#include "map/surface/china_layer_switch.h"
#include "map/surface/ports.h"

namespace orvane::home {
namespace {

// Same text as kGoogleProviderId but another role: this one names the banner in the centre, the
// other the provider whose key and enabled state are asked for.
constexpr const char* kGoogleBannerId = "google_maps_js";
constexpr const char* kMapSourceBannerId = "map_source";
constexpr const char* kGoogleProviderId = "google_maps_js";

// Opens the map layers sheet from `context`, when the shell has the way to.
void showLayersSheet(QWidget* context) {
  if (const auto& open = homePageServicesPort.get().showLayersSheet) open(context);
}

QString viviz(const QWidget* context, const std::string& key) {
  // Looks the key up in the messages of the drawing widget on each call, so callers wrap it in a
  // lambda; a stored result would keep the language of the moment of posting.
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

std::string userGoogleMapsKey() {
  const map::MapEnginesCredentialsPort& credentials = map::mapEnginesCredentialsPort.get();
  // Without a credential source, or with the provider switched off, the answer is an empty string,
  // so the key of a disabled provider is not handed out. A missing enabled check counts as
  // enabled.
  if (!credentials.credentialFor) return {};
  if (credentials.providerEnabledFlag && !credentials.providerEnabledFlag(kGoogleProviderId)) return {};
  return credentials.credentialFor(kGoogleProviderId);
}

// Dismissing this banner closes only its card: with neither rememberDismissal nor transient set,
// the centre keeps it until removeGoogleBanner is called. Posting it again under its fixed id
// replaces texts and buttons without opening the card.
HomeBanner buildGoogleBanner(map::GoogleFallbackBanner banner, std::function<void()> retryGoogle) {
  using Action = map::GoogleFallbackBanner::Action;
  HomeBanner home{
      .id = kGoogleBannerId,
      .icon = banner.icon,
      .title = [key = banner.titleKey](const QWidget* context) { return viviz(context, key); },
      .message =
          [key = banner.messageKey, reason = banner.rejected](const QWidget* context) {
            // Without a rejection reason there is nothing to put into the message, so the plain
            // text is used.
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
        step = [](QWidget* context) { openProviderCredentials(context, kGoogleProviderId); };
        break;
      case Action::retryGoogle:
        step = [retryGoogle](QWidget*) { retryGoogle(); };
        break;
      case Action::openMapSources:
        step = showLayersSheet;
        break;
    }
    // Retrying leaves the card open, whereas the actions that lead to the credentials or the map
    // sources dismiss the banner first.
    home.actions.push_back({.label = [key = row.labelKey](const QWidget* context) { return viviz(context, key); },
                            .icon = row.icon,
                            .run = bannerActionStep(std::move(step)),
                            .dismissesBanner = row.action != Action::retryGoogle});
  }
  return home;
}

constexpr const char* kChinaLayerBannerId = "china_layer_stand_in";

// Google's own map gave way to its China stand-in: says why, and offers the
// base-map sources. It shows only while it holds the attention.
HomeBanner buildChinaLayerStandInBanner() {
  // Priority 0 puts it below the other banners built here, which have 1. If one of them is already
  // posted, this one does not reach the top and the centre drops it at once, as it is transient.
  // On top it lasts as long as its attention, 8 s by default, and a post within 120 s of its
  // dismissal shows nothing.
  return {
      .id = kChinaLayerBannerId,
      .icon = "layers",
      .title = [](const QWidget* context) { return viviz(context, "hmprefs_china_layer_title"); },
      .message = [](const QWidget* context) { return viviz(context, "hmprefs_google_needs_vpn"); },
      .actions = {{.label = [](const QWidget* context) { return viviz(context, "raster_map_sources"); },
                   .icon = "layers",
                   .run = bannerActionStep(showLayersSheet),
                   .dismissesBanner = true}},
      .priority = 0,
      .rememberDismissal = false,
      .transient = true,
  };
}

constexpr const char* kKakaoBannerId = "korea_map_key";

HomeBanner buildKakaoKeyBanner(bool rejected) {
  // One banner serves two conditions: rejected picks the rejected-key texts, otherwise the quota
  // texts. Both share kKakaoBannerId, so going from one to the other swaps the texts in place
  // instead of showing two banners.
  const std::string titleKey = rejected ? "korea_map_key_rejected_title" : "korea_map_quota_title";
  const std::string messageKey = rejected ? "korea_map_key_rejected_body" : "korea_map_quota_body";
  HomeBanner banner{
      .id = kKakaoBannerId,
      .icon = "vpn_key",
      .title = [titleKey](const QWidget* context) { return viviz(context, titleKey); },
      .message =
          [messageKey](const QWidget* context) {
            // The provider's name is itself a message, taken from the same catalogue as the
            // sentence around it, so both come in one language.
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
       .run = bannerActionStep(
           [](QWidget* context) { openProviderCredentials(context, std::string("kakao_maps"), "map"); }),
       .dismissesBanner = true});
  return banner;
}

platform::ListenerHandle listenToProviderCredentials(std::function<void()> listener) {
  return map::ProviderCredentialsStore::instance().addListener(std::move(listener));
}

// Fills a port member unless it is filled already (a test's own).
template <typename Member, typename Value>
void fillEmpty(Member& member, Value value) {
  if (!member) member = std::move(value);
}

// The Google tile host decision, for the Google engine's substitute styles.
void installGoogleTileHostPorts() {
  // Works on a copy and puts the whole back, so members set earlier survive and only empty ones
  // get these defaults.
  map::GoogleSubstitutePort substitute = map::googleSubstitutePort.get();
  fillEmpty(substitute.probeGoogleReachability, []() -> QCoro::Task<std::optional<bool>> {
    co_return co_await map::checkOfficialGoogleHostShared();
  });
  fillEmpty(substitute.googleTileHostModeOfficial, [] {
    return map::googleTileHostState().mode.value() == map::GoogleTileHostMode::official;
  });
  fillEmpty(substitute.refreshGoogleSubstitute, [] { map::updateChinaLayerSwitch(); });
  fillEmpty(substitute.postChinaLayerStandInBanner, [] { postHomeBanner(buildChinaLayerStandInBanner()); });
  fillEmpty(substitute.removeChinaLayerStandInBanner, [] { removeHomeBanner(kChinaLayerBannerId); });
  fillEmpty(substitute.clearStyleTileCache, [](map::HomeMapStyle style) { return map::clearOfflineStyleTiles(style); });
  map::googleSubstitutePort.fill(std::move(substitute));
}

}  // namespace

// The message arrives as finished text in the request, while the title and labels are looked up at
// drawing. The retry callback may be empty, and its button then has no effect; retrying leaves the
// banner posted until removeMapSourceBanner is called.
HomeBanner buildMapSourceBanner(map::MapSourceBannerRequest request) {
  std::function<void()> retry = std::move(request.onRetry);
  return {
      .id = kMapSourceBannerId,
      .icon = "map_outlined",
      .title = [](const QWidget* context) { return viviz(context, "main_status_google_tile_fallback"); },
      .message = [message = std::move(request.message)](const QWidget*) { return message; },
      .actions = {{.label = [](const QWidget* context) { return viviz(context, "raster_map_retry_tiles"); },
                   .icon = "refresh",
                   .run = bannerActionStep([retry](QWidget*) {
                     if (retry) retry();
                   }),
                   .dismissesBanner = false},
                  {.label = [](const QWidget* context) { return viviz(context, "raster_map_sources"); },
                   .icon = "layers_outlined",
                   .run = bannerActionStep([](QWidget* context) { showLayersSheet(context); }),
                   .dismissesBanner = true}},
      .priority = 1,
      .rememberDismissal = false,
      .transient = false,
  };
}

void fillMapLayersShell() {
  // Built as a complete new value, not merged with an earlier one as the engines port is, so a
  // member left out here keeps its default.
  map::mapLayersShellPort.fill({
      .postMapSourceBanner = [](map::MapSourceBannerRequest request) {
        postHomeBanner(buildMapSourceBanner(std::move(request)));
      },
      .removeMapSourceBanner = [] { removeHomeBanner(kMapSourceBannerId); },
      .registerAnchor = [](std::string id, QWidget* control, std::function<void()> activator) {
        registerFeatureAnchor(std::move(id), control, std::move(activator));
      },
      .unregisterAnchor = unregisterFeatureAnchor,
      .openProviderCredentialsPage =
          [](const QWidget* context, std::optional<std::string> focusProvider, std::string focusCategory) {
            openProviderCredentials(context, std::move(focusProvider), std::move(focusCategory));
          },
  });
}

void registerMapSourceBanners() {
  installGoogleTileHostPorts();
  fillMapLayersShell();

  map::desktopMapShellPort.fill({
      .userGoogleMapsKey = userGoogleMapsKey,
      .listenToCredentials = listenToProviderCredentials,
      .postGoogleBanner = [](map::GoogleFallbackBanner banner, std::function<void()> retryGoogle) {
        postHomeBanner(buildGoogleBanner(std::move(banner), std::move(retryGoogle)));
      },
      .removeGoogleBanner = [] { removeHomeBanner(kGoogleBannerId); },
  });

  // The live web views' crash-report key is the root's, which adds it to what it finds.
  map::MapEnginesShellPort engines =
      map::mapEnginesShellPort.filled() ? map::mapEnginesShellPort.get() : map::MapEnginesShellPort{};
  // These assignments go onto the port's earlier value, if it has one, so members set before and
  // not named here survive; starting from a fresh value would lose them.
  engines.recordProviderUsage = [](std::string_view id, int count) { map::recordProviderUsage(id, count); };
  engines.openProviderCredentials = [](QWidget* context, std::string_view providerId, std::string_view category) {
    openProviderCredentials(context, std::string(providerId), std::string(category));
  };
  engines.listenToCredentials = listenToProviderCredentials;
  engines.postKakaoKeyBanner = [](bool rejected) { postHomeBanner(buildKakaoKeyBanner(rejected)); };
  engines.removeKakaoKeyBanner = [] { removeHomeBanner(kKakaoBannerId); };
  engines.offerTapPoint = [](common::GeoPoint point, std::string name) { map::offerTapPointSelection(point, name); };
  // A tap on a pin of the Korea map: what lies there, the map centre among it.
  engines.selectAtPoint = [](common::GeoPoint point) { map::chooseAtPoint(point); };
  map::mapEnginesShellPort.fill(std::move(engines));
}

}  // namespace orvane::home
